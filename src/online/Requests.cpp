#include "online/Requests.h"

#include <cstdlib>

namespace Requests {

std::vector<NameValuePair> withToken(std::vector<NameValuePair> fields, const Player& player) {
    if (!player.token.empty()) {
        fields.push_back({TOKEN_FIELD, player.token});
    }
    return fields;
}

long toLong(const std::string& text) {
    // strtol already clamps to LONG_MIN and LONG_MAX on overflow.
    return std::strtol(text.c_str(), nullptr, 10);
}

} // namespace Requests
