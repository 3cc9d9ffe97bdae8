// What the requests of the online features share: the session token that goes with every
// request acting for the player, the reply handler of a request that only succeeds or fails,
// and numbers read from reply texts.
#pragma once

#include "online/Network.h"
#include "online/Player.h"
#include "persistence/NameValuePair.h"

#include <functional>
#include <string>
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

// A decimal integer of a reply by the atoi rules (leading blanks, a sign, digits; anything else
// ends it; no digits: 0), clamped to the range of long instead of overflowing. Replies' ints are
// read with textToInt (model/TextNumbers.h).
long toLong(const std::string& text);

} // namespace Requests
