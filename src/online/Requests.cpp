#include "online/Requests.h"

#include <climits>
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

int toInt(const std::string& text) {
    long value = toLong(text);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace Requests
