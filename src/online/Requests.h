// What the requests of the online features share: the session token that goes with every
// request acting for the player, the reply handlers of a request that only succeeds or fails
// and of one that asks for a list, and numbers read from reply texts.
#pragma once

#include "online/Network.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "persistence/NameValuePair.h"
#include "persistence/Player.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Requests {

// The form field that carries the player's session token, and the reply header in which a
// registration hands the first token out (the register reply's body is the user id alone).
inline constexpr const char* TOKEN_FIELD = "token";
inline constexpr const char* TOKEN_HEADER = "X-Orvalis-Token";

// The fields with the player's session token appended as the last field; unchanged when the
// player has none (the service then refuses the request as not the player's).
std::vector<NameValuePair> withToken(std::vector<NameValuePair> fields, const Player& player);

// Whether the service said 200; optional.
using Done = std::function<void(bool ok)>;
// The reply handler of a request that succeeds on 200: logs okLine or failLine (null: no line)
// and tells `done`, when given, whether it succeeded.
Network::Callback reportOutcome(const char* okLine, const char* failLine, Done done);

// The reply handler of a request for a list: the records `read` makes of a 200 reply, else an
// empty list and failLine logged; `callback`, when given, gets the list.
template <typename T>
Network::Callback listReply(const char* failLine, std::vector<T> (*read)(const Json&),
                            std::function<void(std::vector<T>)> callback) {
    return [failLine, read, callback = std::move(callback)](int status, std::string body) {
        std::vector<T> list;
        if (status != 200) {
            Log::write(failLine);
        } else {
            list = read(Json(std::move(body)));
        }
        if (callback) {
            callback(std::move(list));
        }
    };
}

// A decimal integer of a reply by the atoi rules (leading blanks, a sign, digits; anything else
// ends it; no digits: 0), clamped to the range of long instead of overflowing. Replies' ints are
// read with textToInt (model/TextNumbers.h).
long toLong(const std::string& text);

} // namespace Requests
