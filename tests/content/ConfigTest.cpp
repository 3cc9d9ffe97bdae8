// The catalogue on a small fixture: lookups by id, by position, counts, and catalogues that are
// missing, partial or of the wrong types.
#include "content/Config.h"

#include "persistence/FileIO.h"
#include "persistence/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string catalogueRoot = std::string(ORVALIS_FIXTURES_DIR) + "/catalogue";

std::string fixtureText() {
    FileIO::setSearchPaths({catalogueRoot});
    return FileIO::readStringFromInternalFile("res_core/brevanta_config.json");
}

struct IdCase {
    std::string attribute;
    std::string group;
    int id;
    std::string expected;
};

const std::vector<IdCase> idCases = {
    {"name", "runways", 1, "Grass strip"},
    {"numRows", "runways", 1, "2.9"},
    {"cost", "runways", 3, "2500.75"},    // two entries with id 3: the first wins
    {"cost", "runways", 7, ""},           // no such id
    {"colour", "runways", 1, ""},         // no such key
    {"cost", "runways", 4, ""},           // a numeric "id" reads as empty text, so as 0
    {"name", "runways", 0, "Numeric id"}, // ... and matches id 0, as a missing "id" does
    {"name", "other", 0, "Plane park"},
    {"resourceID", "other", 11, "14"},
    {"fuelCapacity", "airplane", 2, ""}, // numeric value
    {"passengerCapacity", "airplane", 2, "12abc"},
    {"name", "hangars", 1, ""},        // absent group
    {"movingCost", "settings", 0, ""}, // group that is not an array
    {"tip", "tips", 0, "tip1"},        // entries without "id" are entries of id 0
};

TEST(Config, LookupById) {
    Json catalogue(fixtureText());
    for (const IdCase& c : idCases) {
        EXPECT_EQ(Config::getBuildingAttributeWithId(catalogue, c.attribute, c.group, c.id),
                  c.expected)
            << c.attribute << " " << c.group << " " << c.id;
    }
}

TEST(Config, ValuesConvertWithTheAtoiAndStrtodRules) {
    Json catalogue(fixtureText());
    std::string rows = Config::getBuildingAttributeWithId(catalogue, "numRows", "runways", 1);
    EXPECT_EQ(std::atoi(rows.c_str()), 2);
    EXPECT_FLOAT_EQ(std::strtof(catalogue.get("airplane", "accel", 0).c_str(), nullptr), 2.9f);
    EXPECT_EQ(std::atoi(catalogue.get("airplane", "passengerCapacity", 0).c_str()), 12);
    EXPECT_EQ(std::atoi(catalogue.get("airplane", "fuelCapacity", 0).c_str()), 0);
}

TEST(Config, CountsAndPositions) {
    Json catalogue(fixtureText());
    const std::vector<std::pair<std::string, int>> counts = {
        {"runways", 5}, {"airplane", 1}, {"other", 2}, {"tips", 3}, {"settings", 0}, {"truck", 0},
    };
    for (const auto& [group, count] : counts) {
        EXPECT_EQ(catalogue.getCount(group), count) << group;
    }
    EXPECT_EQ(catalogue.get("runways", "name", 2), "Shadowed duplicate");
    EXPECT_EQ(catalogue.get("tips", "tip", 1), "tip2");
    EXPECT_EQ(catalogue.get("tips", "tip", 2), "");
    EXPECT_EQ(catalogue.get("runways", "name", 5), "");
}

TEST(Config, InstanceLoadsTheCatalogueFromTheAssets) {
    FileIO::setSearchPaths({catalogueRoot});
    Json& first = Config::getInstance();
    EXPECT_EQ(&first, &Config::getInstance());
    EXPECT_EQ(first.getCount("runways"), 5);
    for (const IdCase& c : idCases) {
        EXPECT_EQ(Config::getBuildingAttributeWithId(c.attribute, c.group, c.id), c.expected);
    }
}

TEST(Config, MissingCatalogueIsEmpty) {
    Log::setSink([](const std::string&) {});
    FileIO::setSearchPaths({catalogueRoot + "/nowhere"});
    Json catalogue(FileIO::readStringFromInternalFile("res_core/brevanta_config.json"));
    EXPECT_EQ(catalogue.getCount("runways"), 0);
    EXPECT_EQ(Config::getBuildingAttributeWithId(catalogue, "name", "runways", 1), "");
    Log::setSink({});
}

// Every prefix of the catalogue (a file cut off anywhere) reads either as empty or, once only
// trailing text is missing, as the whole catalogue; never as something else.
TEST(Config, PartialCatalogueNeverMisreads) {
    Log::setSink([](const std::string&) {});
    const std::string text = fixtureText();
    for (size_t length = 0; length <= text.size(); ++length) {
        Json catalogue(text.substr(0, length));
        for (const IdCase& c : idCases) {
            std::string value =
                Config::getBuildingAttributeWithId(catalogue, c.attribute, c.group, c.id);
            EXPECT_TRUE(value.empty() || value == c.expected) << length << " " << c.attribute;
        }
        int count = catalogue.getCount("runways");
        EXPECT_TRUE(count == 0 || count == 5) << length;
    }
    Log::setSink({});
}

} // namespace
