/*
 * Builds a JSON text of the running scene by joining strings. The dump first walks the visible
 * node tree, giving one entry per node, and then, if the scene holds an airport view, reads the
 * session, the buildings and the airplanes through that view. All rectangles pass through the same
 * conversion from design units to window pixels, so those of nodes and of buildings can be
 * compared. Nothing is kept between calls, and the walk follows raw node pointers without a lock,
 * so the scene must not change while it runs.
 */
#include "app/Dump.h"

#include "core/EventTypes.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "progression/Achievements.h"
#include "progression/Tutorial.h"
#include "scene/AircraftView.h"
#include "scene/AirportView.h"
#include "scene/BuildingInfoView.h"
#include "sim/HeadlessGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace app {

namespace {

// --- JSON text ------------------------------------------------------------------------------

std::string quoted(const std::string& text) {
    // Works on unsigned bytes: the bytes of a multi-byte UTF-8 character are 0x80 or more and pass
    // through unchanged, where a signed char would be negative and fall under the control
    // character test.
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// The class of a node as the program names it ("TileView", "eng::Sprite").
std::string kindOf(const eng::Node& node) {
    // typeid on a reference to a polymorphic object gives its real class, not eng::Node.
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free rather than
    // delete. The returned string is a copy made before that release; if demangling fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

// --- Geometry -------------------------------------------------------------------------------

// A rectangle in window pixels from the top left.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    // Both sides must be without extent: a rectangle of 0 by 5 is not empty and still counts in
    // unite.
    bool empty() const { return w <= 0 && h <= 0; }
};

// Design coordinates grow upwards and window pixels downwards, so the top edge comes from maxY.
// With scale 2 and a window 640 pixels high, a rectangle at y 10 with height 20 has maxY 30, which
// gives y = 640 - 60 = 580 and height 40.
PixelRect toWindow(const eng::Rect& design) {
    eng::Director& director = eng::Director::getInstance();
    const float scale = director.getDesignScale();
    const float height = static_cast<float>(director.backend()->pixelHeight());
    return {design.minX() * scale, height - design.maxY() * scale, design.size.width * scale,
            design.size.height * scale};
}

// The node's own content box, taken through its world transform. Children that reach outside it
// are not included; coverOf adds those.
PixelRect rectOf(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    return toWindow(eng::transformedBounds(node.nodeToWorldTransform(),
                                           eng::Rect(0, 0, size.width, size.height)));
}

// An empty side is ignored, or a container without a size would stretch the result to its own
// origin. Uniting (10, 10, 5, 5) with (20, 0, 10, 8) gives corners (10, 0) and (30, 15), so (10,
// 0, 20, 15).
PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// What a view covers on the screen: its own rectangle and its shown descendants'.
PixelRect coverOf(const eng::Node& node) {
    // The visibility of the node passed in is not tested, so a hidden view still gets a rectangle.
    // A hidden child is left out with its whole subtree.
    PixelRect cover = rectOf(node);
    for (const eng::Node* child : node.getChildren()) {
        if (child->isVisible()) {
            cover = unite(cover, coverOf(*child));
        }
    }
    return cover;
}

std::string rectJson(const PixelRect& r) {
    return "[" + jsonNumber(r.x) + "," + jsonNumber(r.y) + "," + jsonNumber(r.w) + "," +
           jsonNumber(r.h) + "]";
}

// --- Nodes ----------------------------------------------------------------------------------

void dumpNode(const eng::Node& node, const std::string& parentPath, size_t index,
              std::vector<std::string>& out) {
    // Ends the walk for the whole subtree, so descendants of a hidden node are not listed even if
    // their own flag says visible.
    if (!node.isVisible()) {
        return;
    }
    const std::string kind = kindOf(node);
    // An unnamed node is told apart by class and position: the third child of "menu", an
    // eng::Sprite, gets the path "menu/eng::Sprite[2]". The index counts hidden siblings too, so
    // hiding one does not change the paths of the others.
    std::string segment =
        node.getName().empty() ? kind + "[" + std::to_string(index) + "]" : node.getName();
    const std::string path = parentPath.empty() ? segment : parentPath + "/" + segment;
    std::ostringstream entry;
    entry << "{\"path\":" << quoted(path) << ",\"name\":" << quoted(node.getName())
          << ",\"kind\":" << quoted(kind) << ",\"tag\":" << node.getTag();
    // Tested apart from the text chain below, so a node that is a sprite and also one of those
    // classes gets both keys.
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
        entry << ",\"frame\":" << quoted(sprite->getSpriteFrameName());
    }
    if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
        entry << ",\"text\":" << quoted(label->getString());
    } else if (const auto* button = dynamic_cast<const eng::Button*>(&node)) {
        entry << ",\"text\":" << quoted(button->getTitleText());
    } else if (const auto* field = dynamic_cast<const eng::TextField*>(&node)) {
        // A password field shows dots (its label, dumped as a child), never the typed text.
        entry << ",\"text\":" << quoted(field->isPasswordEnabled() ? "" : field->getString());
    }
    entry << ",\"rect\":" << rectJson(rectOf(node))
          << ",\"opacity\":" << static_cast<int>(node.getDisplayedOpacity());
    // A missing "color" key means white.
    if (const eng::Color3B c = node.getColor(); !(c == eng::Color3B::white())) {
        entry << ",\"color\":[" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "]";
    }
    if (const auto* button = dynamic_cast<const eng::Button*>(&node)) {
        entry << ",\"enabled\":" << (button->isEnabled() ? "true" : "false");
    }
    entry << "}";

