// The search graphs, the open list's ordering and the routes the A* search picks.
#include "MapFixtures.h"
#include "map/CAStar.h"

#include <gtest/gtest.h>

namespace {

using maptest::findRoute;
using maptest::paint;

// (to column, to row, cost) of every edge leaving the tile, in list order.
std::vector<std::tuple<int, int, float>> edgesOf(const Graph& graph, const CTile* tile) {
    std::vector<std::tuple<int, int, float>> out;
    for (const auto& e : graph.getEdges(tile->index())) {
        out.emplace_back(e->toTile->getCol(), e->toTile->getRow(), e->cost);
    }
    return out;
}

TEST(Graph, BuildLinksNeighboursInWalkOrderWithCrossingCost) {
    bb::Map map(32, 32);
    paint(map, {".R..", "RRT.", ".RT."});
    map.setupGraph();
    const Graph& road = map.getRoadGraph();
    const Graph& taxi = map.getTaxiGraph();
    EXPECT_EQ(road.getCount(), 1024);
    EXPECT_EQ(taxi.getCount(), 1024);
    EXPECT_EQ(road.getNode(101), map.getTile(3, 5));

    using E = std::tuple<int, int, float>;
    // (1,1) is linked from above while row 0 is walked, then from the left, then to its right
    // and lower neighbours.
    EXPECT_EQ(edgesOf(road, map.getTile(1, 1)),
              (std::vector<E>{{1, 0, 1}, {0, 1, 1}, {2, 1, 10001}, {1, 2, 1}}));
    EXPECT_EQ(edgesOf(road, map.getTile(2, 1)), (std::vector<E>{{1, 1, 10001}, {2, 2, 1}}));
    EXPECT_TRUE(edgesOf(road, map.getTile(3, 1)).empty()) << "bare ground links nothing";
    // The taxiway graph ignores roads.
    EXPECT_TRUE(edgesOf(taxi, map.getTile(1, 1)).empty());
    EXPECT_EQ(edgesOf(taxi, map.getTile(2, 1)), (std::vector<E>{{2, 2, 1}}));
}

TEST(Graph, RefusesOutOfOrderNodesAndBadOrDuplicateEdges) {
    CTile a(0, 0, 0), b(0, 1, 1), c(0, 2, 2), stray(5, 5, 7);
    Graph graph;
    EXPECT_FALSE(graph.addNode(&b)) << "index 1 before index 0";
    EXPECT_TRUE(graph.addNode(&a));
    EXPECT_FALSE(graph.addNode(&a)) << "index 0 again";
    EXPECT_TRUE(graph.addNode(&b));
    EXPECT_EQ(graph.getCount(), 2);

    EXPECT_TRUE(graph.addEdge(std::make_unique<CEdge>(&a, &b, 1)));
    EXPECT_FALSE(graph.addEdge(std::make_unique<CEdge>(&a, &b, 5))) << "duplicate";
    EXPECT_FALSE(graph.addEdge(std::make_unique<CEdge>(&a, &c, 1))) << "index 2 is no node";
    EXPECT_FALSE(graph.addEdge(std::make_unique<CEdge>(&stray, &a, 1)));
    ASSERT_EQ(graph.getEdges(0).size(), 1u);
    EXPECT_EQ(graph.getEdges(0)[0]->cost, 1);
    EXPECT_TRUE(graph.getEdges(1).empty());
}

TEST(CIndexedPriorityQ, OrdersByIntegerCostAndOnlyStrictlySmallerMovesPast) {
    std::vector<float> cost = {3.9f, 3.1f, 2.5f, 3.0f, 9.0f, 3.5f};
    CIndexedPriorityQ open(cost);
    auto order = [&] {
        std::vector<int> out;
        for (int i = 0; i < open.getItems().getCount(); ++i) {
            out.push_back(open.getItems()[i]);
        }
        return out;
    };
    for (int node : {0, 1, 2, 3}) {
        open.insert(node);
    }
    // 2 (cost 2) rises past 0 and 1 (cost 3); 1 and then 3 keep their places behind 0.
    EXPECT_EQ(order(), (std::vector<int>{2, 0, 1, 3}));
    open.insert(4);
    open.insert(5);
    EXPECT_EQ(order(), (std::vector<int>{2, 0, 1, 3, 5, 4}));

    // Taking the front moves the last node (4, cost 9) there; it sinks to the end.
    EXPECT_EQ(open.pop(), 2);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 3, 5, 4}));
    EXPECT_EQ(open.pop(), 0);
    EXPECT_EQ(open.pop(), 1);
    EXPECT_EQ(order(), (std::vector<int>{3, 5, 4}));
    // A last node of equal integer cost stays in front of older ones.
    cost[4] = 3.2f;
    EXPECT_EQ(open.pop(), 3);
    EXPECT_EQ(order(), (std::vector<int>{4, 5}));

    // A lowered cost moves the node to its place, behind nodes of equal integer cost.
    open.insert(0); // cost 3.9: [4, 5, 0]
    cost[0] = 3.0f;
    open.changePriority(0);
    EXPECT_EQ(order(), (std::vector<int>{4, 5, 0}));
    cost[0] = 1.0f;
    open.changePriority(0);
    EXPECT_EQ(order(), (std::vector<int>{0, 4, 5}));
}

