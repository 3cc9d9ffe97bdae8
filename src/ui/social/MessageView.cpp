#include "ui/social/MessageView.h"

#include "engine/Button.h"
#include "ui/social/ChatView.h"

MessageView* MessageView::create(ChatView& chat, const Message& message) {
    return new MessageView(chat, message);
}

MessageView::MessageView(ChatView& chat, const Message& message) : message(message) {
    setName("MessageView");
    userid = message.sender.userid;
    btn1->setVisible(false);
    viewButton->setCallback([&chat, id = userid](eng::Button*) { chat.visitAirport(id); });
    setupFriendship(chat.standingOf(message.sender), chat, message.sender);
    showTexts(message.sender.user, message.msg);
}
