// HttpTransport: how the web client's requests leave the game. The program installs one at
// start-up (Network::setTransport): the libcurl transport in the game, the headless runner and
// the tests. Requests are asynchronous; their replies come back on the game thread, once each,
// when the frame loop calls deliverReplies().
#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct HttpRequest {
    enum class Method { GET, POST };
    Method method = Method::GET;
    std::string url;  // full URL, query included
    std::string body; // form text of a POST; empty for a GET
    std::string tag;  // label for the log
};

class HttpTransport {
public:
    // The HTTP status and the body; status 0 when there is no HTTP reply (refused, unreachable,
    // timed out, reply too large).
    using ReplyHandler = std::function<void(int status, std::string body)>;

    // Requests still outstanding are abandoned: their handlers never run.
    virtual ~HttpTransport() = default;

    // Starts the request and returns at once; the handler (which may be empty) runs later, from
    // deliverReplies(), exactly once.
    virtual void send(HttpRequest request, ReplyHandler handler) = 0;
    // Runs, on the calling thread, the handlers of the requests finished since the last call.
    // The frame loop calls it once per frame. A handler may send new requests; it must not
    // destroy the transport.
    virtual void deliverReplies() = 0;
    // Requests whose handler has not run yet.
    virtual size_t pendingCount() const = 0;
};
