// The catalogue singleton and its lookup by id.
#include "content/Config.h"

#include "persistence/FileIO.h"
#include "persistence/TextNumbers.h"

Json& Config::getInstance() {
    // The function-local static parses the file on the first call alone, and every later call
    // returns the same object by reference.
    static Json catalogue(FileIO::readStringFromInternalFile("res_core/brevanta_config.json"));
    return catalogue;
}

std::string Config::getBuildingAttributeWithId(const std::string& attribute,
                                               const std::string& group, int id) {
    return getBuildingAttributeWithId(getInstance(), attribute, group, id);
}

std::string Config::getBuildingAttributeWithId(const Json& catalogue, const std::string& attribute,
                                               const std::string& group, int id) {
    const int index = getEntryIndexWithId(catalogue, group, id);
    // The not-found position -1 is turned into empty text here, so it never reaches the document
    // as an index.
    return index < 0 ? std::string() : catalogue.get(group, attribute, index);
}

int Config::getEntryIndexWithId(const Json& catalogue, const std::string& group, int id) {
    const int count = catalogue.getCount(group);
    for (int index = 0; index < count; ++index) {
        // Ids are compared as numbers, not text, and the scan stops at the first match, so a later
        // duplicate id is never reached.
        if (textToInt(catalogue.get(group, "id", index)) == id) {
            return index;
        }
    }
    return -1;
}
