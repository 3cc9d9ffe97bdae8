/*
 * Fills a ChatRow for the picker: the constructor copies the player, hides two of the row's
 * buttons and makes the third hand that player to the stored callback.
 */
#include "ui/social/SelectFriendView.h"

#include "engine/Button.h"
#include "progression/Messages.h"

#include <string>
#include <utility>

SelectFriendView* SelectFriendView::create(const Player& player,
                                           std::function<void(Player)> onSelect) {
    return new SelectFriendView(player, std::move(onSelect));
}

SelectFriendView::SelectFriendView(const Player& player, std::function<void(Player)> onSelect)
    : player(player), onSelect(std::move(onSelect)) {
    setName("SelectFriendView");
    viewButton->setVisible(false);
    btn1->setVisible(false);
    btn2->setTitleText(localizedText("select"));
    btn2->setCallback([this](eng::Button*) {
        if (this->onSelect) {
            // The picker closes in the callback, and this row with it.
            auto select = this->onSelect;
            // The player is copied into the by-value parameter before the callback runs, so it
            // outlives the row too.
            select(this->player);
        }
    });
    showTexts(player.user, std::to_string(player.score));
}
