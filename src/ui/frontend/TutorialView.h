// TutorialView: the guide of a first game, over the airport. While lessons remain it shows the
// current lesson's instruction in a panel at the bottom of the screen (or near the top for the
// lessons that say so), points the arrow at the element the lesson's number names (the elements
// the views registered in the tutorial's slots), and offers "skipBtn", which asks first and then
// drops every remaining lesson. The session counts the lessons down and records the end; the
// scene removes this view once no lesson is left.
#pragma once

#include "engine/Scene.h"
#include "engine/Types.h"

class Tutorial;

namespace eng {
class Label;
class Node;
class Sprite;
} // namespace eng

class TutorialView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/tutorial_layout.csb";
    static constexpr const char* ARROW = "tut_arrow.png";
    static constexpr float PANEL_TOP_GAP = 120; // points between the top and a top panel
    static constexpr float ARROW_PULSE_MAX = 1.2f;

    // How the arrow shows a lesson: pointing at one slot, sliding from one slot to another
    // (a drag), or not at all.
    struct ArrowRule {
        int from = 0;       // slot pointed at, or where the drag starts; 0: no arrow
        int to = 0;         // slot the drag ends at; 0: no drag
        int clears = 0;     // slot emptied once pointed at; 0: none
        bool below = false; // 66 points right of and below `from` (the placed building)
    };
    static ArrowRule arrowRuleFor(int lessonNumber);

    static TutorialView* create(Tutorial& tutorial);

    void update(float dt) override;
    // "skipBtn": asks, and on confirming drops the remaining lessons.
    void askToSkip();

    eng::Node* getPanel() const { return layout; }
    eng::Sprite* getArrow() const { return arrow; }
    const std::string& getShownText() const;

private:
    explicit TutorialView(Tutorial& tutorial);
    // The arrow at the slot's element in this view's space; false when the slot is empty.
    bool placeArrowAt(int slot, eng::Vec2 offset);
    // The drag hint from one slot's element to another's.
    void slideArrow(int from, int to, float dt);

    Tutorial& tutorial;
    eng::Node* layout = nullptr;    // child: the panel
    eng::Label* descript = nullptr; // in the layout
    eng::Sprite* arrow = nullptr;   // child
    int shownLesson = -1;           // number of the lesson shown last
    float dragSpeed = 0;            // points a second, growing while the hint slides
    float dragDistance = 0;         // points slid from the drag's start
};
