// SelectFriendsView: the friend picker over the chat layout. It opens on the own friend list
// (every entry, established or asked); "sendBtn" lists the players found for the typed text.
// Choosing a row hands its player to the callback and closes the picker.
#pragma once

#include "engine/Scene.h"
#include "persistence/FriendList.h"
#include "persistence/Player.h"
#include "ui/ScreenLife.h"
#include "ui/social/RowList.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Airport;
class Settings;

namespace eng {
class Button;
class Label;
class ScrollView;
class TextField;
} // namespace eng

class SelectFriendsView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/chat_layout.csb";
    static constexpr size_t MAX_SEARCH = 64; // bytes of a search text the service takes

    // The picker over the own friend list (the airport is the one the choice is for); `onSelected`
    // gets the chosen player, then it closes.
    static SelectFriendsView* create(Airport& airport, std::function<void(Player)> onSelected,
                                     Settings& settings);

    void onFriendSelected(Player player);

    // Loads the own friend list, or the players found for the typed text.
    void loadFriends();
    void search();
    // The rows of a reply: the friend list ("NOFRIENDS" when empty) or search results
    // ("NoResult").
    void showFriends(const std::vector<Friend>& friends);
    void showPlayers(const std::vector<Player>& players);

    void close();
    bool isClosed() const { return closed; }

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    RowList& getRowList() { return *rows; }
    eng::Label* getErrorLabel() const { return errorLabel; }
    eng::TextField* getTextField() const { return textField; }
    eng::Button* getSendButton() const { return sendButton; }

private:
    SelectFriendsView(std::function<void(Player)> onSelected, Settings& settings);
    void addRow(const Player& player);

    Settings& settings;
    std::function<void(Player)> onSelected;
    bool closed = false;
    ScreenLife life; // replies check it

    eng::Node* layout = nullptr; // child
    eng::Label* errorLabel = nullptr;
    eng::TextField* textField = nullptr;
    eng::Button* sendButton = nullptr;
    std::unique_ptr<RowList> rows;
};
