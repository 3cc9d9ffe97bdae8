// Messages: the world chat every player shares on the web service — the recent messages, and
// posting a new one for the settings' player.
#pragma once

#include "persistence/Player.h"

#include <functional>
#include <string>
#include <vector>

struct Message {
    std::string msg;    // the message text
    Player sender;      // user (user name) and userid of the sender
    std::string msg_id; // the service's id of the message
};

class Messages {
public:
    using Done = std::function<void(bool ok)>; // optional: whether the service said 200

    // The shortest text the chat screen sends, in bytes.
    static constexpr size_t MIN_CHAT_TEXT = 3;

    // The recent messages in reply order; an empty list when the request fails.
    static void getMessages(std::function<void(std::vector<Message>)> callback);
    // Posts the text for the settings' player.
    static void sendMessage(std::string text, Done done = {});
    // The chat screen's send: refuses a text shorter than MIN_CHAT_TEXT bytes (false, nothing
    // sent; the screen shows "invalidentries"), else sends it.
    static bool sendFromChat(std::string text, Done done = {});
};
