#include "ui/frontend/TutorialView.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "progression/Messages.h"
#include "progression/Tutorial.h"
#include "scene/ViewLayout.h"
#include "ui/hud/AlertDialog.h"

#include <cmath>

namespace {
constexpr int ARROW_ORDER = 10;         // above the panel
constexpr float BUILDING_OFFSET = 66;   // points right of and below a placed building
constexpr float DRAG_ACCELERATION = 60; // points a second, gained each second of the hint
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

TutorialView* TutorialView::create(Tutorial& tutorial) {
    return new TutorialView(tutorial);
}

TutorialView::TutorialView(Tutorial& tutorial) : tutorial(tutorial) {
    setName("TutorialView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    descript = ViewLayout::child<eng::Label>(layout, LAYOUT, "descript");
    ViewLayout::child<eng::Button>(layout, LAYOUT, "skipBtn")->setCallback([this](eng::Button*) {
        askToSkip();
    });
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
    setVisible(true);
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const eng::Size size = layout->getContentSize();
    const float x = (visible.width - size.width) * 0.5f;
    layout->setPosition(x, lesson->panelAtTop ? visible.height - PANEL_TOP_GAP - size.height : 0);
    if (lesson->number != shownLesson) {
        shownLesson = lesson->number;
        descript->setString(localizedText(lesson->text));
        dragSpeed = 0;
        dragDistance = 0;
        arrow->setScale(1);
    }

    const ArrowRule rule = arrowRuleFor(lesson->number);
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

bool TutorialView::placeArrowAt(int slot, eng::Vec2 offset) {
    eng::Node* element = tutorial.getTarget(slot);
    if (element == nullptr) {
        return false;
    }
    const eng::Size size = element->getContentSize();
    const eng::Vec2 local = convertToNodeSpace(
        element->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f)));
    arrow->setPosition(local.x + offset.x, local.y + offset.y);
    return true;
}

void TutorialView::slideArrow(int from, int to, float dt) {
    eng::Node* a = tutorial.getTarget(from);
    eng::Node* b = tutorial.getTarget(to);
    if (a == nullptr || b == nullptr) {
        return;
    }
    const eng::Vec2 start = convertToNodeSpace(a->convertToWorldSpace(eng::Vec2()));
    const eng::Vec2 end = convertToNodeSpace(b->convertToWorldSpace(eng::Vec2()));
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
