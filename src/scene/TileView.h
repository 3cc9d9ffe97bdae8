// One tile's sprite, and the rules that pick its picture from the tile's type and its
// neighbours' types so that roads, taxiways and grass borders join up by themselves.
//
// Neighbours of the tile at (c, r), named after where they appear on screen: tr (c+1, r),
// dl (c-1, r), tl (c, r+1), dr (c, r-1), and the corners t (c+1, r+1), r (c+1, r-1),
// l (c-1, r+1), d (c-1, r-1).
#pragma once

#include "scene/GameSprite.h"

class CTile;
namespace bb {
class Map;
}

class TileView : public GameSprite {
public:
    // The sprite of one tile (its tag is the tile's index); neither tile nor map is owned.
    static TileView* create(CTile* tile, bb::Map* map);

    CTile* getTile() const { return tile; }
    // The sprite-frame name for a tile of this view's map.
    std::string getTextureNameForTile(CTile* tile) const;
    // The picture the tile shows: the named one, or the piece that stands for it there (a
    // variant picked by the tile's position, a level crossing, a bordered strip end, a pond's
    // banks; see TilePieces.h). The names above stay the rules' own.
    std::string getPieceForTile(CTile* tile) const;
    // The base picture of a grass-family type (grass, rocks, trees, rivers).
    static std::string getGrassIcon(int type);

private:
    TileView(CTile* tile, bb::Map* map) : tile(tile), map(map) {}
    std::string roadPiece(CTile* tile, const std::string& folder, bool isRoad) const;
    std::string grassPiece(CTile* tile) const;

    CTile* tile;  // not owned
    bb::Map* map; // not owned
};
