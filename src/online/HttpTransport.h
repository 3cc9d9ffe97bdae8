// HttpTransport: how the web client's requests leave the game. The program installs one at
// start-up (Network::setTransport): the libcurl transport in the game, the headless runner and
// the tests. Requests are asynchronous; their replies come back on the game thread, once each,
// when the frame loop calls deliverReplies().
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
    enum class Method { GET, POST };
    Method method = Method::GET;
    std::string url;  // full URL, query included
    std::string body; // form text of a POST; empty for a GET
    std::string tag;  // label for the log
};

// Response headers of one reply, in arrival order: names in lower case, values as sent.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpTransport {
public:
    // The HTTP status and the body; status 0 when there is no HTTP reply (refused, unreachable,
    // timed out, reply too large).
    using ReplyHandler = std::function<void(int status, std::string body)>;
    // The same, with the reply's headers (empty when there is no HTTP reply).
    using HeadersReplyHandler =
        std::function<void(int status, std::string body, HttpHeaders headers)>;

    // Requests still outstanding are abandoned: their handlers never run.
    virtual ~HttpTransport() = default;

    // Starts the request and returns at once; the handler (which may be empty) runs later, from
    // deliverReplies(), exactly once.
    virtual void send(HttpRequest request, ReplyHandler handler) = 0;
    // Like send, for the few callers that read a header of the reply. A transport that cannot
    // read headers hands an empty list.
    virtual void sendReadingHeaders(HttpRequest request, HeadersReplyHandler handler) {
        send(std::move(request), [handler](int status, std::string body) {
            if (handler) {
                handler(status, std::move(body), {});
            }
        });
    }
    // Answers status 0 and an empty body at the next deliverReplies, sending nothing: for a
    // request its caller knows must fail. It counts as pending, like a sent request.
    virtual void failWithoutSending(ReplyHandler handler) = 0;
    // Runs, on the calling thread, the handlers of the requests finished since the last call.
    // The frame loop calls it once per frame. A handler may send new requests; it must not
    // destroy the transport.
    virtual void deliverReplies() = 0;
    // Requests whose handler has not run yet.
    virtual size_t pendingCount() const = 0;
    // Blocks until every pending request has its reply ready for deliverReplies, or `limit`
    // has passed; whether all are ready. A transport that answers at once is always ready.
    virtual bool waitForReplies(std::chrono::milliseconds limit) {
        (void)limit;
        return true;
    }
};
