// Config: the game configuration catalogue "res_core/brevanta_config.json", loaded from the
// packaged assets on first use and kept, unchanged, until the process ends. Each member of the
// document is a group (an array of flat entries); entries are read by position through the Json
// (getCount, get) or by their "id" here. Values are text; callers convert them with the atoi and
// strtod rules, so a missing value reads as 0.
#pragma once

#include "persistence/Json.h"

#include <string>

class Config {
public:
    // The parsed catalogue; the first call loads it. A missing or broken file gives an empty
    // document: every lookup is empty and every count 0.
    static Json& getInstance();

    // The value of key `attribute` in the first entry of `group` whose "id" reads (atoi rule) as
    // `id`; empty text when there is no such entry or it lacks the key. Every call rescans.
    static std::string getBuildingAttributeWithId(const std::string& attribute,
                                                  const std::string& group, int id);
    // The same lookup in the given catalogue.
    static std::string getBuildingAttributeWithId(const Json& catalogue,
                                                  const std::string& attribute,
                                                  const std::string& group, int id);
    // The position of that entry in its group, or -1 when there is none.
    static int getEntryIndexWithId(const Json& catalogue, const std::string& group, int id);
};
