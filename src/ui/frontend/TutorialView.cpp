#include "ui/frontend/TutorialView.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "progression/Messages.h"
#include "progression/Tutorial.h"
#include "scene/ViewLayout.h"
#include "ui/NodeCover.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/MenuManager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {
constexpr int ARROW_ORDER = 10;         // above the panel
constexpr float BUILDING_OFFSET = 66;   // points right of and below a placed building
constexpr float DRAG_ACCELERATION = 60; // points a second, gained each second of the hint

// The shift along one axis that brings [low, high] inside [freeLow, freeHigh], or centres it
// there when it is longer.
float shiftInto(float low, float high, float freeLow, float freeHigh) {
    if (high - low > freeHigh - freeLow) {
        return (freeLow + freeHigh - low - high) * 0.5f;
    }
    if (low < freeLow) {
        return freeLow - low;
    }
    if (high > freeHigh) {
        return freeHigh - high;
    }
    return 0;
}

bool holds(const eng::Node* screen, const eng::Node* element) {
    for (const eng::Node* node = element; node != nullptr; node = node->getParent()) {
        if (node == screen) {
            return true;
        }
    }
    return false;
}

// A modal screen is open (directly under the scene or one of its screens, as the menu manager
// adds them) that does not hold `element`.
bool modalScreenWithout(const eng::Node* element) {
    const eng::Node* scene = eng::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    constexpr int DEPTH = 3;
    std::vector<std::pair<const eng::Node*, int>> pending{{scene, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (node->getTag() == MenuManager::MODAL_TAG) {
            if (!holds(node, element)) {
                return true;
            }
            continue;
        }
        if (depth < DEPTH) {
            for (const eng::Node* child : node->getChildren()) {
                pending.push_back({child, depth + 1});
            }
        }
    }
    return false;
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::min(a.minX(), b.minX());
    const float y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}
} // namespace

TutorialView::ArrowRule TutorialView::arrowRuleFor(int lessonNumber) {
    switch (lessonNumber) {
    case 1:
        return {1, 0, 0, false};
    case 2:
        return {3, 0, 3, false};
    case 3:
        return {4, 0, 4, false};
    case 4:
        return {5, 0, 0, false};
    case 5:
    case 6:
        return {6, 0, 0, false};
    case 7:
        return {7, 0, 7, false};
    case 12:
    case 13:
    case 15:
    case 20:
    case 22:
    case 26:
    case 31:
    case 35:
    case 40:
        return {11, 0, 0, false};
    case 16:
    case 21:
    case 27:
    case 36:
    case 41:
        return {8, 0, 0, false};
    case 23:
    case 32:
        return {9, 0, 0, false};
    case 100:
        return {2, 0, 2, false};
    case 101:
        return {15, 0, 2, true};
    case 11:
    case 33:
        return {11, 12, 0, false};
    case 18:
        return {11, 13, 0, false};
    case 24:
        return {11, 14, 0, false};
    case 29:
        return {11, 15, 0, false};
    case 38:
        return {11, 16, 0, false};
    default:
        return {};
    }
}

TutorialView* TutorialView::create(Tutorial& tutorial, MapPan panMap) {
    return new TutorialView(tutorial, std::move(panMap));
}

TutorialView::TutorialView(Tutorial& tutorial, MapPan panMap)
    : tutorial(tutorial), panMap(std::move(panMap)) {
    setName("TutorialView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    descript = ViewLayout::child<eng::Label>(layout, LAYOUT, "descript");
    eng::Button* skip = ViewLayout::child<eng::Button>(layout, LAYOUT, "skipBtn");
    skip->setTitleText(localizedText("skipTutBtn"));
    skip->setCallback([this](eng::Button*) { askToSkip(); });
    arrow = eng::Sprite::createWithSpriteFrameName(ARROW);
    arrow->setAnchorPoint({0.5f, 0}); // the picture points down: its tip touches the element
    arrow->setVisible(false);
    addChild(arrow, ARROW_ORDER);
    scheduleUpdate();
}

const std::string& TutorialView::getShownText() const {
    return descript->getString();
}

void TutorialView::askToSkip() {
    Tutorial* lessons = &tutorial;
    AlertDialog::show("Orvalis", localizedText("skipTut"), nullptr, [lessons] { lessons->skip(); });
}

void TutorialView::update(float dt) {
    const Lesson* lesson = tutorial.getCurrentLesson();
    if (lesson == nullptr) {
        setVisible(false);
        return;
    }
    const ArrowRule rule = arrowRuleFor(lesson->number);
    // A message over the game comes first: it takes the touches, so the guide steps aside
    // until it is closed. So it does for a modal screen the lesson points past (a lesson that
    // points at nothing, or whose element was let go once pointed at, may be about the screen,
    // and keeps its instruction shown).
    const eng::Node* element = rule.from != 0 ? tutorial.getTarget(rule.from) : nullptr;
    const bool pointsPastScreen = element != nullptr && modalScreenWithout(element);
    setVisible(!AlertDialog::anyOpen() && !pointsPastScreen);
    if (lesson->number != shownLesson) {
        shownLesson = lesson->number;
        descript->setString(localizedText(lesson->text));
        dragSpeed = 0;
        dragDistance = 0;
        arrow->setScale(1);
        panned = false;
    }

    if (!panned) {
        bringIntoView(rule, lesson->panelAtTop);
    }
    // The panel keeps to its side unless it would cover the lesson's elements there and would
    // not on the other side.
    bool top = lesson->panelAtTop;
    eng::Rect cover;
    if (coverOf(rule, cover) && panelRect(top).intersects(cover) &&
        !panelRect(!top).intersects(cover)) {
        top = !top;
    }
    panelAtTop = top;
    layout->setPosition(panelRect(top).origin);

    if (rule.from == 0) {
        arrow->setVisible(false);
        return;
    }
    arrow->setVisible(true);
    if (rule.to != 0) {
        slideArrow(rule.from, rule.to, dt);
        return;
    }
    // The pulse: the arrow grows with the frame time and drops back once past its largest.
    float scale = arrow->getScale() + dt;
    arrow->setScale(scale > ARROW_PULSE_MAX ? 1.0f : scale);
    const eng::Vec2 offset =
        rule.below ? eng::Vec2(BUILDING_OFFSET, -BUILDING_OFFSET) : eng::Vec2();
    // An empty slot leaves the arrow where it is.
    if (placeArrowAt(rule.from, offset) && rule.clears != 0) {
        tutorial.setTarget(rule.clears, nullptr);
    }
}

bool TutorialView::pointOf(int slot, eng::Vec2& out) const {
    const eng::Node* element = tutorial.getTarget(slot);
    if (element == nullptr) {
        return false;
    }
    const eng::Size size = element->getContentSize();
    out = convertToNodeSpace(
        element->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f)));
    return true;
}

