// TutorialView: the guide of a first game, over the airport. While lessons remain it shows the
// current lesson's instruction in a panel at the bottom of the screen (or near the top for the
// lessons that say so), points the arrow at the element the lesson's number names (the elements
// the views registered in the tutorial's slots), and offers "skipBtn", which asks first and then
// drops every remaining lesson. The session counts the lessons down and records the end; the
// scene removes this view once no lesson is left.
//
// The panel never hides what the lesson asks for: when it would cover the lesson's element it
// moves to the other side of the screen. A lesson on the map (an airplane, a building) first
// brings its elements into the part of the screen the panel and the HUD leave free, through
// the scene's map pan, once as the lesson starts. While a message dialog is open (it takes the
// touches) the guide is hidden.
#pragma once

#include "engine/Scene.h"
#include "engine/Types.h"

#include <functional>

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
    static constexpr float HUD_TOP = 110;        // points of the HUD's bars along the top
    static constexpr float HUD_RIGHT = 210;      // points of the HUD's buttons along the right
    static constexpr float APPROACH_RIGHT = 350; // points of the approach panel, bottom left
    static constexpr float MAP_MARGIN = 40;      // points kept between a map element and an edge

    // Zooms the map by a factor (1: as it is) about a point of the screen, then moves it by
    // that many points (x right, y up), within the map's bounds and zoom range.
    using MapPan = std::function<void(eng::Vec2 pivot, float zoom, eng::Vec2 shift)>;

    // How the arrow shows a lesson: pointing at one slot, sliding from one slot to another
    // (a drag), or not at all.
    struct ArrowRule {
        int from = 0;       // slot pointed at, or where the drag starts; 0: no arrow
        int to = 0;         // slot the drag ends at; 0: no drag
        int clears = 0;     // slot emptied once pointed at; 0: none
        bool below = false; // 66 points right of and below `from` (the placed building)
    };
    static ArrowRule arrowRuleFor(int lessonNumber);

    // `panMap` may be empty: the lessons on the map then leave it where the player put it.
    static TutorialView* create(Tutorial& tutorial, MapPan panMap = {});

    void update(float dt) override;
    // "skipBtn": asks, and on confirming drops the remaining lessons.
    void askToSkip();

    eng::Node* getPanel() const { return layout; }
    // The panel is shown at the top of the screen.
    bool isPanelAtTop() const { return panelAtTop; }
    eng::Sprite* getArrow() const { return arrow; }
    const std::string& getShownText() const;

private:
    TutorialView(Tutorial& tutorial, MapPan panMap);
    // The middle of the slot's element in this view's space; false when the slot is empty.
    bool pointOf(int slot, eng::Vec2& out) const;
    // What the rule's elements cover in this view's space; false when none is registered.
    bool coverOf(const ArrowRule& rule, eng::Rect& out) const;
    // The panel's rectangle at the top or the bottom of the screen.
    eng::Rect panelRect(bool top) const;
    // The part of the screen the panel on that side and the HUD leave to the map.
    eng::Rect freeArea(bool top) const;
    // Once a lesson: the map moved so that its elements lie in the free part of the screen.
    void bringIntoView(const ArrowRule& rule, bool top);
    // The arrow at the slot's element; false when the slot is empty.
    bool placeArrowAt(int slot, eng::Vec2 offset);
    // The drag hint from one slot's element to another's.
    void slideArrow(int from, int to, float dt);

    Tutorial& tutorial;
    MapPan panMap;
    eng::Node* layout = nullptr;    // child: the panel
    eng::Label* descript = nullptr; // in the layout
    eng::Sprite* arrow = nullptr;   // child
    int shownLesson = -1;           // number of the lesson shown last
    bool panned = false;            // the shown lesson's elements were brought into view
    bool panelAtTop = false;        // the side the panel is shown on
    float dragSpeed = 0;            // points a second, growing while the hint slides
    float dragDistance = 0;         // points slid from the drag's start
};
