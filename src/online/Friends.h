// Friends: the friendship requests of the web service (list friends, search players, list the
// requests addressed to the player, ask, accept, decline), and FriendList, the copy of the own
// friend list the settings keep so that screens can tell at once whether another player is
// already a friend or already asked. Every call builds one request and hands plain records to
// its callback; a failed request gives an empty list or false.
#pragma once

#include "online/Player.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Friend {
    Player player;          // user, userid and score of the other player
    bool confirmed = false; // an established friend; false: the own open request to them
};

struct FriendRequest {
    Player requester;       // user, userid and score of the player who asks
    std::string request_id; // the service's id of the request, to accept or decline it
};

class Friends {
public:
    using Done = std::function<void(bool ok)>; // optional: whether the service said 200

    // The player's friends (confirmed), then the player's own open requests (not confirmed).
    static void getFriends(Player player, std::function<void(std::vector<Friend>)> callback);
    // Players whose user name holds the text.
    static void searchNewFriends(std::string text,
                                 std::function<void(std::vector<Player>)> callback);
    // The open requests addressed to the player.
    static void getFriendsRequest(Player player,
                                  std::function<void(std::vector<FriendRequest>)> callback);
    // The player asks the player with that userid for friendship.
    static void requestFriend(Player player, std::string friendId, Done done = {});
    // The settings' player answers a request addressed to them.
    static void acceptFriend(std::string requestId, Done done = {});
    static void declineFriend(std::string requestId, Done done = {});
};

// The own friend list. A reply may arrive after its owner is gone, or after a newer update was
// started: it reaches the list through a weak pointer, and only the newest update's reply is
// kept, so two updates in a row never list a friend twice. A copy is a separate list.
class FriendList {
public:
    FriendList() = default;
    FriendList(const FriendList& other);
    FriendList& operator=(const FriendList& other);

    // Empties the list and asks the service for the player's friends; the reply fills it.
    void update(const Player& player);
    // Whether the list holds that userid with `confirmed` as given.
    bool holds(const std::string& userid, bool confirmed) const;
    const std::vector<Friend>& entries() const { return state->entries; }

private:
    struct State {
        std::vector<Friend> entries; // the reply of the newest update, in reply order
        unsigned update = 0;         // number of the newest update
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};
