/*
 * Picks the picture of one map tile in two stages. getTextureNameForTile turns the tile's type
 * into a base name, passing roads and taxiways to roadPiece and grass types to grassPiece, which
 * read the neighbours through the map. getPieceForTile then keeps that name or swaps it for a
 * variant, a level crossing, a strip end or a pond shape. create runs both stages once, when the
 * view is made.
 */
#include "scene/TileView.h"

#include "map/CTile.h"
#include "map/Map.h"
#include "scene/TilePieces.h"

namespace {

// Which neighbours a road or taxiway tile connects to, as a 4-bit index tr dl tl dr.
const char* const ROAD_PIECES[16] = {
    "x.png",        // none
    "e_tl.png",     // dr
    "e_dr.png",     // tl
    "tl_dr.png",    // tl dr
    "e_tr.png",     // dl
    "dl_dr.png",    // dl dr
    "tl_dl.png",    // dl tl
    "tl_dl_dr.png", // dl tl dr
    "e_dl.png",     // tr
    "tr_dr.png",    // tr dr
    "tl_tr.png",    // tr tl
    "tl_tr_dr.png", // tr tl dr
    "dl_tr.png",    // tr dl
    "dl_tr_dr.png", // tr dl dr
    "tl_dl_tr.png", // tr dl tl
    "x.png",        // all four
};

constexpr const char* GRASS_FOLDER = "grass_set2/";

// The same range that getGrassIcon gives river pictures; 818 lies just outside it and gets plain
// grass there.
bool isRiver(int type) {
    return type >= 819 && type <= 825;
}

} // namespace

TileView* TileView::create(CTile* tile, bb::Map* map) {
    auto* view = new TileView(tile, map);
    view->setTag(tile->index());
    view->setFrame(view->getPieceForTile(tile));
    return view;
}

std::string TileView::getPieceForTile(CTile* t) const {
    // The name is resolved before the null check, so a null tile gets bare ground and its position
    // is not read.
    std::string name = getTextureNameForTile(t);
    if (!t) {
        return name;
    }
    int c = t->getCol(), r = t->getRow();
    auto typeAt = [&](int dc, int dr) {
        // A neighbour off the map reads as -1, which is no river type and fails the >= 0 test in
        // `open`, so the map edge counts as neither water nor open ground.
        CTile* n = map->getTile(c + dc, r + dr);
        return n ? n->getTileType() : -1;
    };
    // A name found in this list returns at once, so the rules further down do not apply to it. The
    // variant depends on column and row alone.
    for (const char* varied : tile_pieces::VARIED) {
        if (name == varied) {
            return tile_pieces::variantName(name, tile_pieces::variantAt(c, r));
        }
    }
    // Both the tr and the dl neighbour must be untouchable tiles; one side is not enough to make a
    // crossing.
    if (name == tile_pieces::CROSSED_ROAD && typeAt(1, 0) == TILE_UNTOUCHABLE &&
        typeAt(-1, 0) == TILE_UNTOUCHABLE) {
        return tile_pieces::LEVEL_CROSSING;
    }
    for (const char* strip : tile_pieces::STRIP_PIECES) {
        // The grass rule gives these as the end of a strip only when a direct neighbour on
        // the map is not grass; with grass all round they are the grass variant tiles' own
        // pictures.
        auto open = [&](int dc, int dr) {
            return typeAt(dc, dr) >= 0 && !IS_GRASS(typeAt(dc, dr));
        };
        if (name == strip && (open(1, 0) || open(-1, 0) || open(0, 1) || open(0, -1))) {
            return tile_pieces::stripEndName(name);
        }
    }
    if (name == tile_pieces::POND) {
        // The bits have the same order as in roadPiece: tr 8, dl 4, tl 2, dr 1. Rivers at tr and
        // tl give 8 + 2 = 10.
        int water = (isRiver(typeAt(1, 0)) ? 8 : 0) | (isRiver(typeAt(-1, 0)) ? 4 : 0) |
                    (isRiver(typeAt(0, 1)) ? 2 : 0) | (isRiver(typeAt(0, -1)) ? 1 : 0);
        return tile_pieces::pondName(water);
    }
    return name;
}

std::string TileView::getTextureNameForTile(CTile* t) const {
    if (!t) {
        return "ground_set1/ground.png";
    }
    int type = t->getTileType();
    if (type == TILE_BARE_GROUND) {
        return "ground_set1/ground.png";
    }
    if (type == TILE_ROAD) {
        return roadPiece(t, "roads_set1/", true);
    }
    if (type == TILE_TAXIWAY || type == TILE_INNER_GATE) {
        return roadPiece(t, "taxiway/", false);
    }
    if (IS_GRASS(type)) {
        return grassPiece(t);
    }
    if (type == TILE_UNTOUCHABLE) {
        return "railway/rail.png";
    }
    // Types that no rule above claims look like bare ground.
    return "ground_set1/ground.png";
}

