// Files the tests read: any file whole, a file of the source tree, the game's own catalogue and
// the small catalogue of the object fixtures (each parsed once per test program).
#pragma once

#include "persistence/Json.h"

#include <fstream>
#include <iterator>
#include <string>

// The whole file, or "" when it cannot be read.
inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of the source tree, by its path from the tree's top.
inline std::string readSourceFile(const std::string& relative) {
    return readWholeFile(std::string(ORVALIS_SOURCE_DIR) + "/" + relative);
}

// The game's catalogue, as the game ships it.
inline const Json& realCatalogue() {
    static const Json catalogue(readSourceFile("assets/res_core/brevanta_config.json"));
    return catalogue;
}

// The object tests' catalogue: a few prototypes of every kind with round numbers.
inline const Json& fixtureCatalogue() {
    static const Json catalogue(
        readWholeFile(std::string(ORVALIS_FIXTURES_DIR) + "/objects_catalogue.json"));
    return catalogue;
}
