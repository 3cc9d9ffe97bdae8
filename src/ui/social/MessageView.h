// MessageView: a world-chat row: the sender's user name and the message, "viewButton" visits
// the sender's airport and "btn2" offers friendship as the sender's standing allows ("btn1" is
// hidden). The own messages show neither button.
#pragma once

#include "online/Messages.h"
#include "ui/social/ChatRow.h"

class MessageView : public ChatRow {
public:
    static MessageView* create(ChatView& chat, const Message& message);

    const Message& getMessage() const { return message; }

private:
    MessageView(ChatView& chat, const Message& message);

    Message message;
};
