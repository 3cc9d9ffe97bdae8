// The game window's first screen while the airport scene is being built: the airport ground of
// a 32 x 32 test map, drawn as the tile map view places tiles, inside a pan-and-zoom layer.
// A drag pans, the wheel (a pinch) zooms between 0.4 and 3.0, and a pan or zoom that would
// uncover the screen beyond the map is undone. Esc ends the game.
#pragma once

#include "engine/PanZoomLayer.h"
#include "engine/Scene.h"

namespace app {

class GroundScene : public eng::Scene {
public:
    static GroundScene* create();

    eng::PanZoomLayer* panZoom() const { return panZoom_; }
    // Extreme tile positions in the pan-and-zoom layer's space.
    eng::Vec2 minCorner() const { return min_; }
    eng::Vec2 maxCorner() const { return max_; }

private:
    GroundScene();
    void buildTestGround(eng::Node* layer);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches);

    eng::PanZoomLayer* panZoom_ = nullptr; // child
    eng::Vec2 min_, max_;
};

} // namespace app