bool TutorialView::coverOf(const ArrowRule& rule, eng::Rect& out) const {
    bool found = false;
    for (int slot : {rule.from, rule.to}) {
        const eng::Node* element = slot != 0 ? tutorial.getTarget(slot) : nullptr;
        if (element == nullptr) {
            continue;
        }
        const eng::Rect world = coverInWorld(*element);
        const eng::Vec2 low = convertToNodeSpace(world.origin);
        const eng::Vec2 high = convertToNodeSpace(eng::Vec2(world.maxX(), world.maxY()));
        const eng::Rect local(low.x, low.y, high.x - low.x, high.y - low.y);
        out = found ? unite(out, local) : local;
        found = true;
    }
    return found;
}

eng::Rect TutorialView::panelRect(bool top) const {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const eng::Size size = layout->getContentSize();
    const float y = top ? visible.height - PANEL_TOP_GAP - size.height : 0;
    // Between the approach panel and the HUD's buttons, where it fits; else in the middle.
    const float left = APPROACH_RIGHT;
    const float right = visible.width - HUD_RIGHT;
    const float x = right - left >= size.width ? (left + right - size.width) * 0.5f
                                               : (visible.width - size.width) * 0.5f;
    return {x, y, size.width, size.height};
}

eng::Rect TutorialView::freeArea(bool top) const {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const eng::Rect panel = panelRect(top);
    const float low = top ? MAP_MARGIN : panel.maxY() + MAP_MARGIN;
    const float high = top ? panel.minY() - MAP_MARGIN : visible.height - HUD_TOP;
    return {MAP_MARGIN, low, visible.width - HUD_RIGHT - MAP_MARGIN, high - low};
}

void TutorialView::bringIntoView(const ArrowRule& rule, bool top) {
    // Only the map's elements move with the map; the HUD's and the menus' stay where they are.
    if (!panMap || rule.from < Tutorial::SLOT_PLANE_VIEW) {
        return;
    }
    eng::Rect cover;
    if (!coverOf(rule, cover)) {
        return; // again next frame, once the element is there
    }
    panned = true;
    const eng::Rect free = freeArea(top);
    // Elements further apart than the free part is wide or high are zoomed out to fit.
    const float zoom = std::min({1.0f, free.size.width / std::max(cover.size.width, 1.0f),
                                 free.size.height / std::max(cover.size.height, 1.0f)});
    const eng::Vec2 middle(cover.origin.x + cover.size.width * 0.5f,
                           cover.origin.y + cover.size.height * 0.5f);
    const float halfWidth = cover.size.width * zoom * 0.5f;
    const float halfHeight = cover.size.height * zoom * 0.5f;
    const eng::Vec2 shift(
        shiftInto(middle.x - halfWidth, middle.x + halfWidth, free.minX(), free.maxX()),
        shiftInto(middle.y - halfHeight, middle.y + halfHeight, free.minY(), free.maxY()));
    if (zoom < 1 || shift.x != 0 || shift.y != 0) {
        panMap(convertToWorldSpace(middle), zoom, shift);
    }
}

bool TutorialView::placeArrowAt(int slot, eng::Vec2 offset) {
    eng::Vec2 point;
    if (!pointOf(slot, point)) {
        return false;
    }
    arrow->setPosition(point.x + offset.x, point.y + offset.y);
    return true;
}

void TutorialView::slideArrow(int from, int to, float dt) {
    // From the middle of one element to the middle of the other, where a finger takes and drops.
    eng::Vec2 start;
    eng::Vec2 end;
    if (!pointOf(from, start) || !pointOf(to, end)) {
        return;
    }
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    dragSpeed += DRAG_ACCELERATION * dt;
    dragDistance += dragSpeed * dt;
    if (dragDistance > std::floor(length)) {
        dragSpeed = 0;
        dragDistance = 0;
    }
    arrow->setScale(1);
    const float along = length > 0 ? dragDistance / length : 0;
    arrow->setPosition(start.x + dx * along, start.y + dy * along);
}
