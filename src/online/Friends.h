// Friends: the friendship requests of the web service (list friends, search players, list the
// requests addressed to the player, ask, accept, decline). getFriends is also the request that
// fills the settings' FriendList (installed with FriendList::setRequest at start-up). Every call
// builds one request and hands plain records to its callback; a failed request gives an empty
// list or false.
#pragma once

#include "persistence/FriendList.h"
#include "persistence/Player.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