std::string TileView::roadPiece(CTile* t, const std::string& folder, bool isRoad) const {
    int c = t->getCol(), r = t->getRow();
    // Road tiles in this row are drawn as a straight tl-dr piece whatever lies around them;
    // taxiways in the same row still follow their neighbours.
    if (isRoad && r == 28) {
        return folder + "tl_dr.png";
    }
    CTile* tr = map->getTile(c + 1, r);
    CTile* dl = map->getTile(c - 1, r);
    CTile* tl = map->getTile(c, r + 1);
    CTile* dr = map->getTile(c, r - 1);
    // On the map's outer ring the full crossing is used. The return also protects `joins`, which
    // dereferences its argument.
    if (!tr || !dl || !tl || !dr) {
        return folder + "x.png";
    }
    // Roads and taxiways join each other. An inner gate neighbour counts only when t itself
    // answers isGate(), so a tile that does not is drawn without a link on that side.
    auto joins = [&](CTile* n) {
        int type = n->getTileType();
        return type == TILE_ROAD || type == TILE_TAXIWAY ||
               (type == TILE_INNER_GATE && t->isGate());
    };
    // Joins at tr and dl give 8 + 4 = 12, "dl_tr.png". A single join at dr gives 1, "e_tl.png": an
    // end piece is named after the side opposite its one neighbour.
    int index =
        (joins(tr) ? 8 : 0) | (joins(dl) ? 4 : 0) | (joins(tl) ? 2 : 0) | (joins(dr) ? 1 : 0);
    return folder + ROAD_PIECES[index];
}

std::string TileView::grassPiece(CTile* t) const {
    int type = t->getTileType();
    // The type's own icon is the starting value, so a rock or tree picture survives only where no
    // border piece replaces it. Rivers keep theirs regardless of neighbours.
    std::string result = getGrassIcon(type);
    if (isRiver(type)) {
        return result;
    }
    int c = t->getCol(), r = t->getRow();
    CTile* tr = map->getTile(c + 1, r);
    CTile* dl = map->getTile(c - 1, r);
    CTile* tl = map->getTile(c, r + 1);
    CTile* dr = map->getTile(c, r - 1);
    auto grass = [](CTile* n) { return n && IS_GRASS(n->getTileType()); };
    // On the outer ring a neighbour outside the map is neither grass nor "not grass".
    auto notGrass = [](CTile* n) { return n && !IS_GRASS(n->getTileType()); };
    std::string g = GRASS_FOLDER;

    // Outer ring: later assignments overwrite earlier ones, so the order of the tests is their
    // priority. With dl off the map, tl grass, and tr and dr not grass, the result goes from
    // grass_dl to grass_tr and ends as grass_crr.
    if (!tr || !dl || !tl || !dr) {
        CTile* cornerT = map->getTile(c + 1, r + 1);
        CTile* cornerR = map->getTile(c + 1, r - 1);
        CTile* cornerL = map->getTile(c - 1, r + 1);
        CTile* cornerD = map->getTile(c - 1, r - 1);
        if (notGrass(tr)) {
            result = g + "grass_dl.png";
        }
        if (notGrass(dl)) {
            result = g + "grass_dr.png";
        }
        if (notGrass(dr)) {
            result = g + "grass_tr.png";
        }
        if (!dr && !tl) {
            return result;
        }
        if (notGrass(tl)) {
            result = g + "grass_tl.png";
        }
        if (tr && dr) {
            // Both direct neighbours are grass but the tile diagonally between them is not, so
            // only that corner is cut. A corner off the map leaves the result alone.
            if (grass(tr) && grass(dr) && notGrass(cornerR)) {
                result = g + "grass_cr.png";
            }
            if (!grass(tr) && !grass(dr)) {
                result = g + "grass_crr.png";
            }
        }
        if (tl) {
            if (dl) {
                if (grass(tl) && grass(dl) && notGrass(cornerL)) {
                    result = g + "grass_cl.png";
                }
                if (!grass(tl) && !grass(dl)) {
                    result = g + "grass_cll.png";
                }
            }
            if (tr) {
                if (grass(tl) && grass(tr) && notGrass(cornerT)) {
                    result = g + "grass_ct.png";
                }
                if (!grass(tl) && !grass(tr)) {
                    result = g + "grass_ctt.png";
                }
            }
            // Past this point dr is present: if tl was missing as well, the earlier return has
            // already fired. The dl block below depends on that, because !grass(dr) would also be
            // true for a tile off the map.
            if (!dr) {
                return result;
            }
        }
        if (dl) {
            if (grass(dl) && grass(dr) && notGrass(cornerD)) {
                result = g + "grass_cd.png";
            }
            if (!grass(dl) && !grass(dr)) {
                result = g + "grass_cdd.png";
            }
        }
        return result;
    }

    bool gTr = grass(tr), gDl = grass(dl), gTl = grass(tl), gDr = grass(dr);
    // Here all four neighbours exist, so a clear bit means a tile that is not grass. With only dr
    // bare the index is 8 + 4 + 2 = 14, "grass_tr.png".
    int index = (gTr ? 8 : 0) | (gDl ? 4 : 0) | (gTl ? 2 : 0) | (gDr ? 1 : 0);
    switch (index) {
    case 15: {
        // With grass on all four sides the diagonals decide, in the order d, t, l, r. If several
        // are bare the first one wins: bare d and r give grass_cd.
        if (!grass(map->getTile(c - 1, r - 1))) {
            return g + "grass_cd.png";
        }
        if (!grass(map->getTile(c + 1, r + 1))) {
            return g + "grass_ct.png";
        }
        if (!grass(map->getTile(c - 1, r + 1))) {
            return g + "grass_cl.png";
        }
        if (!grass(map->getTile(c + 1, r - 1))) {
            return g + "grass_cr.png";
        }
        return result;
    }
    case 14: // tr dl tl
        return g + "grass_tr.png";
    case 13: // tr dl dr
        return g + "grass_tl.png";
    case 12: // tr dl
        return g + "grass_tl_dr.png";
    case 11: // tr tl dr
        return g + "grass_dr.png";
    case 10: // tr tl
        return g + "grass_cdd.png";
    case 9: // tr dr
        return g + "grass_cll.png";
    case 8: // tr
        return g + "grass_1c.png";
    case 7: // dl tl dr
        return g + "grass_dl.png";
    case 6: // dl tl
        // For this pair and for dl with dr, the corner between the two grass sides is checked too:
        // grass there gives the piece for two open sides, anything else the cut-corner piece.
        return g + (grass(map->getTile(c - 1, r + 1)) ? "grass_crr.png" : "grass_cl.png");
    case 5: // dl dr
        return g + (grass(map->getTile(c - 1, r - 1)) ? "grass_ctt.png" : "grass_cd.png");
    case 4: // dl
        return g + "grass_1a.png";
    case 3: // tl dr
        return g + "grass_tr_dl.png";
    case 2: // tl
        return g + "grass_1d.png";
    case 1: // dr
        return g + "grass_1b.png";
    default: // none
        return g + "grass_tlr_dlr.png";
    }
}

