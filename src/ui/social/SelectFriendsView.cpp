/*
 * Runs the friend picker: the constructor wires up a loaded layout and at once asks for the friend
 * list, while the search button asks for matching players instead. Both replies take the same path
 * through the RowList: end the load, clear the old rows, add a row per player, then report an
 * empty result. A pressed row leads to onFriendSelected(), which closes the view before it passes
 * the player on. The closed flag lets the choice and the closing happen at most once.
 */
#include "ui/social/SelectFriendsView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"
#include "online/Friends.h"
#include "persistence/Settings.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/frontend/TextEntry.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/social/SelectFriendView.h"

#include <utility>

SelectFriendsView* SelectFriendsView::create(Airport& airport,
                                             std::function<void(Player)> onSelected,
                                             Settings& settings) {
    static_cast<void>(airport);
    return new SelectFriendsView(std::move(onSelected), settings);
}

SelectFriendsView::SelectFriendsView(std::function<void(Player)> onSelected, Settings& settings)
    : settings(settings), onSelected(std::move(onSelected)) {
    setName("SelectFriendsView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    auto button = [this](const char* name) {
        return ViewLayout::child<eng::Button>(layout, LAYOUT, name);
    };
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")
        ->setString(localizedText("selectFrndMsg"));
    button("chatBtn")->setVisible(false);
    button("requestBtn")->setVisible(false);
    button("giftsBtn")->setVisible(false);
    eng::Button* friendsButton = button("friendsBtn");
    // The lone tab heads the list: centred over it.
    const eng::Node* list = ViewLayout::child<eng::Node>(layout, LAYOUT, "scrollView");
    // Adding half the width treats the position as the list's left edge: a list at x 100 and 400
    // wide puts the button at x 300.
    friendsButton->setPosition(list->getPosition().x + list->getContentSize().width / 2,
                               friendsButton->getPosition().y);
    friendsButton->setTitleText(localizedText("friends"));
    friendsButton->setCallback([this](eng::Button*) { loadFriends(); });
    sendButton = button("sendBtn");
    sendButton->setTitleText(localizedText("search"));
    sendButton->setCallback([this](eng::Button*) { search(); });
    button("closeButton")->setCallback([this](eng::Button*) { close(); });
    textField = ViewLayout::child<eng::TextField>(layout, LAYOUT, "msgToBSent");
    TextEntry::limit(textField, MAX_SEARCH);
    errorLabel = ViewLayout::child<eng::Label>(layout, LAYOUT, "errorMsgLabel");
    // Needs the scroll view and error label from the layout, and must exist before loadFriends(),
    // which goes through rows.
    rows = std::make_unique<RowList>(
        this, ViewLayout::child<eng::ScrollView>(layout, LAYOUT, "scrollView"), errorLabel);
    loadFriends();
}

// The player comes by value because closing may destroy the row that held it.
void SelectFriendsView::onFriendSelected(Player player) {
    if (closed) {
        return;
    }
    // close() may release this view, so the callback moves to a local first and no member is
    // touched afterwards.
    auto callback = onSelected;
    close();
    if (callback) {
        callback(std::move(player));
    }
}

void SelectFriendsView::loadFriends() {
    // The reply can arrive after the view is gone, so its handler is tied to life.
    Friends::getFriends(settings.player, rows->load<std::vector<Friend>>(
                                             life, [this](const std::vector<Friend>& friends) {
                                                 showFriends(friends);
                                             }));
}

void SelectFriendsView::search() {
    rows->searchPlayers(textField->getString(), MAX_SEARCH, life,
                        [this](const std::vector<Player>& players) { showPlayers(players); });
}

void SelectFriendsView::showFriends(const std::vector<Friend>& friends) {
    rows->end();
    rows->clear();
    for (const Friend& entry : friends) {
        addRow(entry.player);
    }
    rows->reportEmpty("NOFRIENDS");
}

void SelectFriendsView::showPlayers(const std::vector<Player>& players) {
    rows->end();
    rows->clear();
    for (const Player& player : players) {
        addRow(player);
    }
    rows->reportEmpty("NoResult");
}

void SelectFriendsView::addRow(const Player& player) {
    rows->add(
        SelectFriendView::create(player, [this](Player chosen) { onFriendSelected(chosen); }));
}

void SelectFriendsView::close() {
    if (closed) {
        return;
    }
    // Set before the removal, so a second call made during it returns at once.
    closed = true;
    removeFromParent();
}
