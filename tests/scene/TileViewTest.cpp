// Tile pictures chosen from the tile's type and its neighbours, and the tile map view that
// places, re-skins and dims them.
#include "scene/TileView.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "engine/Director.h"
#include "map/CTile.h"
#include "map/Map.h"
#include "scene/TileMapView.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace eng;

namespace {

struct Tiles : ::testing::Test {
    std::unique_ptr<bb::Map> map = std::make_unique<bb::Map>(32, 32);
    RefPtr<TileView> probe;

    void SetUp() override {
        probe = RefPtr<TileView>(TileView::create(map->getTile(0, 0), map.get()));
    }
    void TearDown() override { bb::EventDispatcher::getInstance()->cleanUpEvents(); }
    void set(int c, int r, int type) { map->setTileOfColAndRowWitType(c, r, type); }
    // Fills a block of tiles, inclusive.
    void fill(int c0, int r0, int c1, int r1, int type) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                set(c, r, type);
    }
    std::string name(int c, int r) { return probe->getTextureNameForTile(map->getTile(c, r)); }
};

} // namespace

TEST_F(Tiles, SimpleTypes) {
    EXPECT_EQ(name(5, 5), "ground_set1/ground.png");
    set(5, 5, 900);
    EXPECT_EQ(name(5, 5), "railway/rail.png");
    set(5, 5, 30); // a building footprint
    EXPECT_EQ(name(5, 5), "ground_set1/ground.png");
}

TEST_F(Tiles, RoadsJoinRoadsTaxiwaysAndGatesOfEntrances) {
    set(10, 10, 400);
    EXPECT_EQ(name(10, 10), "roads_set1/x.png"); // alone: the crossing
    fill(9, 10, 11, 10, 400);                    // along the columns
    EXPECT_EQ(name(10, 10), "roads_set1/dl_tr.png");
    EXPECT_EQ(name(11, 10), "roads_set1/e_tr.png"); // end piece, named after the far side
    fill(9, 10, 11, 10, 345);
    fill(10, 9, 10, 11, 400); // along the rows
    EXPECT_EQ(name(10, 10), "roads_set1/tl_dr.png");

    // Row 28 is always straight for roads, even at a junction; taxiways follow the rule.
    fill(4, 28, 6, 28, 400);
    set(5, 29, 400);
    EXPECT_EQ(name(5, 28), "roads_set1/tl_dr.png");
    fill(4, 28, 6, 28, 500);
    set(5, 29, 500);
    EXPECT_EQ(name(5, 28), "taxiway/tl_dl_tr.png");

    // A road next to a taxiway joins it; an inner gate tile draws as taxiway.
    set(20, 20, 400);
    set(21, 20, 500);
    EXPECT_EQ(name(20, 20), "roads_set1/e_dl.png");
    set(22, 20, 9012);
    EXPECT_EQ(name(22, 20), "taxiway/e_tr.png"); // joined on its dl side only

    // A road next to an inner gate tile joins it only when the road is a gate entrance.
    set(15, 5, 400);
    set(16, 5, 9012);
    EXPECT_EQ(name(15, 5), "roads_set1/x.png");
    map->getTile(15, 5)->setGate(true);
    EXPECT_EQ(name(15, 5), "roads_set1/e_dl.png");

    // On the map border a road stays the crossing.
    fill(0, 3, 1, 3, 400);
    EXPECT_EQ(name(0, 3), "roads_set1/x.png");
}

TEST_F(Tiles, GrassBordersAndIcons) {
    fill(0, 0, 31, 31, 700);
    set(10, 10, 806); // a tree surrounded by grass shows its tree
    EXPECT_EQ(name(10, 10), "tree_set/tree1.png");
    set(11, 10, 400); // a road on its tr side: the border piece
    EXPECT_EQ(name(10, 10), "grass_set2/grass_dl.png");
    set(20, 20, 821); // rivers never show a border
    set(21, 20, 400);
    set(20, 19, 400);
    EXPECT_EQ(name(20, 20), "river/river2.png");

    // All four direct neighbours grass: the corners decide, d first.
    set(5, 5, 700);
    set(4, 4, 345);
    set(6, 6, 345);
    EXPECT_EQ(name(5, 5), "grass_set2/grass_cd.png");
    set(4, 4, 700);
    EXPECT_EQ(name(5, 5), "grass_set2/grass_ct.png");

    // Two opposite neighbours bare, and the corner-dependent pieces.
    set(15, 15, 700);
    set(16, 15, 345);                                    // tr
    set(15, 14, 345);                                    // dr
    EXPECT_EQ(name(15, 15), "grass_set2/grass_crr.png"); // dl, tl grass; corner l grass
    set(14, 16, 345);                                    // corner l
    EXPECT_EQ(name(15, 15), "grass_set2/grass_cl.png");
}

TEST_F(Tiles, GrassOnTheOuterRing) {
    fill(0, 0, 31, 31, 700);
    set(1, 10, 400); // column 0: dl lies outside, tr is a road
    EXPECT_EQ(name(0, 10), "grass_set2/grass_dl.png");
    set(20, 30, 400); // row 31: tl lies outside, dr is a road
    EXPECT_EQ(name(20, 31), "grass_set2/grass_tr.png");
    EXPECT_EQ(name(0, 20), "grass_set2/grass.png"); // only grass inside the map: own picture
    set(31, 0, 742);
    EXPECT_EQ(name(31, 0), "rock_set/rock_set1.png");
}

