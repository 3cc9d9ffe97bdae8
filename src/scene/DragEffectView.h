// The dotted line from a dragged plane to the finger: a fixed set of 21 dot sprites placed on
// a grid of 40 screen points along the line's major axis, so the dots stay put as the finger
// moves and are only added or removed at the ends. Lines reuse their point objects.
#pragma once

#include "core/Point.h"
#include "engine/Scene.h"
#include "map/CArray.h"

class DragEffectView : public eng::Layer {
public:
    static constexpr int DOTS = 21;

    static DragEffectView* create() { return new DragEffectView(); }
    ~DragEffectView() override;

    // Shows the dots of the line between two screen points.
    void makeLine(bb::CPoint2D& from, bb::CPoint2D& to);

    // The dot sprites, in order (for inspection).
    eng::Node* getDot(int i) const;
    bb::CPoint2D getDirection() const { return direction; }
    int freePointCount() const { return freePoints.getCount(); }

private:
    DragEffectView();
    bb::CPoint2D* takePoint(float x, float y);

    CDArray<bb::CPoint2D> dotPoints;  // points of the last line (emptied after use)
    bb::CPoint2D direction;           // end - start of the last line
    CDArray<bb::CPoint2D> freePoints; // owned, reused before new ones are made
};
