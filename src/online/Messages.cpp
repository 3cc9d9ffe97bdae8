// The chat requests and their replies.
#include "online/Messages.h"

#include "online/Network.h"
#include "online/Requests.h"
#include "persistence/Json.h"
#include "persistence/Settings.h"

#include <utility>

namespace {

// Of the sender only the name and userid are filled; the other Player fields keep their defaults,
// so a sender must not be used as a full player record.
std::vector<Message> readMessages(const Json& json) {
    std::vector<Message> messages;
    int count = json.getCount("messages");
    for (int i = 0; i < count; ++i) {
        Message message;
        message.msg = json.get("messages", "msg", i);
        message.msg_id = json.get("messages", "msg_id", i);
        message.sender.user = json.get("messages", "sender_username", i);
        message.sender.userid = json.get("messages", "sender_id", i);
        messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace

// Sends no fields at all: the chat is the same for everybody, so neither player nor token is
// named.
void Messages::getMessages(std::function<void(std::vector<Message>)> callback) {
    Network::get(Network::urlFor(Endpoint::CHAT_MESSAGES), {},
                 Requests::listReply("no msgs ", readMessages, std::move(callback)));
}

void Messages::sendMessage(std::string text, Done done) {
    const Player& player = Settings::getInstance().player;
    Network::post(
        Network::urlFor(Endpoint::CHAT_SEND),
        Requests::withToken({{"sender_id", player.userid}, {"msg", std::move(text)}}, player),
        Requests::reportOutcome("msg sent", "no message sent", std::move(done)));
}

bool Messages::sendFromChat(std::string text, Done done) {
    // The size counts bytes, not characters: "ok" is refused, while two characters taking three
    // bytes in UTF-8 pass. After false `done` does not run; true means only that the request was
    // handed on, and its outcome comes through `done`.
    if (text.size() < MIN_CHAT_TEXT) {
        return false;
    }
    sendMessage(std::move(text), std::move(done));
    return true;
}
