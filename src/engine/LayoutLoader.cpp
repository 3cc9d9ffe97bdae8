/*
 * Builds a node tree from JSON text. load finds and reads the file, loadFromString parses it, and
 * build walks the parsed objects recursively: makeNode creates the right class with its own keys,
 * then build applies the keys common to all nodes and attaches the children. The small readers at
 * the top check a value's type before using it, so bad values fall back instead of failing the
 * load.
 */
#include "engine/LayoutLoader.h"

#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressBar.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"

#include <algorithm>
#include <rapidjson/document.h>

namespace eng {

namespace {

using Value = rapidjson::Value;

constexpr int kMaxDepth = 64; // deeper layouts are cut off rather than overflow the stack

// The readers need v to be a JSON object, since HasMember may not be called on other values; build
// checks this before anything is read.
std::string str(const Value& v, const char* key, const std::string& fallback = "") {
    return v.HasMember(key) && v[key].IsString() ? v[key].GetString() : fallback;
}

double num(const Value& v, const char* key, double fallback) {
    return v.HasMember(key) && v[key].IsNumber() ? v[key].GetDouble() : fallback;
}

bool flag(const Value& v, const char* key, bool fallback) {
    return v.HasMember(key) && v[key].IsBool() ? v[key].GetBool() : fallback;
}

// Leaves a and b untouched unless the first two elements are both numbers. Further elements are
// ignored.
bool pair(const Value& v, const char* key, float& a, float& b) {
    if (!v.HasMember(key) || !v[key].IsArray() || v[key].Size() < 2 || !v[key][0].IsNumber() ||
        !v[key][1].IsNumber())
        return false;
    a = static_cast<float>(v[key][0].GetDouble());
    b = static_cast<float>(v[key][1].GetDouble());
    return true;
}

uint8_t byte(const Value& x) {
    // Clamping comes before the cast because converting an out-of-range double to uint8_t is
    // undefined. So 300 gives 255, -5 gives 0 and 127.9 gives 127; a non-number gives 255.
    return x.IsNumber() ? static_cast<uint8_t>(std::clamp(x.GetDouble(), 0.0, 255.0)) : 255;
}

// On false, out keeps its earlier value, which lets callers preload a default. Three elements are
// enough: [255, 128, 0] becomes opaque orange with alpha 255.
bool color(const Value& v, const char* key, Color4B& out) {
    if (!v.HasMember(key) || !v[key].IsArray() || v[key].Size() < 3)
        return false;
    const Value& c = v[key];
    out = {byte(c[0]), byte(c[1]), byte(c[2]), c.Size() > 3 ? byte(c[3]) : uint8_t(255)};
    return true;
}

TextAlign alignOf(const Value& v) {
    std::string a = str(v, "align", "left");
    return a == "center" ? TextAlign::Center : a == "right" ? TextAlign::Right : TextAlign::Left;
}

// Shared by labels and button titles. A missing key keeps what the label already has, which is why
// the fallbacks for font and size are the label's current values.
void styleLabel(Label* label, const Value& v) {
    if (v.HasMember("font"))
        label->setFont(str(v, "font", label->getFont()));
    label->setFontSize(static_cast<float>(num(v, "fontSize", label->getFontSize())));
    Color4B c;
    if (color(v, "textColor", c))
        label->setTextColor(c);
    if (v.HasMember("outline")) {
        // Preloaded with opaque black, which stays when outlineColor is missing or malformed.
        Color4B oc{0, 0, 0, 255};
        color(v, "outlineColor", oc);
        label->enableOutline(oc, static_cast<int>(num(v, "outline", 0)));
    }
    if (v.HasMember("wrap"))
        label->setMaxLineWidth(static_cast<float>(num(v, "wrap", 0)));
    if (v.HasMember("align"))
        label->setAlignment(alignOf(v));
}

// Handles only the keys that depend on the type; build sets name, position, size and the rest
// afterwards. It returns a node for any type string, so build can use the result unchecked.
Node* makeNode(const Value& v) {
    std::string type = str(v, "type", "Node");
    if (type == "Layer")
        return Layer::create();
    if (type == "Sprite")
        return Sprite::create(str(v, "image"));
    if (type == "Label") {
        Label* l = Label::createWithTTF(str(v, "text"), str(v, "font", "res/Hobo.ttf"),
                                        static_cast<float>(num(v, "fontSize", 24)));
        styleLabel(l, v);
        return l;
    }
    if (type == "Button") {
        Button* b =
            Button::create(str(v, "image"), str(v, "pressedImage"), str(v, "disabledImage"));
        styleLabel(b->getTitleLabel(), v);
        // "title" wins over "text", so a button may use either key for its caption.
        b->setTitleText(str(v, "title", str(v, "text")));
        return b;
    }
    if (type == "ProgressBar")
        return ProgressBar::create(str(v, "image"), static_cast<float>(num(v, "percent", 100)));
    if (type == "TextField") {
        TextField* f = TextField::create(str(v, "placeholder"), str(v, "font", "res/Hobo.ttf"),
                                         static_cast<float>(num(v, "fontSize", 24)));
        f->setMaxLength(static_cast<int>(num(v, "maxLength", 0)));
        f->setPasswordEnabled(flag(v, "password", false));
        Color4B c;
        if (color(v, "textColor", c))
            f->setTextColor(c);
        f->setString(str(v, "text"));
        return f;
    }
    if (type == "Slider") {
        Slider* s = Slider::create(str(v, "image"), str(v, "progressImage"), str(v, "thumbImage"));
        s->setPercent(static_cast<int>(num(v, "percent", 0)));
        return s;
    }
    if (type == "ScrollView") {
        ScrollView* s = ScrollView::create();
        std::string d = str(v, "direction", "vertical");
        s->setDirection(d == "horizontal" ? ScrollView::Direction::Horizontal
                        : d == "both"     ? ScrollView::Direction::Both
                                          : ScrollView::Direction::Vertical);
        return s;
    }
    if (type != "Node")
        logOnce("layout: unknown node type \"" + type + "\" loads as a plain node");
    return Node::create();
}

Node* build(const Value& v, int depth) {
    // The root is depth 0, so depths 0 to 64 are built, and a node at depth 65 is dropped together
    // with its subtree.
    if (!v.IsObject() || depth > kMaxDepth)
        return nullptr;
    Node* node = makeNode(v);
    node->setName(str(v, "name"));
    node->setTag(static_cast<int>(num(v, "tag", -1)));
    float a = 0, b = 0;
    // Comes after makeNode, so an explicit size replaces the one the node was created with. For a
    // label it lasts until the next rebuild, which sets the texture's size again.
    if (pair(v, "size", a, b))
        node->setContentSize({a, b});
    if (pair(v, "anchor", a, b))
        node->setAnchorPoint({a, b});
    if (pair(v, "position", a, b))
        node->setPosition(a, b);
    // [2, 3] scales the axes separately, while a plain 2 scales both alike. With neither form the
    // node keeps its own scale.
    if (pair(v, "scale", a, b))
        node->setScale(a, b);
    else if (v.HasMember("scale") && v["scale"].IsNumber())
        node->setScale(static_cast<float>(v["scale"].GetDouble()));
    node->setRotation(static_cast<float>(num(v, "rotation", 0)));
    node->setVisible(flag(v, "visible", true));
    node->setOpacity(static_cast<uint8_t>(std::clamp(num(v, "opacity", 255), 0.0, 255.0)));
    Color4B c;
    // Only the tint is taken from "color"; a fourth element is dropped because opacity has its own
    // key.
    if (color(v, "color", c))
        node->setColor({c.r, c.g, c.b});
    // Reads "innerSize" after "size" has been applied, so both are in place when jumpToTop runs.
    if (auto* scroll = dynamic_cast<ScrollView*>(node); scroll && pair(v, "innerSize", a, b)) {
        scroll->setInnerContainerSize({a, b});
        scroll->jumpToTop();
    }
    int z = static_cast<int>(num(v, "z", 0));
    // Stored on the node so that the parent's build call can read it back below: addChild
    // overwrites the child's z with its argument, and omitting it there would reset the value to
    // 0.
    node->setLocalZOrder(z);
    if (v.HasMember("children") && v["children"].IsArray()) {
        for (const Value& child : v["children"].GetArray()) {
            // An entry that is not an object yields null and is skipped, so one bad child does not
            // lose its siblings. addChild gets no tag here, which leaves the one read from the
            // layout in place.
            Node* n = build(child, depth + 1);
            if (n)
                node->addChild(n, n->getLocalZOrder());
        }
    }
    return node;
}

} // namespace

std::string LayoutLoader::layoutFile(const std::string& name) {
    const std::string ext = ".csb";
    // The length test must come first: for a name shorter than four characters the unsigned
    // subtraction would wrap round. The match is case-sensitive, and other names pass through
    // unchanged.
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        return name.substr(0, name.size() - ext.size()) + ".json";
    return name;
}

Node* LayoutLoader::loadFromString(const std::string& json) {
    rapidjson::Document doc;
    // The iterative parser does not recurse on nested input, so deep JSON cannot exhaust the stack
    // here, before the depth limit in build applies.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    // The root has to be an object; a valid array or number gives null as well.
    if (doc.HasParseError() || !doc.IsObject())
        return nullptr;
    return build(doc, 0);
}

Node* LayoutLoader::load(const std::string& name) {
    std::string file = layoutFile(name);
    std::string text;
    if (!FileUtils::getInstance().readFile(file, text)) {
        log("layout not found: " + file);
        return nullptr;
    }
    Node* node = loadFromString(text);
    if (!node)
        log("layout unreadable: " + file);
    return node;
}

} // namespace eng
