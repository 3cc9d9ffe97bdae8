// The catalogue singleton and its lookup by id.
#include "content/Config.h"

#include "persistence/FileIO.h"

#include <cstdlib>

Json& Config::getInstance() {
    static Json catalogue(FileIO::readStringFromInternalFile("res_core/brevanta_config.json"));
    return catalogue;
}

std::string Config::getBuildingAttributeWithId(const std::string& attribute,
                                               const std::string& group, int id) {
    return getBuildingAttributeWithId(getInstance(), attribute, group, id);
}

std::string Config::getBuildingAttributeWithId(const Json& catalogue, const std::string& attribute,
                                               const std::string& group, int id) {
    int count = catalogue.getCount(group);
    for (int index = 0; index < count; ++index) {
        if (std::atoi(catalogue.get(group, "id", index).c_str()) == id) {
            return catalogue.get(group, attribute, index);
        }
    }
    return {};
}
