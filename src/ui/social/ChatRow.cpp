/*
 * Fits a row's name and message around whichever buttons are visible, and moves the friendship
 * button between offer, asked and hidden. A derived row sets up its buttons first and calls
 * showTexts afterwards. The strings are kept unshortened, so hideButton can fit them again from
 * the full text when room is gained.
 */
#include "ui/social/ChatRow.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/social/ChatView.h"
#include "ui/social/RowText.h"

#include <algorithm>

ChatRow::ChatRow() {
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    username = ViewLayout::child<eng::Label>(layout, LAYOUT, "username");
    msg = ViewLayout::child<eng::Label>(layout, LAYOUT, "msg");
    viewButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "viewButton");
    btn1 = ViewLayout::child<eng::Button>(layout, LAYOUT, "btn1");
    btn2 = ViewLayout::child<eng::Button>(layout, LAYOUT, "btn2");
    viewButton->setTitleText(localizedText("visitBtn"));
    btn2->setTitleText(localizedText("addFriendBtn"));
}

void ChatRow::showTexts(const std::string& name, const std::string& text) {
    nameText = name;
    msgText = text;
    RowText::fit(username, name, NAME_WIDTH);
    // The message reaches to the leftmost button shown, or to the row's right end.
    float right = viewButton->getPosition().x + viewButton->getContentSize().width / 2;
    // With the view button at x 600 and 100 wide, `right` starts at 650 and drops to 550 if that
    // button is visible. A visible "btn2" at 480, equally wide, lowers it to 430; a message at x
    // 240 then gets 430 - 12 - 240 = 178.
    for (eng::Button* button : {btn1, btn2, viewButton}) {
        if (button->isVisible()) {
            right = std::min(right, button->getPosition().x - button->getContentSize().width / 2);
        }
    }
    const float room = right - GAP - msg->getPosition().x;
    RowText::fit(msg, text, room);
    if (msgButton != nullptr) {
        msgButton->setAnchorPoint({0, 0.5f});
        msgButton->setPosition(msg->getPosition());
        msgButton->setContentSize({room, MSG_TAP_HEIGHT});
    }
}

void ChatRow::hideButton(eng::Button* button) {
    // Hide first: showTexts measures visible buttons, so the other order would keep the old width.
    button->setVisible(false);
    showTexts(nameText, msgText);
}

void ChatRow::showDisabled(eng::Button* button, const std::string& title) {
    button->setTitleText(title);
    button->setVisible(true);
    button->setEnabled(false);
    button->setBright(false);
}

void ChatRow::showAsked() {
    // A row whose own offer was pressed has already cleared the flag and hidden the button, so it
    // stays as it is.
    if (offersFriendship && btn2->isVisible()) {
        offersFriendship = false;
        showDisabled(btn2, localizedText("friendRequested"));
    }
}

void ChatRow::setupFriendship(Standing standing, ChatView& chat, const Player& player) {
    // Buttons are hidden directly, without refitting, since the texts come later through
    // showTexts.
    switch (standing) {
    case Standing::SELF:
        viewButton->setVisible(false);
        btn2->setVisible(false);
        break;
    case Standing::FRIEND:
        btn2->setVisible(false);
        break;
    case Standing::ASKED:
        showDisabled(btn2, localizedText("friendRequested"));
        break;
    case Standing::STRANGER:
        offersFriendship = true;
        // The player is captured by copy because the callback runs long after the caller's
        // reference may have ended.
        btn2->setCallback([this, &chat, player](eng::Button*) {
            offersFriendship = false;
            hideButton(btn2);
            chat.offerFriendship(player);
        });
        break;
    }
}
