// The phone-readability lint over every layout in assets/res (those of today and every later
// one): each parses, as JSON and as a layout; every button is a tap target of at least 88 x 88
// design units after its scales (its "size" may exceed its picture), except buttons inside a
// node marked "listRow" (a list whose row pitch is fixed lower; the value says why), which need
// 120 x 60; every text field's box is at least 88 x 88 too; no text is smaller than 28 units,
// except text marked "caption": true (a timer, a counter, a small note), which needs 22. Button
// titles count as text when the layout gives the button a title or a font size.
#include "UiFixture.h"
#include "engine/LayoutLoader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <rapidjson/document.h>

namespace {

namespace fs = std::filesystem;
using Value = rapidjson::Value;

constexpr float TAP_TARGET = 88;     // the least side of a tap target
constexpr float ROW_TAP_WIDTH = 120; // a button in a list row: least width
constexpr float ROW_TAP_HEIGHT = 60; // and height
constexpr float BODY_TEXT = 28;      // titles and body text
constexpr float CAPTION_TEXT = 22;   // marked captions
constexpr float DEFAULT_FONT = 24;   // the loader's font size when a layout gives none

// Frame sizes of the generated atlas index.
std::map<std::string, eng::Size> frameSizes() {
    std::map<std::string, eng::Size> sizes;
    rapidjson::Document doc;
    const std::string json = readWholeFile(ORVALIS_GENERATED_DIR "/res/atlases.json");
    doc.Parse(json.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("atlases")) {
        return sizes;
    }
    for (const Value& atlas : doc["atlases"].GetArray()) {
        for (const auto& frame : atlas["frames"].GetObject()) {
            sizes[frame.name.GetString()] = {frame.value["w"].GetFloat(),
                                             frame.value["h"].GetFloat()};
        }
    }
    return sizes;
}

std::string str(const Value& v, const char* key) {
    return v.HasMember(key) && v[key].IsString() ? v[key].GetString() : "";
}

bool pair(const Value& v, const char* key, float& a, float& b) {
    if (!v.HasMember(key) || !v[key].IsArray() || v[key].Size() < 2 || !v[key][0].IsNumber() ||
        !v[key][1].IsNumber()) {
        return false;
    }
    a = v[key][0].GetFloat();
    b = v[key][1].GetFloat();
    return true;
}

class Lint {
public:
    explicit Lint(const std::map<std::string, eng::Size>& frames) : frames(frames) {}

    // The faults of one layout text, each "where: what".
    std::vector<std::string> check(const std::string& json) {
        faults.clear();
        rapidjson::Document doc;
        doc.Parse(json.c_str());
        if (doc.HasParseError() || !doc.IsObject()) {
            faults.push_back("does not parse as JSON");
            return faults;
        }
        eng::RefPtr<eng::Node> loaded(eng::LayoutLoader::loadFromString(json));
        if (!loaded) {
            faults.push_back("does not load as a layout");
        }
        walk(doc, "", 1, 1, nullptr);
        return faults;
    }

private:
    void walk(const Value& v, const std::string& parentPath, float sx, float sy,
              const char* rowReason) {
        if (!v.IsObject()) {
            return;
        }
        const std::string type = str(v, "type");
        const std::string path =
            parentPath + "/" + (str(v, "name").empty() ? type : str(v, "name"));
        float a = 1, b = 1;
        if (pair(v, "scale", a, b)) {
            sx *= a;
            sy *= b;
        } else if (v.HasMember("scale") && v["scale"].IsNumber()) {
            sx *= v["scale"].GetFloat();
            sy *= v["scale"].GetFloat();
        }
        if (v.HasMember("listRow")) {
            if (str(v, "listRow").empty()) {
                faults.push_back(path + ": \"listRow\" needs the reason as its text");
            }
            rowReason = "listRow";
        }
        if (type == "Button") {
            checkButton(v, path, sx, sy, rowReason != nullptr);
        }
        if (type == "TextField") {
            checkTextField(v, path, sx, sy);
        }
        const bool titled =
            !str(v, "title").empty() || !str(v, "text").empty() || v.HasMember("fontSize");
        if (type == "Label" || type == "TextField" || (type == "Button" && titled)) {
            checkText(v, path, sy);
        }
        if (v.HasMember("children") && v["children"].IsArray()) {
            for (const Value& child : v["children"].GetArray()) {
                walk(child, path, sx, sy, rowReason);
            }
        }
    }

    void checkButton(const Value& v, const std::string& path, float sx, float sy, bool inRow) {
        float w = 0, h = 0;
        if (!pair(v, "size", w, h)) {
            auto frame = frames.find(str(v, "image"));
            if (frame != frames.end()) {
                w = frame->second.width;
                h = frame->second.height;
            }
        }
        w *= std::abs(sx);
        h *= std::abs(sy);
        const float needW = inRow ? ROW_TAP_WIDTH : TAP_TARGET;
        const float needH = inRow ? ROW_TAP_HEIGHT : TAP_TARGET;
        if (w < needW || h < needH) {
            faults.push_back(path + ": tap target " + std::to_string(int(w)) + " x " +
                             std::to_string(int(h)) + " is under " + std::to_string(int(needW)) +
                             " x " + std::to_string(int(needH)));
        }
    }

    // A text field is tapped to type in it: its box is a tap target too (the loader gives a
    // field without a "size" none).
    void checkTextField(const Value& v, const std::string& path, float sx, float sy) {
        float w = 0, h = 0;
        pair(v, "size", w, h);
        w *= std::abs(sx);
        h *= std::abs(sy);
        if (w < TAP_TARGET || h < TAP_TARGET) {
            faults.push_back(path + ": text field " + std::to_string(int(w)) + " x " +
                             std::to_string(int(h)) + " is under " +
                             std::to_string(int(TAP_TARGET)) + " x " +
                             std::to_string(int(TAP_TARGET)));
        }
    }

