#include "map/Map.h"

#include "map/CAStar.h"

namespace bb {

namespace {

constexpr float SAME_WAY_COST = 1;
// A vehicle crosses a taxiway only when there is no other way.
constexpr float ROAD_TAXIWAY_COST = 10001;

bool isRoadOrTaxiway(int type) {
    return type == TILE_ROAD || type == TILE_TAXIWAY;
}

} // namespace

Map::Map(int cols, int rows)
    : rows(rows > 0 ? rows : 0), cols(cols > 0 ? cols : 0), tiles(this->cols, this->rows),
      roadGraph(std::make_unique<Graph>()), taxiGraph(std::make_unique<Graph>()) {
    // Node indices run down each column (row + col x rows), so that adding the tiles column by
    // column adds them in index order whatever the map's shape.
    for (int col = 0; col < this->cols; ++col) {
        for (int row = 0; row < this->rows; ++row) {
            tiles.at(col, row) = new CTile(col, row, row + col * this->rows);
        }
    }
}

Map::~Map() {
    // The graphs refer to the tiles; drop them first.
    roadGraph.reset();
    taxiGraph.reset();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            sDelete(tiles.at(col, row));
        }
    }
}

bool Map::setTileOfColAndRowWitType(int col, int row, int type) {
    CTile* tile = tiles.get(col, row);
    if (tile == nullptr) {
        return false;
    }
    tile->tileType = type;
    dirty = true;
    return true;
}

void Map::setupGraph() {
    roadGraph = std::make_unique<Graph>();
    taxiGraph = std::make_unique<Graph>();
    for (int col = 0; col < cols; ++col) {
        for (int row = 0; row < rows; ++row) {
            roadGraph->addNode(tiles.at(col, row));
            taxiGraph->addNode(tiles.at(col, row));
        }
    }
    // Edge lists keep insertion order, and the search expands edges in that order, so this
    // walk (rows, then columns; right neighbour before lower) decides between equal routes.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            CTile* tile = tiles.at(col, row);
            if (col + 1 < cols) {
                linkNeighbours(tile, tiles.at(col + 1, row));
            }
            if (row + 1 < rows) {
                linkNeighbours(tile, tiles.at(col, row + 1));
            }
        }
    }
    dirty = false;
}

void Map::linkNeighbours(CTile* a, CTile* b) {
    int typeA = a->getTileType();
    int typeB = b->getTileType();
    if (isRoadOrTaxiway(typeA) && isRoadOrTaxiway(typeB)) {
        float cost = typeA == typeB ? SAME_WAY_COST : ROAD_TAXIWAY_COST;
        roadGraph->addEdge(std::make_unique<CEdge>(a, b, cost));
        roadGraph->addEdge(std::make_unique<CEdge>(b, a, cost));
    }
    if (typeA == TILE_TAXIWAY && typeB == TILE_TAXIWAY) {
        taxiGraph->addEdge(std::make_unique<CEdge>(a, b, SAME_WAY_COST));
        taxiGraph->addEdge(std::make_unique<CEdge>(b, a, SAME_WAY_COST));
    }
}

std::unique_ptr<CPath> Map::getPath(CTile* from, CTile* to, int kind) {
    if (dirty) {
        setupGraph();
    }
    if (!isOnMap(from) || !isOnMap(to)) {
        return nullptr;
    }
    const Graph& graph = kind == TILE_TAXIWAY ? *taxiGraph : *roadGraph;

    CEdge::node1 = from;
    CEdge::node2 = to;
    CAStar search(graph, from->index(), to->index());
    search.setup();
    search.search();
    std::vector<int> route = search.getPathToTarget();
    CEdge::node1 = nullptr;
    CEdge::node2 = nullptr;

    // A route that stops short of the start is no route either.
    if (route.size() < 2 || route.front() != from->index()) {
        return nullptr;
    }
    std::vector<Vector3> points;
    points.reserve(route.size());
    for (int index : route) {
        const CTile* tile = tileOfIndex(index);
        points.emplace_back(static_cast<float>(tile->getCol()), 0.0f,
                            static_cast<float>(tile->getRow()));
    }
    return std::make_unique<CPath>(from, to, points);
}

bool Map::isOnMap(const CTile* tile) const {
    if (tile == nullptr) {
        return false;
    }
    int index = tile->index();
    return index >= 0 && index < cols * rows && tileOfIndex(index) == tile;
}

CTile* Map::tileOfIndex(int index) const {
    return tiles.at(index / rows, index % rows);
}

} // namespace bb
