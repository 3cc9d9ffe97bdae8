// The contact sheet: every frame in a grid cell with its name under it.
#pragma once

#include "Draw.h"

#include <string>
#include <vector>

namespace artgen {

bool writeContactSheet(const std::string& file, const std::vector<std::string>& names,
                       const std::vector<const cairo_surface_t*>& pictures, std::string& error,
                       double zoom = 1.0);

} // namespace artgen
