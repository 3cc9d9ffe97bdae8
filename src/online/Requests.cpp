/*
 * Adds the session token to a request's form, wraps a request's end in a handler that logs and
 * reports success, and reads integers from reply text, keeping no state between calls.
 */
#include "online/Requests.h"

#include "persistence/Log.h"

#include <cstdlib>
#include <utility>

namespace Requests {

std::vector<NameValuePair> withToken(std::vector<NameValuePair> fields, const Player& player) {
    if (!player.token.empty()) {
        fields.push_back({TOKEN_FIELD, player.token});
    }
    return fields;
}

Network::Callback reportOutcome(const char* okLine, const char* failLine, Done done) {
    // Only the pointers to the two lines are captured, so both texts must outlive the request.
    return [okLine, failLine, done = std::move(done)](int status, std::string) {
        bool ok = status == 200;
        if (const char* line = ok ? okLine : failLine) {
            Log::write(line);
        }
        if (done) {
            done(ok);
        }
    };
}

long toLong(const std::string& text) {
    // strtol already clamps to LONG_MIN and LONG_MAX on overflow.
    return std::strtol(text.c_str(), nullptr, 10);
}

} // namespace Requests