TEST(Path, WaypointsRunStartToGoalAndBackOverTheSamePoints) {
    bb::Map map(32, 32);
    paint(map, {"....", ".RRR", "...R", "...R"});
    auto path = map.getPath(map.getTile(1, 1), map.getTile(3, 3), TILE_ROAD);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getFrom(), map.getTile(1, 1));
    EXPECT_EQ(path->getTo(), map.getTile(3, 3));
    EXPECT_EQ(maptest::route(path.get()), "1,1 2,1 3,1 3,2 3,3");
    const auto& there = path->getWaypoints();
    const auto& back = path->getWaypointsBack();
    ASSERT_EQ(back.getCount(), there.getCount());
    for (int i = 0; i < there.getCount(); ++i) {
        EXPECT_EQ(back[i], there[there.getCount() - 1 - i]) << "the same point objects";
        EXPECT_EQ(there[i]->y, 0);
    }
}

TEST(Path, NoPathCases) {
    bb::Map map(32, 32);
    paint(map, {".RRRRR", "......", ".R.R.."});
    struct Case {
        const char* what;
        int fromCol, fromRow, toCol, toRow;
    };
    const Case cases[] = {
        {"start equals goal", 2, 0, 2, 0},
        {"bare-ground goal", 1, 0, 1, 1},
        {"bare-ground start", 0, 0, 5, 0},
        {"separate road islands", 1, 0, 3, 2},
        {"road tiles touching only at a corner", 1, 2, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findRoute(map, c.fromCol, c.fromRow, c.toCol, c.toRow, TILE_ROAD), "none")
            << c.what;
    }
    EXPECT_EQ(map.getPath(nullptr, map.getTile(1, 0), TILE_ROAD), nullptr);
    EXPECT_EQ(map.getPath(map.getTile(1, 0), nullptr, TILE_ROAD), nullptr);
    bb::Map other(32, 32);
    paint(other, {".RRRRR"});
    EXPECT_EQ(map.getPath(map.getTile(1, 0), other.getTile(5, 0), TILE_ROAD), nullptr)
        << "a tile of another map";
}

// Sum of the road-graph edge costs along the route.
float routeCost(const bb::Map& map, const CPath& path) {
    float total = 0;
    const auto& points = path.getWaypoints();
    for (int i = 0; i + 1 < points.getCount(); ++i) {
        const CTile* a =
            map.getTile(static_cast<int>(points[i]->x), static_cast<int>(points[i]->z));
        const CTile* b =
            map.getTile(static_cast<int>(points[i + 1]->x), static_cast<int>(points[i + 1]->z));
        for (const auto& e : map.getRoadGraph().getEdges(a->index())) {
            if (e->toTile == b) {
                total += e->cost;
            }
        }
    }
    return total;
}

