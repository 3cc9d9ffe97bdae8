// The leaderboard requests and their replies, and the rank alert.
#include "online/Leaderboard.h"

#include "core/String.h"
#include "online/Network.h"
#include "online/Requests.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "persistence/TextNumbers.h"
#include "progression/Language.h"

#include <utility>

namespace {

// The user name and id fields are called "username" and "id" here, unlike in the friends reply, so
// this reply needs its own reader. It also fills the region, and the order of the reply is kept.
std::vector<Player> readLeaders(const Json& json) {
    std::vector<Player> leaders;
    int count = json.getCount("leaders");
    for (int i = 0; i < count; ++i) {
        Player leader;
        leader.user = json.get("leaders", "username", i);
        leader.score = textToInt(json.get("leaders", "score", i));
        leader.userid = json.get("leaders", "id", i);
        leader.region = textToInt(json.get("leaders", "region", i));
        leaders.push_back(std::move(leader));
    }
    return leaders;
}

} // namespace

// The region is the argument, not the one stored in the settings' player. Holding the player by
// reference is enough, because the fields are copied into the request before this returns and the
// reply does not use it.
void Leaderboard::postScore(int score, int region, Done done) {
    const Player& player = Settings::getInstance().player;
    Network::post(
        Network::urlFor(Endpoint::LEADERBOARD_SAVE),
        Requests::withToken({{"user_id", player.userid},
                             {"score", std::to_string(score)},
                             {"region", std::to_string(region)}},
                            player),
        Requests::reportOutcome(nullptr, "no file of that user on server", std::move(done)));
}

// Sends the user id without a session token, since this only reads. Region 0 asks for the world
// list.
void Leaderboard::getLeaders(int region, std::function<void(std::vector<Player>)> callback) {
    Network::get(
        Network::urlFor(Endpoint::LEADERBOARD_LOAD),
        {{"user_id", Settings::getInstance().player.userid}, {"region", std::to_string(region)}},
        Requests::listReply("no file of that user on server", readLeaders, std::move(callback)));
}

// Region "0" makes this the world rank. A reply leads to one of the two callbacks, not both, and
// both are moved into the handler because it runs after this call has returned.
void Leaderboard::getRank(std::function<void(long rank)> callback, std::function<void()> noRank) {
    Network::get(
        Network::urlFor(Endpoint::LEADERBOARD_RANK),
        {{"user_id", Settings::getInstance().player.userid}, {"region", "0"}},
        [callback = std::move(callback), noRank = std::move(noRank)](int status, std::string body) {
            // Any status but 200, including 0 for no HTTP reply, skips the parsing and falls
            // through to noRank below.
            if (status != 200) {
                Log::write("no friends ");
            } else {
                // A rank that is not a positive number names no rank.
                Json json(body);
                long rank = Requests::toLong(json.get("leaders", "rank", 0));
                if (rank > 0) {
                    if (callback) {
                        callback(rank);
                    }
                    // Leaves even when `callback` is empty, so noRank does not run once a valid
                    // rank was named.
                    return;
                }
            }
            if (noRank) {
                noRank();
            }
        });
}

// A smaller number is a better rank: going from 12 to 9 picks "rankUp" and puts 9 in place of "%",
// while 9 to 12 picks "rankDown" with 12.
RankNews Leaderboard::rankNews(long lastKnown, long newRank, Language& language) {
    RankNews news;
    // With 0 as last known rank there is nothing to compare, and without this test any first rank
    // would count as a fall. Title and text stay empty whenever `show` is false.
    if (lastKnown == 0 || newRank == lastKnown) {
        return news;
    }
    news.show = true;
    news.title = language.getStringForKey("globalRankin");
    news.text = bb::String::replaceFromStringOccurenceOf(
        language.getStringForKey(newRank < lastKnown ? "rankUp" : "rankDown"), "%",
        bb::String::toString(newRank));
    return news;
}
