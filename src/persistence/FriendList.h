// FriendList: the copy of the player's own friend list that the settings keep, so that screens
// can tell at once whether another player is already a friend or already asked. The list is
// filled by the web service's friends request; the web client installs that request at start-up
// (setRequest), so that the settings, below the web client, never call it by name.
#pragma once

#include "persistence/Player.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Friend {
    Player player;          // user, userid and score of the other player
    bool confirmed = false; // an established friend; false: the own open request to them
};

// A reply may arrive after its list is gone, or after a newer update was started: it reaches
// the list through a weak pointer, and only the newest update's reply is kept, so two updates in
// a row never list a friend twice. A copy is a separate list.
class FriendList {
public:
    // Asks the service for a player's friends; the callback runs once, later, with the list.
    using Request =
        std::function<void(Player player, std::function<void(std::vector<Friend>)> callback)>;

    // The request every update sends (Friends::getFriends in the programs); empty: updates only
    // empty the list and log that no request is installed.
    static void setRequest(Request request);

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
