// Leaderboard: the player's score posted to the web service, the leaders of a region (0 is the
// world), the player's world rank and what a new rank means to the player. Requests act for the
// settings' player. Keeps no state between calls.
#pragma once

#include "persistence/Player.h"

#include <functional>
#include <string>
#include <vector>

class Language;

// Leaderboard regions; the first start offers 1 to 5, the leaderboard screen 0 as well.
enum LEADERBOARD_REGIONS {
    REGION_WORLD = 0,
    REGION_EUROPE = 1,
    REGION_AMERICA = 2,
    REGION_AUSTRALIA = 3,
    REGION_ASIA = 4,
    REGION_AFRICA = 5,
};

// The alert a new world rank calls for.
struct RankNews {
    bool show = false; // false: the rank is the first one known, or did not move
    std::string title; // translation of "globalRankin"
    std::string text;  // translation of "rankUp" or "rankDown", "%" replaced by the new rank
};

class Leaderboard {
public:
    using Done = std::function<void(bool ok)>; // optional: whether the service said 200

    // Posts the settings' player's score in the region.
    static void postScore(int score, int region, Done done = {});
    // The leaders of the region in reply order; an empty list when the request fails.
    static void getLeaders(int region, std::function<void(std::vector<Player>)> callback);
    // The settings' player's world rank. `callback` runs only when the service names one;
    // `noRank`, when given, runs otherwise (failed request, or no rank in the reply).
    static void getRank(std::function<void(long rank)> callback, std::function<void()> noRank = {});

    // What a new rank means, given the airport's last known rank (0: none yet). The caller then
    // stores the new rank as the last known one, whatever the news.
    static RankNews rankNews(long lastKnown, long newRank, Language& language);
};
