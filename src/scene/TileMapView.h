// The ground of the airport: one TileView per map tile on the isometric grid, plus two
// background pictures behind everything. The tiles are built once; a map change (event 56) or
// an airport state change (event 57) re-skins them: new pictures, and in the editing states
// every tile but roads and taxiways dimmed so the road network stands out.
//
// The ground is drawn once into the layer's cached chunks at the current zoom and shown from
// there; every re-skin invalidates them.
//
// The airport model is reached through the map and a function that reads the airport's edit
// state (1 = normal play), so that the view depends on nothing else of it.
#pragma once

#include "core/Event.h"
#include "core/Point.h"
#include "engine/CachedLayer.h"

#include <functional>
#include <vector>

class TileView;
namespace bb {
class Map;
}

class TileMapView : public eng::CachedLayer, public bb::IEventListener {
public:
    static TileMapView* create(bb::Map* map, std::function<int()> airportState);
    ~TileMapView() override;

    // Builds the tiles on the first call, re-skins them on every later call.
    void useSprites();
    void onEvent(bb::Event event) override;

    const std::vector<TileView*>& getTiles() const { return tiles; }
    // Largest and smallest x and y of any tile position in this layer's space.
    bb::CPoint2D getMaxCorner() const { return maxCorner; }
    bb::CPoint2D getMinCorner() const { return minCorner; }

protected:
    void drawContent(eng::Renderer& renderer, const eng::Affine& world) override;

private:
    TileMapView(bb::Map* map, std::function<int()> airportState);
    void build();

    bb::Map* map;                      // not owned
    std::function<int()> airportState; // the airport's edit state
    std::vector<TileView*> tiles;      // children, in creation order (row by row)
    bb::CPoint2D maxCorner;            // starts at (0, 0)
    bb::CPoint2D minCorner;            // starts at (0, 0)
};