std::string TileView::getGrassIcon(int type) {
    auto numbered = [](const char* stem, int n) { return stem + std::to_string(n) + ".png"; };
    if (type == 700) {
        return "grass_set2/grass.png";
    }
    if (type == 742) {
        return "rock_set/rock_set1.png";
    }
    if (type == 743) {
        return "rock_set/rock_set2.png";
    }
    if (type >= 744 && type <= 749) {
        // 744 gives rock1 and 749 gives rock6.
        return numbered("rock_set/rock", type - 743);
    }
    if (type == 795) {
        return "grass_set2/grass_1a.png";
    }
    if (type == 796 || type == 798) {
        return "grass_set2/grass_1b.png";
    }
    if (type == 797) {
        return "grass_set2/grass_1c.png";
    }
    if (type >= 799 && type <= 805) {
        // 799 to 805 give tree_set1 to tree_set7; the range 812 to 817 below carries the numbering
        // on with tree_set8 to tree_set13.
        return numbered("tree_set/tree_set", type - 798);
    }
    if (type == 806) {
        return "tree_set/tree1.png";
    }
    if (type == 807) {
        return "tree_set/tree2.png";
    }
    if (type == 808) {
        return "tree_set/tree2_c.png";
    }
    if (type == 809) {
        return "tree_set/tree4.png";
    }
    if (type == 810) {
        return "tree_set/tree5.png";
    }
    if (type == 811) {
        return "tree_set/tree6.png";
    }
    if (type >= 812 && type <= 817) {
        return numbered("tree_set/tree_set", type - 804);
    }
    if (type == 819) {
        return "river/river1.png";
    }
    if (type == 820) {
        return "river/river1_a.png";
    }
    if (type >= 821 && type <= 825) {
        // Numbering continues after river1 and river1_a: 821 gives river2 and 825 gives river6.
        return numbered("river/river", type - 819);
    }
    return "grass_set2/grass.png";
}
