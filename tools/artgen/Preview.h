// A preview scene for looking at the art in place: a map laid out with the tile map's picture
// rules, buildings placed with the catalogue's offsets by the building views' rule, and a
// plane at the first gate of each plane building. Without a level it is a small sample
// airport; with one (a save document such as res_core/gamedata.json) it is that airport.
#pragma once

#include "Catalogue.h"
#include "Draw.h"

#include <map>
#include <string>

namespace artgen {

bool writePreview(const std::string& file, const std::map<std::string, cairo_surface_t*>& frames,
                  const Catalogue& catalogue, const std::string& levelFile, std::string& error);

} // namespace artgen
