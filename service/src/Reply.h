// What a handler answers, and the builder for the game's JSON reply dialect: one object whose
// members are named arrays of flat objects, every value a string.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace service {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers; // extra response headers
    std::string dbError; // the database's error behind the reply, for the log only

    static Reply text(int status, std::string body);
    static Reply json(std::string body);
    static Reply done() { return text(200, "ok"); } // a write whose reply the game does not read
    static Reply badRequest(std::string reason) { return text(400, reason); }
    static Reply unauthorized() {
        return text(401, "this request needs the token of the player it acts for");
    }
    static Reply forbidden(std::string reason) { return text(403, reason); }
    static Reply notFound(std::string what) { return text(404, what); }
    static Reply conflict(std::string reason) { return text(409, reason); }
    // Over a rate limit: try again in `seconds`.
    static Reply tooMany(int64_t seconds) {
        Reply r = text(429, "too many attempts; try again later");
        r.headers.emplace_back("Retry-After", std::to_string(seconds));
        return r;
    }
    static Reply unavailable() { return text(503, "the database is unavailable; try again"); }
};

// Builds {"name":[{"key":"value",...},...],...} with the JSON escapes for every value.
class DialectWriter {
public:
    DialectWriter();
    ~DialectWriter();

    void array(std::string_view name); // starts the next member; ends the one before
    void element();                    // starts the next element of the current array
    void field(std::string_view key, std::string_view value);
    void field(std::string_view key, int64_t value);

    std::string finish();

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace service