    void checkText(const Value& v, const std::string& path, float sy) {
        float size = DEFAULT_FONT;
        if (v.HasMember("fontSize") && v["fontSize"].IsNumber()) {
            size = v["fontSize"].GetFloat();
        }
        size *= std::abs(sy);
        const bool caption =
            v.HasMember("caption") && v["caption"].IsBool() && v["caption"].GetBool();
        const float need = caption ? CAPTION_TEXT : BODY_TEXT;
        if (size + 1e-3f < need) {
            faults.push_back(path + ": text of " + std::to_string(size) + " units is under " +
                             std::to_string(int(need)) + (caption ? " (caption)" : ""));
        }
    }

    const std::map<std::string, eng::Size>& frames;
    std::vector<std::string> faults;
};

class LayoutLint : public UiTest {};

} // namespace

TEST_F(LayoutLint, EveryLayoutInAssetsIsReadableAndTappableOnAPhone) {
    const std::map<std::string, eng::Size> frames = frameSizes();
    ASSERT_FALSE(frames.empty());
    Lint lint(frames);
    int layouts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ORVALIS_SOURCE_DIR "/assets/res")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++layouts;
        EXPECT_EQ(lint.check(readWholeFile(entry.path().string())), std::vector<std::string>{})
            << entry.path().filename();
    }
    EXPECT_GE(layouts, 4);
}

TEST_F(LayoutLint, TheLintFindsWhatIsTooSmall) {
    const std::map<std::string, eng::Size> frames = {{"ui/round_close.png", {84, 84}},
                                                     {"ui/button_ok.png", {240, 88}}};
    Lint lint(frames);
    auto faults = [&](const std::string& children) {
        return lint.check(R"({"type": "Node", "children": [)" + children + "]}").size();
    };
    const struct {
        const char* children;
        size_t faults;
    } cases[] = {
        {R"({"type": "Button", "image": "ui/button_ok.png"})", 0},
        {R"({"type": "Button", "image": "ui/round_close.png"})", 1}, // the picture's 84
        {R"({"type": "Button", "image": "ui/round_close.png", "size": [96, 96]})", 0},
        {R"({"type": "Button", "image": "ui/button_ok.png", "scale": 0.5})", 1},
        {R"({"type": "Node", "scale": 0.9, "children": [
             {"type": "Button", "image": "ui/button_ok.png"}]})",
         1}, // the parent's scale counts
        {R"({"type": "Node", "listRow": "rows 105 apart", "children": [
             {"type": "Button", "size": [130, 64]}]})",
         0},
        {R"({"type": "Node", "listRow": "rows 105 apart", "children": [
             {"type": "Button", "size": [100, 64]}]})",
         1},
        {R"({"type": "Node", "listRow": "", "children": [
             {"type": "Button", "size": [130, 64]}]})",
         1}, // a row says why
        {R"({"type": "Label", "fontSize": 28})", 0},
        {R"({"type": "Label"})", 1}, // the loader's 24
        {R"({"type": "Label", "fontSize": 22, "caption": true})", 0},
        {R"({"type": "Label", "fontSize": 20, "caption": true})", 1},
        {R"({"type": "Label", "fontSize": 40, "scale": 0.5})", 1},
        {R"({"type": "TextField", "size": [440, 88], "fontSize": 24})", 1},
        {R"({"type": "TextField", "size": [440, 88], "fontSize": 30})", 0},
        {R"({"type": "TextField", "size": [440, 72], "fontSize": 30})", 1},
        {R"({"type": "TextField", "fontSize": 30})", 1}, // no box at all
        {R"({"type": "Node", "scale": 0.9, "children": [
             {"type": "TextField", "size": [440, 88], "fontSize": 40}]})",
         1},
        {R"({"type": "Button", "size": [200, 88], "title": "OK"})", 1}, // title at 24
        {R"({"type": "Button", "size": [200, 88], "title": "OK", "fontSize": 30})", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(faults(c.children), c.faults) << c.children;
    }
    EXPECT_EQ(lint.check("{\"type\": \"Node\", "),
              std::vector<std::string>{"does not parse as JSON"});
    EXPECT_EQ(lint.check("[1, 2]"), std::vector<std::string>{"does not parse as JSON"});
}

TEST_F(LayoutLint, TheDialogLayoutsHaveEveryPartTheScreensUse) {
    const struct {
        const char* layout;
        std::vector<const char*> parts;
    } cases[] = {
        {"res/alert_layout.csb",
         {"titleText", "descriptText", "okButton", "closeButton", "moneyIcon", "goldIcon"}},
        {"res/airline_messages_layout.csb",
         {"titleText", "descriptText", "okButton", "closeButton", "airlineLogo"}},
        {"res/ErrorAlert.csb", {"text"}},
        {"res/approach_item_layout.csb",
         {"bottomText", "topText", "fuelIcon", "radarSprite", "fwdSprite", "nocontractSprite",
          "divertionSprite"}},
    };
    for (const auto& c : cases) {
        eng::RefPtr<eng::Node> layout(eng::LayoutLoader::load(c.layout));
        ASSERT_TRUE(layout) << c.layout;
        for (const char* part : c.parts) {
            EXPECT_NE(layout->findByName(part), nullptr) << c.layout << ": " << part;
        }
    }
}