    // Draw order: the children below 0, the node, the others.
    const std::vector<eng::Node*>& children = node.getChildren();
    // Relies on the children being sorted by local Z order: the first loop stops at the first
    // child that is not below 0, and the second goes on from the same index.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        dumpNode(*children[i], path, i, out);
    }
    out.push_back(entry.str());
    for (; i < children.size(); ++i) {
        dumpNode(*children[i], path, i, out);
    }
}

// Searches depth first for an exact name, beginning with the node itself. A hidden node closes its
// branch, which is how hidden ancestors rule out a match.
bool hasShownNode(const eng::Node& node, const std::string& name) {
    if (!node.isVisible()) {
        return false;
    }
    if (node.getName() == name) {
        return true;
    }
    for (const eng::Node* child : node.getChildren()) {
        if (hasShownNode(*child, name)) {
            return true;
        }
    }
    return false;
}

// --- The airport ----------------------------------------------------------------------------

std::string sessionJson(AirportView& view) {
    GameSession& session = view.getSession();
    const Airport& airport = session.getAirport();
    // The report comes from the code for games without a window; played time and lowest money are
    // then replaced by the values the view has kept.
    HeadlessReport r = reportOf(session, view.getTally(), view.getStartReport().origin);
    r.gameSeconds = view.getPlayedSeconds();
    r.minMoney = view.getMinMoney();
    // The report's object with the window's two keys added; wall time does not apply here.
    std::string json = r.toJson();
    // The match needs this exact text, comma included. If the report does not hold it, nothing is
    // removed and the object stays whole.
    const std::string wall = "\"wall_seconds\":0,";
    if (const size_t at = json.find(wall); at != std::string::npos) {
        json.erase(at, wall.size());
    }
    // Takes off the closing brace so that more keys can follow; the return below puts it back. The
    // report must therefore end in "}" with no newline after it.
    json.pop_back();
    const eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    char volumes[96];
    // %.4g writes at most about ten characters per value, so both keys fit well within the 96
    // bytes.
    std::snprintf(volumes, sizeof volumes, ",\"music_volume\":%.4g,\"effects_volume\":%.4g",
                  audio.getBackgroundMusicVolume(), audio.getEffectsVolume());
    const Lesson* lesson = session.getTutorial().getCurrentLesson();
    return json + ",\"state\":" + std::to_string(airport.state) + volumes +
           ",\"lesson\":" + quoted(lesson != nullptr ? lesson->text : "") +
           ",\"scene\":\"AirportView\"}";
}

std::string buildingsJson(const AirportView& view) {
    std::string out = "[";
    for (const eng::Node* child : view.getScenaryLayer()->getChildren()) {
        const auto* building = dynamic_cast<const BuildingInfoView*>(child);
        // Children of other classes, and views whose object is not a Building, end up with a null
        // model and are skipped.
        const Building* model =
            building == nullptr ? nullptr : objectCast<Building>(building->getObject());
        if (model == nullptr) {
            continue;
        }
        // The text starts as "[", so a length above 1 means an element is already there and a
        // comma is due.
        out += (out.size() > 1 ? "," : "");
        out += "{\"buildingnum\":" + std::to_string(model->buildingnum) +
               ",\"group\":" + quoted(building->getGroupKey()) +
               ",\"type\":" + std::to_string(model->type) +
               ",\"col\":" + std::to_string(model->col) + ",\"row\":" + std::to_string(model->row) +
               ",\"rect\":" + rectJson(coverOf(*building)) + "}";
    }
    return out + "]";
}

// Works like buildingsJson on the same layer. Airplanes that are not shown are listed as well,
// with "visible" false.
std::string airplanesJson(const AirportView& view) {
    std::string out = "[";
    for (const eng::Node* child : view.getScenaryLayer()->getChildren()) {
        const auto* aircraft = dynamic_cast<const AircraftView*>(child);
        const Airplane* plane =
            aircraft == nullptr ? nullptr : objectCast<Airplane>(aircraft->getObject());
        if (plane == nullptr) {
            continue;
        }
        out += (out.size() > 1 ? "," : "");
        out += "{\"planenum\":" + std::to_string(plane->planenum) +
               ",\"airlineID\":" + std::to_string(plane->airlineID) +
               ",\"status\":" + std::to_string(plane->status) +
               ",\"visible\":" + (aircraft->isShown() ? "true" : "false") +
               ",\"rect\":" + rectJson(coverOf(*aircraft)) + "}";
    }
    return out + "]";
}

} // namespace

bool isShownInRunningScene(const std::string& name) {
    const eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    return scene != nullptr && hasShownNode(*scene, name);
}

std::string dumpRunningScene() {
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    std::ostringstream out;
    out << "{\"window\":[" << director.backend()->pixelWidth() << ","
        << director.backend()->pixelHeight() << "],\"nodes\":[";
    std::vector<std::string> nodes;
    if (scene != nullptr) {
        // The scene itself is the first path segment, so every path in the list starts with its
        // name or its class and [0].
        dumpNode(*scene, "", 0, nodes);
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        out << (i > 0 ? ",\n" : "\n") << nodes[i];
    }
    out << "],\n";
    AirportView* view = AirportView::inScene(scene);
    if (view == nullptr) {
        // Without an airport view the same top-level keys are written, so a reader need not test
        // for them; with no scene at all the class is an empty string.
        const std::string kind = scene == nullptr ? "" : kindOf(*scene);
        out << "\"session\":{\"scene\":" << quoted(kind) << "},\"buildings\":[],\"airplanes\":[]}";
        return out.str();
    }
    out << "\"session\":" << sessionJson(*view) << ",\n\"buildings\":" << buildingsJson(*view)
        << ",\n\"airplanes\":" << airplanesJson(*view) << "}\n";
    return out.str();
}

} // namespace app
