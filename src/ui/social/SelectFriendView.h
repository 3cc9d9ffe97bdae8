// SelectFriendView: a row of the friend picker: the player's user name and score, and "btn2"
// titled "select", which hands the player to the picker. "viewButton" and "btn1" are hidden.
#pragma once

#include "persistence/Player.h"
#include "ui/social/ChatRow.h"

#include <functional>

class SelectFriendView : public ChatRow {
public:
    static SelectFriendView* create(const Player& player, std::function<void(Player)> onSelect);

    const Player& getPlayer() const { return player; }

private:
    SelectFriendView(const Player& player, std::function<void(Player)> onSelect);

    Player player;
    std::function<void(Player)> onSelect;
};
