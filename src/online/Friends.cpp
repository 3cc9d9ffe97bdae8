// Friendship requests and their replies. Every request that acts for a player carries that
// player's session token; the search is open to anyone.
#include "online/Friends.h"

#include "online/Network.h"
#include "online/Requests.h"
#include "persistence/Json.h"
#include "persistence/Settings.h"
#include "persistence/TextNumbers.h"

#include <utility>

namespace {

// The players of one array of a friends or search reply.
std::vector<Player> readPlayers(const Json& json, const std::string& group) {
    // The array name picks which list of the reply is read, so one reader serves the friends
    // reply's two arrays and the search reply. Ids stay text and only the score becomes a number.
    // An array with no entries gives an empty vector.
    std::vector<Player> players;
    int count = json.getCount(group);
    for (int i = 0; i < count; ++i) {
        Player player;
        player.user = json.get(group, "friend_username", i);
        player.userid = json.get(group, "friend_id", i);
        player.score = textToInt(json.get(group, "score", i));
        players.push_back(std::move(player));
    }
    return players;
}

// The friends reply: the confirmed friends, then the own open requests.
std::vector<Friend> readFriends(const Json& json) {
    // The array an entry came from decides its `confirmed` flag; nothing in the entry itself says
    // so. Putting friends before requests fixes the order that entries() later shows.
    std::vector<Friend> list;
    // The vector returned by readPlayers lives until the loop ends, so its players can be moved
    // out instead of copied.
    for (Player& p : readPlayers(json, "friends")) {
        list.push_back({std::move(p), true});
    }
    for (Player& p : readPlayers(json, "requests")) {
        list.push_back({std::move(p), false});
    }
    return list;
}

// The search reply uses the same array name and field names as confirmed friends, so the same
// reader fits. The result is plain players, as a search says nothing about friendship.
std::vector<Player> readFound(const Json& json) {
    return readPlayers(json, "friends");
}

// The field names here carry a "requester_" prefix, so readPlayers cannot be used. The request_id
// kept beside the player is what acceptFriend and declineFriend need later.
std::vector<FriendRequest> readRequests(const Json& json) {
    std::vector<FriendRequest> list;
    int count = json.getCount("requesters");
    for (int i = 0; i < count; ++i) {
        FriendRequest request;
        request.request_id = json.get("requesters", "request_id", i);
        request.requester.user = json.get("requesters", "requester_username", i);
        request.requester.userid = json.get("requesters", "requester_id", i);
        request.requester.score = textToInt(json.get("requesters", "score", i));
        list.push_back(std::move(request));
    }
    return list;
}

// Accepting and declining differ only in path and log line. The player is read from the settings
// when the call is made, so the answer goes out for whoever is the settings' player at that
// moment, not for a player passed in.
void answer(const char* path, const char* logLine, std::string requestId, Friends::Done done) {
    Network::post(
        Network::urlFor(path),
        Requests::withToken({{"request_id", std::move(requestId)}}, Settings::getInstance().player),
        Requests::reportOutcome(logLine, "no friends ", std::move(done)));
}

} // namespace

// The query is built for the given player, who need not be the settings' player; readFriends then
// turns the reply into records for the callback.
void Friends::getFriends(Player player, std::function<void(std::vector<Friend>)> callback) {
    Network::get(Network::urlFor(Endpoint::FRIENDS_LIST),
                 Requests::withToken({{"user_id", player.userid}}, player),
                 Requests::listReply("no friends ", readFriends, std::move(callback)));
}

// The text goes into the query string, where Network::encodeValue escapes it, so spaces or '&' in
// a search cannot split the field: "a&b" is sent as a%26b.
void Friends::searchNewFriends(std::string text,
                               std::function<void(std::vector<Player>)> callback) {
    Network::get(Network::urlFor(Endpoint::FRIENDS_SEARCH), {{"username", std::move(text)}},
                 Requests::listReply("no friends ", readFound, std::move(callback)));
}

void Friends::getFriendsRequest(Player player,
                                std::function<void(std::vector<FriendRequest>)> callback) {
    Network::get(Network::urlFor(Endpoint::FRIENDS_REQUESTS),
                 Requests::withToken({{"user_id", player.userid}}, player),
                 Requests::listReply("no msgs ", readRequests, std::move(callback)));
}

// The asking player is requester_id and the asked one friend_id; swapping them would turn the
// request round.
void Friends::requestFriend(Player player, std::string friendId, Done done) {
    Network::post(
        Network::urlFor(Endpoint::FRIENDS_REQUEST),
        Requests::withToken({{"requester_id", player.userid}, {"friend_id", std::move(friendId)}},
                            player),
        Requests::reportOutcome("friend requested", "no file of that user on server",
                                std::move(done)));
}

void Friends::acceptFriend(std::string requestId, Done done) {
    answer(Endpoint::FRIENDS_ACCEPT, "friendship acceped", std::move(requestId), std::move(done));
}

void Friends::declineFriend(std::string requestId, Done done) {
    answer(Endpoint::FRIENDS_DECLINE, "friendship acceped", std::move(requestId), std::move(done));
}