TEST_F(Tiles, PiecesStandForTheRulesNamesWhereTheyJoin) {
    auto piece = [&](int c, int r) { return probe->getPieceForTile(map->getTile(c, r)); };
    // A road along the rows between rails is a level crossing; with rail on one side only, or
    // running the other way, the rule's own picture stays.
    fill(4, 3, 4, 7, 400);
    set(3, 5, 900);
    set(5, 5, 900);
    EXPECT_EQ(name(4, 5), "roads_set1/tl_dr.png");
    EXPECT_EQ(piece(4, 5), "railway/level_crossing.png");
    set(5, 5, 345);
    EXPECT_EQ(piece(4, 5), "roads_set1/tl_dr.png");

    // A one-tile strip's end is bordered; a grass variant tile with grass all round shows its
    // own picture.
    fill(10, 10, 10, 13, 700);
    EXPECT_EQ(name(10, 10), "grass_set2/grass_1d.png");
    EXPECT_EQ(piece(10, 10), "grass_set2/grass_1d_end.png");
    fill(20, 20, 22, 22, 700);
    set(21, 21, 795);
    EXPECT_EQ(name(21, 21), "grass_set2/grass_1a.png");
    EXPECT_EQ(piece(21, 21), "grass_set2/grass_1a.png");

    // A pond tile opens towards its water neighbours, streams included.
    fill(25, 25, 26, 26, 825);
    set(25, 24, 820);
    EXPECT_EQ(piece(25, 25), "river/pond_11.png"); // tr, tl and dr
    EXPECT_EQ(piece(26, 26), "river/pond_5.png");  // dl and dr
    set(15, 15, 825);
    EXPECT_EQ(piece(15, 15), "river/pond_0.png");

    // Bare ground and plain grass show a variant their place picks, the same every time, and
    // not one variant everywhere.
    std::set<std::string> seen;
    for (int c = 0; c < 8; ++c) {
        std::string p = piece(c, 30);
        EXPECT_EQ(p, piece(c, 30));
        EXPECT_EQ(p.rfind("ground_set1/ground", 0), 0u) << p;
        seen.insert(p);
    }
    EXPECT_GE(seen.size(), 3u);
}

TEST(TileViewIcons, GrassFamilyTable) {
    struct Case {
        int type;
        const char* picture;
    };
    for (Case c : {Case{700, "grass_set2/grass.png"},
                   {743, "rock_set/rock_set2.png"},
                   {744, "rock_set/rock1.png"},
                   {749, "rock_set/rock6.png"},
                   {796, "grass_set2/grass_1b.png"},
                   {798, "grass_set2/grass_1b.png"},
                   {799, "tree_set/tree_set1.png"},
                   {805, "tree_set/tree_set7.png"},
                   {808, "tree_set/tree2_c.png"},
                   {812, "tree_set/tree_set8.png"},
                   {817, "tree_set/tree_set13.png"},
                   {818, "grass_set2/grass.png"},
                   {820, "river/river1_a.png"},
                   {825, "river/river6.png"}})
        EXPECT_EQ(TileView::getGrassIcon(c.type), c.picture) << c.type;
}

TEST(TileMapViewTest, PlacesEveryTileAndDimsAllButTheNetworkWhileEditing) {
    bb::Map map(32, 32);
    map.setTileOfColAndRowWitType(3, 4, 400);
    map.setTileOfColAndRowWitType(5, 6, 500);
    int state = 1;
    RefPtr<TileMapView> view(TileMapView::create(&map, [&] { return state; }));
    ASSERT_EQ(view->getTiles().size(), 1024u);
    EXPECT_EQ(view->getChildrenCount(), 1026u); // and the two background pieces

    // Tile (i, j) sits at the projection of (64 (i - 1), 0, 64 (j - 2)) plus (0, 64).
    TileView* t = view->getTiles()[4 * 32 + 3];
    EXPECT_EQ(t->getTag(), t->getTile()->index());
    EXPECT_EQ(t->getPosition(), (Vec2{64.0f * 2 - 64.0f * 2, 32.0f * (2 + 2) + 64}));
    EXPECT_EQ(view->getMaxCorner().x, 2048);
    EXPECT_EQ(view->getMinCorner().x, -1920);
    EXPECT_EQ(view->getMaxCorner().y, 1952);
    EXPECT_EQ(view->getMinCorner().y, -32);

    // A state change re-skins: editing dims all but roads and taxiways to 70.
    state = 4;
    bb::EventDispatcher::getInstance()->notify(EVENT_AIRPORT_STATE_CHANGED);
    bb::EventDispatcher::getInstance()->update(0);
    EXPECT_EQ(view->getTiles()[4 * 32 + 3]->getOpacity(), 255);
    EXPECT_EQ(view->getTiles()[6 * 32 + 5]->getOpacity(), 255);
    EXPECT_EQ(view->getTiles()[0]->getOpacity(), 70);

    // A map change switches pictures; back in normal play everything is opaque again.
    state = 1;
    map.setTileOfColAndRowWitType(4, 4, 400);
    bb::EventDispatcher::getInstance()->notify(EVENT_MAP_CHANGED);
    bb::EventDispatcher::getInstance()->update(0);
    EXPECT_EQ(view->getTiles()[4 * 32 + 3]->getSpriteFrameName(), "roads_set1/e_dl.png");
    EXPECT_EQ(view->getTiles()[0]->getOpacity(), 255);

    // Destroyed, it stops listening.
    view.reset();
    bb::EventDispatcher::getInstance()->notify(EVENT_MAP_CHANGED);
    bb::EventDispatcher::getInstance()->update(0);
    bb::EventDispatcher::getInstance()->cleanUpEvents();
}
