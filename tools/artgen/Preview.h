// A preview scene for looking at the art in place: a small map laid out with the tile map's
// picture rules, with buildings, airplanes and vehicles standing on it.
#pragma once

#include "Draw.h"

#include <map>
#include <string>

namespace artgen {

bool writePreview(const std::string& file, const std::map<std::string, cairo_surface_t*>& frames,
                  std::string& error);

} // namespace artgen
