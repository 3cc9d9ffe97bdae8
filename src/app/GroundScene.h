// The game window's screen while the airport scene is being built: the game session started the
// way the game starts it (resuming "game.data", else a new game from the starting level), its
// airport running every frame, and the airport's ground (TileMapView, dimmed in the editing
// states) inside a pan-and-zoom layer. A drag pans, the wheel (a pinch) zooms between 0.4 and
// 3.0, and a pan or zoom that would uncover the screen beyond the map is undone. C shows the
// level-up balloons; Esc ends the game.
#pragma once

#include "engine/PanZoomLayer.h"
#include "engine/Scene.h"
#include "sim/GameSession.h"

#include <memory>

class TileMapView;

namespace app {

class GroundScene : public eng::Scene {
public:
    // Makes the session for `mode` and loads its game (`text`: the airport to view).
    static GroundScene* create(AIRPORT_START_MODES mode = START_CONTINUE,
                               const std::string& text = {});
    ~GroundScene() override;

    // The frame: the session's model update, then the event queue's delivery, then the web
    // client's replies.
    void update(float dt) override;

    GameSession& session() { return *session_; }
    const StartReport& startReport() const { return startReport_; }
    eng::PanZoomLayer* panZoom() const { return panZoom_; }
    TileMapView* tileMap() const { return tileMap_; }

private:
    GroundScene(AIRPORT_START_MODES mode, const std::string& text);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches);

    std::unique_ptr<GameSession> session_; // the model of the airport shown
    StartReport startReport_;              // what the start loaded
    eng::PanZoomLayer* panZoom_ = nullptr; // child
    TileMapView* tileMap_ = nullptr;       // child of panZoom_
};

} // namespace app
