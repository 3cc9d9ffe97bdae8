/*
 * Lays a dotted line between two points using sprites made once in the constructor. Each call
 * hides all the dots, walks the line on a quarter-size grid to collect points, then places and
 * turns one dot per point. The point objects move between the two lists, so each is in just one of
 * them and the destructor frees it once.
 */
#include "scene/DragEffectView.h"

#include "scene/GameSprite.h"

#include <cmath>
#include <utility>

DragEffectView::DragEffectView() {
    for (int i = 0; i < DOTS; ++i) {
        auto* dot = GameSprite::createWithSpriteFrameName("drag_dot2.png");
        dot->setVisible(false);
        // The index doubles as the child tag by which getDot finds the sprite.
        addChild(dot, 0, i);
    }
}

DragEffectView::~DragEffectView() {
    dotPoints.deleteAll();
    freePoints.deleteAll();
}

eng::Node* DragEffectView::getDot(int i) const {
    return getChildByTag(i);
}

bb::CPoint2D* DragEffectView::takePoint(float x, float y) {
    bb::CPoint2D* p = freePoints.removeLast();
    if (!p) {
        p = new bb::CPoint2D();
    }
    p->x = x;
    p->y = y;
    return p;
}

void DragEffectView::makeLine(bb::CPoint2D& from, bb::CPoint2D& to) {
    for (int i = 0; i < DOTS; ++i) {
        getDot(i)->setVisible(false);
    }
    direction = {to.x - from.x, to.y - from.y};
    while (bb::CPoint2D* p = dotPoints.removeLast()) {
        freePoints.add(p);
    }

    // Quarter scale; the major axis becomes x and runs upwards.
    float x0 = from.x * 0.25f, y0 = from.y * 0.25f;
    float x1 = to.x * 0.25f, y1 = to.y * 0.25f;
    // Swapping the axes of a steep line lets one loop serve both cases; the points are swapped
    // back when stored.
    bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // Bresenham's walk; a dot on every tenth whole major coordinate.
    float dx = x1 - x0, dy = std::fabs(y1 - y0);
    float error = dx * 0.5f;
    float y = y0;
    for (int x = static_cast<int>(x0); x <= x1; ++x) {
        // From (100, 40) to (500, 140) x runs from 25 to 125, so the dots fall on 30, 40 and so on
        // up to 120; the first lands at (120, 44) on screen.
        if (x % 10 == 0) {
            dotPoints.add(steep ? takePoint(y, static_cast<float>(x))
                                : takePoint(static_cast<float>(x), y));
        }
        error -= dy;
        if (error < 0) {
            y += y1 > y0 ? 1 : -1;
            error += dx;
        }
    }

    float angle = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265358979f;
    // Points beyond the last sprite are dropped, at the end with the higher major coordinate.
    for (int i = 0; i < dotPoints.getCount() && i < DOTS; ++i) {
        bb::CPoint2D* p = dotPoints[i];
        eng::Node* dot = getDot(i);
        dot->setVisible(true);
        dot->setPosition(p->x * 4, p->y * 4);
        dot->setRotation(360 - angle);
    }
    while (bb::CPoint2D* p = dotPoints.removeLast()) {
        freePoints.add(p);
    }
}
