// MapGeometry: where things on the airport's map stand, in world units and on the map layer.
// World: a tile is TILE_SIZE units wide in x and z; tile (col, row) covers x from col ×
// TILE_SIZE and z from row × TILE_SIZE, y is height. Map layer: the screen space of the map,
// the world projected by bb::IsoUtl. The controller reads touches, the autopilot places its
// finger and the views place their pictures through these functions, so all three agree on
// every point: a touch at a tile's or an object's drawn place selects that tile or object.
#pragma once

#include "core/Point.h"
#include "core/Vector3.h"

// A tile as a (column, row) pair: either an offset from a building's origin tile or a tile.
struct ColRow {
    int col = 0; // column, or column offset
    int row = 0; // row, or row offset
};

namespace MapGeometry {

constexpr float TILE_SIZE = 64;            // world units along each side of a tile
constexpr float HALF_TILE = TILE_SIZE / 2; // world units from a tile's side to its middle
constexpr int MAP_TILES = 32;              // tiles along each side of the airport's map
// Map-layer units a bundle (collectable) is drawn above the anchor of its ground point.
constexpr float BUNDLE_LIFT = 54;
// Weights of the depth (x + z) × DEPTH_GROUND − y × DEPTH_HEIGHT that orders the drawing.
constexpr float DEPTH_GROUND = 0.866f;
constexpr float DEPTH_HEIGHT = 0.707f;

// World point of a tile's corner (its smallest x and z) on the ground.
Vector3 tileCorner(int col, int row);
// World centre, on the ground, of a colSpan × rowSpan footprint whose corner is at `corner`.
Vector3 footprintCentre(const Vector3& corner, int colSpan, int rowSpan);

// Map-layer point at the middle of a tile: its picture is centred there and a touch there
// selects it.
bb::CPoint2D tileToScreen(int col, int row);
// Isometric point a tile's picture is projected from; tileToScreen lifts it by one tile.
bb::CPoint3D tileDrawPoint(int col, int row);
// Tile under a map-layer point, each index truncated toward zero; may lie off the map.
ColRow screenToTile(float x, float y);

// Map-layer anchor of an object's view from the object's projected position: one tile right
// and half a tile down. For an object on the ground it equals groundToScreen(pos).
bb::CPoint2D objectAnchor(const bb::CPoint2D& projected);
// Map-layer anchor of an object standing at pos, height ignored: a touch there hits it.
bb::CPoint2D groundToScreen(const Vector3& pos);
// Ground point of an object anchored at a map-layer point: the inverse of groundToScreen.
Vector3 screenToGround(float x, float y);
// Map-layer point at which a bundle standing at pos is drawn: BUNDLE_LIFT above its anchor.
bb::CPoint2D bundleToScreen(const Vector3& pos);
// Ground point of a bundle drawn at a map-layer point: the inverse of bundleToScreen.
Vector3 screenToBundle(float x, float y);

// Draw order of a world position: its depth negated and truncated, so that points further
// back (larger x + z) draw first and higher points draw later.
int drawOrder(float x, float y, float z);

} // namespace MapGeometry
