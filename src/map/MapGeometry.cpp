#include "map/MapGeometry.h"

#include "core/IsoUtl.h"

namespace MapGeometry {

Vector3 tileCorner(int col, int row) {
    return {static_cast<float>(col) * TILE_SIZE, 0, static_cast<float>(row) * TILE_SIZE};
}

Vector3 footprintCentre(const Vector3& corner, int colSpan, int rowSpan) {
    return {corner.x + static_cast<float>(colSpan) * TILE_SIZE * 0.5f, 0,
            corner.z + static_cast<float>(rowSpan) * TILE_SIZE * 0.5f};
}

bb::CPoint2D tileToScreen(int col, int row) {
    bb::CPoint2D screen;
    bb::IsoUtl::isoToScreen(tileDrawPoint(col, row), screen);
    screen.y += TILE_SIZE;
    return screen;
}

// One tile back in x and two in z: with the lift of one tile on the screen, the picture's
// middle falls on the point that screenToTile reads as this tile.
bb::CPoint3D tileDrawPoint(int col, int row) {
    return {TILE_SIZE * static_cast<float>(col - 1), 0, TILE_SIZE * static_cast<float>(row - 2)};
}

// The point is lifted by a tile and the tile's edges lie half a tile off the projected grid
// lines, as the pictures are drawn (tileToScreen is the middle of the area read as a tile).
ColRow screenToTile(float x, float y) {
    bb::CPoint3D iso;
    bb::IsoUtl::screenToIso({x, y + TILE_SIZE}, iso);
    return {static_cast<int>((iso.x - HALF_TILE) / TILE_SIZE),
            static_cast<int>((iso.z + HALF_TILE) / TILE_SIZE)};
}

bb::CPoint2D objectAnchor(const bb::CPoint2D& projected) {
    return {projected.x + TILE_SIZE, projected.y - HALF_TILE};
}

// Projecting the point one tile back in z is the same shift as objectAnchor's on the ground.
bb::CPoint2D groundToScreen(const Vector3& pos) {
    bb::CPoint2D screen;
    bb::IsoUtl::isoToScreen({pos.x, 0, pos.z - TILE_SIZE}, screen);
    return screen;
}

Vector3 screenToGround(float x, float y) {
    bb::CPoint3D iso;
    bb::IsoUtl::screenToIso({x, y}, iso);
    return {iso.x, 0, iso.z + TILE_SIZE};
}

bb::CPoint2D bundleToScreen(const Vector3& pos) {
    bb::CPoint2D screen = groundToScreen(pos);
    screen.y += BUNDLE_LIFT;
    return screen;
}

Vector3 screenToBundle(float x, float y) {
    return screenToGround(x, y - BUNDLE_LIFT);
}

int drawOrder(float x, float y, float z) {
    return static_cast<int>(-((x + z) * DEPTH_GROUND - y * DEPTH_HEIGHT));
}

} // namespace MapGeometry
