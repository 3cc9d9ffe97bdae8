// FriendView: a player row of the friends tab, the requests tab and the search results: the
// user name and the score; "viewButton" visits the player's airport. A friend request offers
// "decline" ("btn1") and "acceptRequest" ("btn2"); otherwise "btn1" is hidden and "btn2"
// follows the own player's standing to the player (hidden for a friend, dimmed
// "friendRequested" when asked, an offer of friendship else). The own player's row shows
// neither "viewButton" nor "btn2".
#pragma once

#include "persistence/Player.h"
#include "ui/social/ChatRow.h"

#include <string>

class FriendView : public ChatRow {
public:
    // `standing`: how the own player stands to the player; `isRequest` with the request's id
    // for a request addressed to the own player.
    static FriendView* create(ChatView& chat, const Player& player, Standing standing,
                              bool isRequest = false, const std::string& requestId = {});

    const Player& getPlayer() const { return player; }
    bool isRequest() const { return request; }

private:
    FriendView(ChatView& chat, const Player& player, Standing standing, bool isRequest,
               const std::string& requestId);
    // Accepted or declined: both answers go at once.
    void answer(ChatView& chat, bool accept);

    Player player;
    bool request = false;
    std::string requestId;
};
