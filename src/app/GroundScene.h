// The game window's first screen while the airport scene is being built: the auto-tiled ground
// of a 32 x 32 test map (TileMapView) inside a pan-and-zoom layer. A drag pans, the wheel (a
// pinch) zooms between 0.4 and 3.0, and a pan or zoom that would uncover the screen beyond the
// map is undone. C shows the level-up balloons; Esc ends the game.
#pragma once

#include "engine/PanZoomLayer.h"
#include "engine/Scene.h"

#include <memory>

class TileMapView;
namespace bb {
class Map;
}

namespace app {

class GroundScene : public eng::Scene {
public:
    static GroundScene* create();
    ~GroundScene() override;

    eng::PanZoomLayer* panZoom() const { return panZoom_; }
    TileMapView* tileMap() const { return tileMap_; }

private:
    GroundScene();
    void onTouchesMoved(const std::vector<eng::Touch*>& touches);

    std::unique_ptr<bb::Map> map_;         // the test map, drawn by tileMap_
    eng::PanZoomLayer* panZoom_ = nullptr; // child
    TileMapView* tileMap_ = nullptr;       // child of panZoom_
};

// Lays out the test map: grass with trees, rocks and a river around bare ground crossed by
// roads and a taxiway.
void buildTestMap(bb::Map& map);

} // namespace app
