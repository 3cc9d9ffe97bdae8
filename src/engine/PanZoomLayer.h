// The pan-and-zoom layer: its owner passes it touches; one finger pans it, two fingers zoom it
// about their midpoint, its scale staying within a range (0.4 to 3.0 by default). A touch that
// travels less than the click distance (315 by default) counts as a click. Position and scale
// can be read and restored by the owner, which keepCovering does for an owner that must keep
// its content covering the screen.
#pragma once

#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

#include <map>
#include <vector>

namespace eng {

class PanZoomLayer : public Layer {
public:
    static PanZoomLayer* create() { return new PanZoomLayer(); }

    void handleTouchesBegan(const std::vector<Touch*>& touches);
    void handleTouchesMoved(const std::vector<Touch*>& touches);
    void handleTouchesEnded(const std::vector<Touch*>& touches);
    void handleTouchesCancelled(const std::vector<Touch*>& touches);

    void setScaleRange(float minScale, float maxScale);
    float getMinScale() const { return minScale_; }
    float getMaxScale() const { return maxScale_; }
    void setClickDistance(float distance) { clickDistance_ = distance; }
    float getClickDistance() const { return clickDistance_; }
    // Whether the last touch sequence that ended stayed within the click distance.
    bool lastTouchWasClick() const { return lastWasClick_; }
    // Scales about a point given in the parent's space, within the scale range.
    void zoomAbout(Vec2 parentPoint, float newScale);

    // Undoes a move that uncovers the view: `minCorner` and `maxCorner` are the content's
    // extreme points in this layer's space; when the right or left edge no longer reaches
    // past the view's sides the x is restored, likewise y for top and bottom, and when either
    // was restored the scale is restored too. Returns whether anything was restored.
    bool keepCovering(Vec2 previousPosition, float previousScale, Vec2 minCorner, Vec2 maxCorner,
                      Size view);

private:
    PanZoomLayer() = default;
    Vec2 toParent(Vec2 world) const;

    float minScale_ = 0.4f;
    float maxScale_ = 3.0f;
    float clickDistance_ = 315;
    std::map<int, Vec2> fingers_; // touch id -> world location
    float travel_ = 0;            // longest travel of the current sequence's fingers
    bool lastWasClick_ = false;
};

} // namespace eng
