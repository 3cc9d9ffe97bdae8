// Map geometry: the conversions between tiles, world points and map-layer points that the
// controller, the autopilot and the views share.
#include "map/MapGeometry.h"

#include "core/IsoUtl.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

bool operator==(const ColRow& a, const ColRow& b) {
    return a.col == b.col && a.row == b.row;
}

} // namespace

TEST(MapGeometry, TilesSitAtKnownPointsOfTheMapLayer) {
    struct Case {
        int col, row;
        float x, y; // the tile's middle on the map layer
    };
    const Case cases[] = {
        {0, 0, 64, -32},     {1, 1, 64, 32},     {3, 1, 192, 96},
        {0, 31, -1920, 960}, {31, 0, 2048, 960}, {31, 31, 64, 1952},
    };
    for (const Case& c : cases) {
        const bb::CPoint2D p = MapGeometry::tileToScreen(c.col, c.row);
        EXPECT_EQ(p.x, c.x) << c.col << "," << c.row;
        EXPECT_EQ(p.y, c.y) << c.col << "," << c.row;
        // The picture is projected from its draw point and lifted by one tile.
        bb::CPoint2D projected;
        bb::IsoUtl::isoToScreen(MapGeometry::tileDrawPoint(c.col, c.row), projected);
        EXPECT_EQ(projected.x, c.x);
        EXPECT_EQ(projected.y + MapGeometry::TILE_SIZE, c.y);
    }
}

TEST(MapGeometry, ScreenToTileReadsTheTileWhosePictureHoldsThePoint) {
    // A tile's picture is a diamond two tiles wide and one tile high around its middle.
    const float halfWidth = MapGeometry::TILE_SIZE;
    const float halfHeight = MapGeometry::HALF_TILE;
    for (int row = 1; row < MapGeometry::MAP_TILES; ++row) {
        for (int col = 1; col < MapGeometry::MAP_TILES; ++col) {
            const bb::CPoint2D middle = MapGeometry::tileToScreen(col, row);
            EXPECT_TRUE(MapGeometry::screenToTile(middle.x, middle.y) == (ColRow{col, row}));
            // Just inside each corner of the diamond.
            const float in = 0.95f;
            for (const auto& [dx, dy] : {std::pair{in * halfWidth, 0.0f},
                                         {-in * halfWidth, 0.0f},
                                         {0.0f, in * halfHeight},
                                         {0.0f, -in * halfHeight}}) {
                const ColRow t = MapGeometry::screenToTile(middle.x + dx, middle.y + dy);
                EXPECT_TRUE(t == (ColRow{col, row})) << col << "," << row << " " << dx << "," << dy;
            }
        }
    }
    // Just past each corner lies the neighbour named after that corner on the screen.
    struct Case {
        float dx, dy;
        int dcol, drow;
    };
    const Case neighbours[] = {
        {0, 34, 1, 1},    // top corner
        {66, 0, 1, -1},   // right corner
        {0, -34, -1, -1}, // bottom corner
        {-66, 0, -1, 1},  // left corner
    };
    for (const Case& n : neighbours) {
        const bb::CPoint2D middle = MapGeometry::tileToScreen(10, 12);
        EXPECT_TRUE(MapGeometry::screenToTile(middle.x + n.dx, middle.y + n.dy) ==
                    (ColRow{10 + n.dcol, 12 + n.drow}))
            << n.dx << "," << n.dy;
    }
}

TEST(MapGeometry, ScreenPointsRoundTripThroughTheirTile) {
    // Any point of the map reads as a tile whose middle lies within that tile's diamond of it.
    for (float y = 40; y < 1900; y += 13.7f) {
        for (float x = -1800; x < 1900; x += 17.3f) {
            const ColRow t = MapGeometry::screenToTile(x, y);
            if (t.col < 1 || t.row < 1 || t.col >= MapGeometry::MAP_TILES ||
                t.row >= MapGeometry::MAP_TILES) {
                continue;
            }
            const bb::CPoint2D middle = MapGeometry::tileToScreen(t.col, t.row);
            const float reach = std::fabs(x - middle.x) / MapGeometry::TILE_SIZE +
                                std::fabs(y - middle.y) / MapGeometry::HALF_TILE;
            EXPECT_LE(reach, 1.0001f) << x << "," << y;
        }
    }
}

TEST(MapGeometry, ObjectsAndBundlesAreTouchedWhereTheyAreDrawn) {
    const Vector3 points[] = {{0, 0, 0}, {640, 0, 576}, {1234.5f, 0, 87.25f}, {1984, 0, 1984}};
    for (const Vector3& pos : points) {
        const bb::CPoint2D anchor = MapGeometry::groundToScreen(pos);
        const Vector3 ground = MapGeometry::screenToGround(anchor.x, anchor.y);
        EXPECT_NEAR(ground.x, pos.x, 1e-3f);
        EXPECT_EQ(ground.y, 0);
        EXPECT_NEAR(ground.z, pos.z, 1e-3f);

        // A view anchors its picture at the same point from the projected position.
        bb::CPoint2D projected;
        bb::IsoUtl::isoToScreen({pos.x, 0, pos.z}, projected);
        const bb::CPoint2D viewAnchor = MapGeometry::objectAnchor(projected);
        EXPECT_NEAR(viewAnchor.x, anchor.x, 1e-3f);
        EXPECT_NEAR(viewAnchor.y, anchor.y, 1e-3f);

        const bb::CPoint2D bundle = MapGeometry::bundleToScreen(pos);
        EXPECT_EQ(bundle.x, anchor.x);
        EXPECT_EQ(bundle.y, anchor.y + MapGeometry::BUNDLE_LIFT);
        const Vector3 bundleGround = MapGeometry::screenToBundle(bundle.x, bundle.y);
        EXPECT_NEAR(bundleGround.x, pos.x, 1e-3f);
        EXPECT_NEAR(bundleGround.z, pos.z, 1e-3f);
    }
    // An object standing on a tile's corner is anchored in the middle of that tile.
    for (const auto& [col, row] : {std::pair{0, 0}, {5, 9}, {31, 31}}) {
        const bb::CPoint2D anchor = MapGeometry::groundToScreen(MapGeometry::tileCorner(col, row));
        const bb::CPoint2D middle = MapGeometry::tileToScreen(col, row);
        EXPECT_EQ(anchor.x, middle.x);
        EXPECT_EQ(anchor.y, middle.y);
    }
}

TEST(MapGeometry, FootprintCentresAndDrawOrder) {
    const Vector3 centre = MapGeometry::footprintCentre(MapGeometry::tileCorner(2, 3), 3, 2);
    EXPECT_EQ(centre, Vector3(224, 0, 256));

    struct Case {
        Vector3 pos;
        int order;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0},
        {{64, 0, 64}, -110},   // further back draws earlier
        {{0, 100, 0}, 70},     // higher draws later
        {{-64, 0, -128}, 166}, // nearer than the map's corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapGeometry::drawOrder(c.pos.x, c.pos.y, c.pos.z), c.order);
    }
}
