/*
 * Builds a player row whose buttons depend on the standing and on whether the row is a friend
 * request. Visits and answers call back into the ChatView, which the callbacks hold by reference,
 * so the chat must outlive the row's buttons. Without a request, setupFriendship decides what
 * "btn2" does.
 */
#include "ui/social/FriendView.h"

#include "engine/Button.h"
#include "progression/Messages.h"
#include "ui/social/ChatView.h"

FriendView* FriendView::create(ChatView& chat, const Player& player, Standing standing,
                               bool isRequest, const std::string& requestId) {
    return new FriendView(chat, player, standing, isRequest, requestId);
}

FriendView::FriendView(ChatView& chat, const Player& player, Standing standing, bool isRequest,
                       const std::string& requestId)
    : player(player), request(isRequest), requestId(requestId) {
    setName("FriendView");
    userid = player.userid;
    viewButton->setCallback([&chat, id = userid](eng::Button*) { chat.visitAirport(id); });
    // SELF is tested first, so the own player's row has no buttons even when it is a request.
    if (standing == Standing::SELF) {
        btn1->setVisible(false);
        viewButton->setVisible(false);
        btn2->setVisible(false);
    } else if (request) {
        btn1->setTitleText(localizedText("decline"));
        btn1->setCallback([this, &chat](eng::Button*) { answer(chat, false); });
        // A request from someone who is already a friend can only be declined.
        if (standing == Standing::FRIEND) {
            btn2->setVisible(false);
        } else {
            btn2->setTitleText(localizedText("acceptRequest"));
            btn2->setCallback([this, &chat](eng::Button*) { answer(chat, true); });
        }
    } else {
        btn1->setVisible(false);
        setupFriendship(standing, chat, player);
    }
    showTexts(player.user, std::to_string(player.score));
}

void FriendView::answer(ChatView& chat, bool accept) {
    // Both buttons go before the chat is told, so a row gives one answer at most.
    btn1->setVisible(false);
    hideButton(btn2);
    chat.answerFriendRequest(requestId, accept);
}
