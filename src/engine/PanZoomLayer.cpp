/*
 * Turns touches into panning and zooming of the layer. The handlers share a map from touch id to
 * last world location: a begin adds a finger, a move compares old and new locations, an end or
 * cancel drops it. Points go through toParent first, because the layer's position is expressed in
 * its parent's space. A click is decided when the last finger lifts, from the longest travel since
 * the first one landed.
 */
#include "engine/PanZoomLayer.h"

#include <algorithm>

namespace eng {

void PanZoomLayer::setScaleRange(float minScale, float maxScale) {
    minScale_ = minScale;
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds.
    maxScale_ = std::max(minScale, maxScale);
    setScale(std::clamp(getScale(), minScale_, maxScale_));
}

Vec2 PanZoomLayer::toParent(Vec2 world) const {
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

void PanZoomLayer::handleTouchesBegan(const std::vector<Touch*>& touches) {
    // Travel restarts only when no finger was down, so fingers joining later belong to the same
    // sequence.
    if (fingers_.empty())
        travel_ = 0;
    for (Touch* t : touches)
        fingers_[t->getId()] = t->getLocation();
}

void PanZoomLayer::handleTouchesMoved(const std::vector<Touch*>& touches) {
    // The old locations are copied before the loop overwrites them; both gestures below work from
    // the difference.
    std::map<int, Vec2> before = fingers_;
    for (Touch* t : touches) {
        auto it = fingers_.find(t->getId());
        if (it == fingers_.end())
            continue;
        it->second = t->getLocation();
        travel_ = std::max(travel_, t->getLocation().distance(t->getStartLocation()));
    }
    if (fingers_.size() == 1) {
        auto& [id, now] = *fingers_.begin();
        Vec2 delta = toParent(now) - toParent(before[id]);
        setPosition(getPosition() + delta);
        return;
    }
    if (fingers_.size() < 2)
        return;
    // The first two fingers pinch: scale by their change of distance, about their midpoint.
    auto a = fingers_.begin();
    // The map is ordered by id, so the two lowest ids pinch and further fingers are only tracked.
    auto b = std::next(a);
    Vec2 a0 = toParent(before[a->first]), b0 = toParent(before[b->first]);
    Vec2 a1 = toParent(a->second), b1 = toParent(b->second);
    float d0 = a0.distance(b0), d1 = a1.distance(b1);
    if (d0 <= 0 || d1 <= 0)
        return;
    Vec2 mid0 = (a0 + b0) * 0.5f, mid1 = (a1 + b1) * 0.5f;
    // Zoom about the old midpoint first, then shift by the midpoint's own movement, so the content
    // follows both fingers.
    zoomAbout(mid0, getScale() * d1 / d0);
    setPosition(getPosition() + (mid1 - mid0));
}

void PanZoomLayer::zoomAbout(Vec2 p, float newScale) {
    newScale = std::clamp(newScale, minScale_, maxScale_);
    float old = getScale();
    if (old <= 0)
        return;
    // Keep the content point under p where it is: pos' = p - (p - pos) * new / old.
    Vec2 pos = getPosition();
    // With p.x = 100, pos.x = 40 and the scale going from 1 to 2, x becomes 100 - 60 * 2 = -20.
    // The clamped scale is used here, so at a limit the layer does not drift.
    setPosition(p - (p - pos) * (newScale / old));
    setScale(newScale);
}

void PanZoomLayer::handleTouchesEnded(const std::vector<Touch*>& touches) {
    for (Touch* t : touches) {
        travel_ = std::max(travel_, t->getLocation().distance(t->getStartLocation()));
        fingers_.erase(t->getId());
    }
    if (fingers_.empty())
        lastWasClick_ = travel_ < clickDistance_;
}

void PanZoomLayer::handleTouchesCancelled(const std::vector<Touch*>& touches) {
    for (Touch* t : touches)
        fingers_.erase(t->getId());
    if (fingers_.empty())
        lastWasClick_ = false;
}

bool PanZoomLayer::keepCovering(Vec2 previousPosition, float previousScale, Vec2 minCorner,
                                Vec2 maxCorner, Size view) {
    Vec2 top = convertToWorldSpace(maxCorner);
    Vec2 bottom = convertToWorldSpace(minCorner);
    float w = static_cast<float>(static_cast<int>(view.width));
    float h = static_cast<float>(static_cast<int>(view.height));
    // For a view 800 wide, a right edge at 790 or a left edge at 5 leaves a gap and restores x.
    bool restoreX = top.x < w || bottom.x > 0;
    bool restoreY = top.y < h || bottom.y > 0;
    Vec2 p = getPosition();
    if (restoreX)
        p.x = previousPosition.x;
    if (restoreY)
        p.y = previousPosition.y;
    setPosition(p);
    if (restoreX || restoreY)
        setScale(previousScale);
    return restoreX || restoreY;
}

} // namespace eng
