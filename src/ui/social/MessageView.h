// MessageView: a world-chat row: the sender's user name and the message, "viewButton" visits
// the sender's airport and "btn2" offers friendship as the sender's standing allows ("btn1" is
// hidden). The own messages show neither button. A tap on the message opens it whole in a
// dialog titled with the sender's name.
#pragma once

#include "online/Messages.h"
#include "ui/social/ChatRow.h"

class AlertDialog;

class MessageView : public ChatRow {
public:
    static MessageView* create(ChatView& chat, const Message& message);

    static constexpr const char* DIALOG_NAME = "chatMessageDialog";
    static constexpr float TEXT_WIDTH = 600;   // the dialog's text column
    static constexpr float TEXT_HEIGHT = 320;  // and the height it may take
    static constexpr float TEXT_BOTTOM = 125;  // in the dialog's layout, below the panel's text
    static constexpr float LARGEST_SIZE = 28;  // the text's font size while it fits
    static constexpr float SMALLEST_SIZE = 24; // shrunk to no less; beyond it the text scrolls

    const Message& getMessage() const { return message; }
    eng::Button* getMsgButton() const { return msgButton; }
    // The message whole in a dialog: the text wrapped to the column, shrunk to fit it, and
    // scrolled when even the smallest size is taller.
    AlertDialog* showWhole() const;

private:
    MessageView(ChatView& chat, const Message& message);

    Message message;
};