TEST(Path, VehiclesCrossATaxiwayOnlyWithoutARoadDetour) {
    bb::Map map(32, 32);
    paint(map, {"....", ".RTR"});
    auto across = map.getPath(map.getTile(1, 1), map.getTile(3, 1), TILE_ROAD);
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(maptest::route(across.get()), "1,1 2,1 3,1");
    EXPECT_GT(routeCost(map, *across), 10000);

    // A 58-step road detour down to row 29 and back still beats crossing the taxiway.
    for (int row = 2; row <= 29; ++row) {
        map.setTileOfColAndRowWitType(1, row, TILE_ROAD);
        map.setTileOfColAndRowWitType(3, row, TILE_ROAD);
    }
    map.setTileOfColAndRowWitType(2, 29, TILE_ROAD);
    auto detour = map.getPath(map.getTile(1, 1), map.getTile(3, 1), TILE_ROAD);
    ASSERT_NE(detour, nullptr);
    EXPECT_EQ(detour->getWaypoints().getCount(), 59);
    EXPECT_EQ(routeCost(map, *detour), 58);
    for (const Vector3* p : detour->getWaypoints()) {
        EXPECT_FALSE(p->x == 2 && p->z == 1) << "drives over the taxiway";
    }
}

TEST(Path, AirplanesUseTaxiwaysOnly) {
    bb::Map map(32, 32);
    paint(map, {"TRT", "T.T", "TTT"});
    const char* loop = "0,0 0,1 0,2 1,2 2,2 2,1 2,0";
    EXPECT_EQ(findRoute(map, 0, 0, 2, 0, TILE_TAXIWAY), loop);
    EXPECT_EQ(findRoute(map, 0, 0, 2, 0, TILE_ROAD), loop) << "cheaper than two crossings";
    map.setTileOfColAndRowWitType(1, 2, TILE_ROAD);
    EXPECT_EQ(findRoute(map, 0, 0, 2, 0, TILE_TAXIWAY), "none") << "a road is no taxiway";
    EXPECT_EQ(findRoute(map, 0, 0, 2, 0, TILE_ROAD), "0,0 1,0 2,0");
}

TEST(Path, SearchAfterAChangeUsesTheNewLayout) {
    bb::Map map(32, 32);
    paint(map, {"RRRRR"});
    EXPECT_EQ(findRoute(map, 0, 0, 4, 0, TILE_ROAD), "0,0 1,0 2,0 3,0 4,0");
    map.setTileOfColAndRowWitType(2, 0, TILE_BARE_GROUND);
    EXPECT_EQ(findRoute(map, 0, 0, 4, 0, TILE_ROAD), "none");
    paint(map, {".....", // a way round the gap
                ".RRR."});
    EXPECT_EQ(findRoute(map, 0, 0, 4, 0, TILE_ROAD), "0,0 1,0 1,1 2,1 3,1 3,0 4,0");
}

TEST(Path, EqualRoutesAreDecidedByTheOpenListOrder) {
    // A 3 x 3 road block has six shortest routes from corner to corner. Worked by hand: (1,0)
    // is expanded first (it is queued before (0,1)) and reaches (1,1); expanding (1,1) queues
    // (2,1) and then (1,2), both at cost 4, behind (0,2). Taking (0,2) off the front moves the
    // last node, (1,2), to the front, and nothing strictly cheaper lets it sink; so (1,2) is
    // expanded before (2,1) and is the node the goal is first reached from. A queue that kept
    // equal costs in arrival order would drive via (2,1) instead.
    bb::Map map(32, 32);
    paint(map, {"RRR", "RRR", "RRR"});
    EXPECT_EQ(findRoute(map, 0, 0, 2, 2, TILE_ROAD), "0,0 1,0 1,1 1,2 2,2");
}

TEST(Path, NonSquareMapsIndexEveryTileOnce) {
    bb::Map map(5, 2);
    paint(map, {"RRRRR", "R...."});
    EXPECT_EQ(findRoute(map, 0, 1, 4, 0, TILE_ROAD), "0,1 0,0 1,0 2,0 3,0 4,0");
    std::vector<bool> seen(10, false);
    for (int col = 0; col < 5; ++col) {
        for (int row = 0; row < 2; ++row) {
            int index = map.getTile(col, row)->index();
            ASSERT_TRUE(index >= 0 && index < 10 && !seen[index]) << col << "," << row;
            seen[index] = true;
        }
    }
}

TEST(Path, SearchLeavesNoStartOrGoalBehind) {
    bb::Map map(32, 32);
    paint(map, {"RR"});
    auto path = map.getPath(map.getTile(0, 0), map.getTile(1, 0), TILE_ROAD);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(CEdge::node1, nullptr);
    EXPECT_EQ(CEdge::node2, nullptr);
}

} // namespace
