// ChatView: the social screen with its four tabs — world chat, friends, friend requests and
// gifts — over "res/chat_layout.csb". Each tab change empties the list and loads the tab's
// content behind the loading marker; the send button posts the typed text on the world chat
// and searches players on the other tabs. The rows' buttons end here: visits, friendship
// offers and answers, and the gifts, whose units move only when the service said yes and are
// saved at once (the service has already moved them).
#pragma once

#include "engine/Scene.h"
#include "online/Friends.h"
#include "online/Gifts.h"
#include "online/Messages.h"
#include "persistence/Player.h"
#include "ui/ScreenLife.h"
#include "ui/social/RowList.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Airport;
class LoadinIconView;
class Settings;

namespace eng {
class Button;
class Label;
class TextField;
} // namespace eng

// How the own player stands to another, as a row shows it.
enum class Standing {
    STRANGER, // friendship can be offered
    FRIEND,   // a confirmed friend
    ASKED,    // the own player's request is open
    SELF,     // the own player
};

class ChatView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/chat_layout.csb";
    static constexpr size_t MAX_MESSAGE = 500; // bytes of a chat message the service takes
    static constexpr int MARKER_Z = 200;       // the covering marker, above the list's

    enum Tab : int {
        TAB_WORLD_CHAT = 1,
        TAB_FRIENDS = 2,
        TAB_REQUESTS = 3,
        TAB_GIFTS = 4,
    };

    // The screen over the airport for the settings' player, opened on `tab`; `save` saves the
    // game (after a gift moved units).
    static ChatView* create(Airport& airport, int tab, Settings& settings,
                            std::function<void()> save);

    // Switches to the tab and reloads it.
    void setMode(int tab);
    int getMode() const { return mode; }
    // Empties the list, titles the screen and the send button for the tab, and loads its
    // content.
    void updateModes();
    // The send button: posts the text on the world chat, or searches players.
    void send();

    // The rows of a reply, in reply order, with "errorMsgLabel" set as the tab says.
    void showMessages(const std::vector<Message>& messages);
    void showFriends(const std::vector<Friend>& friends);
    void showRequests(const std::vector<FriendRequest>& requests);
    void showGifts(const std::vector<Gift>& gifts);
    void showPlayers(const std::vector<Player>& players); // search results

    // --- What the rows' buttons do -----------------------------------------------------------
    const Settings& getSettings() const { return settings; }
    Standing standingOf(const Player& player) const;
    // Downloads the player's save; the scene then opens that airport to look at.
    void visitAirport(const std::string& userid);
    // Asks the player for friendship; on success the banner "FriendRequestSent" and the own
    // friend list reloaded, and the player's other rows show the open request.
    void offerFriendship(const Player& player);
    // Accepts or declines a friend request addressed to the own player.
    void answerFriendRequest(const std::string& requestId, bool accept);
    // A gift (type 1) taken: the airport gets its units when the service agreed.
    void receiveGift(const Gift& gift);
    // A friend's request (type 0) answered with the units asked for; false when the inventory
    // holds too few ("ntenuffgift", nothing sent).
    bool giveGift(const Gift& gift);
    void declineGift(const Gift& gift);

    void close();
    bool isClosed() const { return closed; }

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    RowList& getRowList() { return *rows; }
    eng::Label* getTitle() const { return title; }
    eng::Label* getErrorLabel() const { return errorLabel; }
    eng::TextField* getTextField() const { return textField; }
    eng::Button* getSendButton() const { return sendButton; }
    eng::Button* getTabButton(int tab) const;
    // A request that changes the airport (a gift) or the scene (a visit) is awaited.
    bool isWaiting() const { return cover != nullptr; }

private:
    ChatView(Airport& airport, int tab, Settings& settings, std::function<void()> save);
    void search();
    // After the service's answer to a gift: saved and confirmed when its units moved, the
    // network banner when they did not.
    void reportGiftMoved(bool moved);
    // The covering marker while a reply that changes the airport or the scene is awaited: the
    // screen cannot close under it. The returned function ends it.
    std::function<void()> coverScreen();

    Airport& airport;
    Settings& settings;
    std::function<void()> save;
    int mode = TAB_WORLD_CHAT;
    bool closed = false;
    ScreenLife life; // replies check it
    LoadinIconView* cover = nullptr;
    int covers = 0; // requests awaited under the covering marker

    eng::Node* layout = nullptr; // child
    eng::Label* title = nullptr;
    eng::Label* errorLabel = nullptr;
    eng::TextField* textField = nullptr;
    eng::Button* sendButton = nullptr;
    eng::Button* tabButtons[4] = {}; // chatBtn, friendsBtn, requestBtn, giftsBtn
    std::unique_ptr<RowList> rows;
};
