// CurlTransport: the HTTP transport over libcurl. One worker thread runs every transfer through
// a curl multi handle, so several requests are in flight at once; the game thread and the worker
// meet only at this object's two queues (requests in, finished replies out), so the reply
// handlers are kept, run and destroyed on the game thread alone.
//
// Safety: TLS certificates and host names are verified; only http and https are spoken, no
// redirect is followed, and plain http is sent only to loopback hosts (127.0.0.0/8, ::1,
// localhost), so credentials never cross a network in the clear. No request goes through a
// proxy, whatever the environment's http_proxy or all_proxy say, unless the options ask for the
// system's proxy; even then only https to a named host uses it, never a request to loopback.
// Every transfer has a connect timeout, a stall timeout and a total timeout, so a silent server
// never holds a request.
#pragma once

#include "online/HttpTransport.h"

#include <condition_variable>
#include <cstdint>
#include <curl/curl.h>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class CurlTransport : public HttpTransport {
public:
    struct Options {
        long connectTimeoutSeconds = 10;  // to open the connection, TLS included
        long stallTimeoutSeconds = 15;    // no byte moved for this long ends the request
        long totalTimeoutSeconds = 120;   // the whole request, upload of a save included
        size_t maxReplyBytes = 32u << 20; // a longer reply is cut off and fails
        std::string caFile; // PEM certificates to trust instead of the system's; empty: system's
        // https to a host that is not loopback may go through the proxy the environment names
        // (https_proxy, all_proxy, no_proxy); otherwise no proxy is used.
        bool useSystemProxy = false;
    };

    // The options of the programs: the defaults above, with useSystemProxy when the setting
    // ORVALIS_USE_SYSTEM_PROXY is "1".
    static Options programOptions();

    explicit CurlTransport(Options options);
    CurlTransport() : CurlTransport(programOptions()) {}
    // Stops the worker and waits for it; outstanding requests are abandoned unanswered.
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void send(HttpRequest request, ReplyHandler handler) override;
    void sendReadingHeaders(HttpRequest request, HeadersReplyHandler handler) override;
    void failWithoutSending(ReplyHandler handler) override;
    void deliverReplies() override;
    size_t pendingCount() const override { return handlers.size(); }
    bool waitForReplies(std::chrono::milliseconds limit) override;

    // Whether the URL may be requested: https to any host, http to a loopback host only.
    static bool isAllowedUrl(const std::string& url);

    // A URL parsed by libcurl, owned.
    struct UrlCleanup {
        void operator()(CURLU* url) const { curl_url_cleanup(url); }
    };
    using ParsedUrl = std::unique_ptr<CURLU, UrlCleanup>;

private:
    struct Job {
        uint64_t id;         // key of the handler
        HttpRequest request; // what to send
        ParsedUrl url;       // request.url, parsed and approved on sending
        bool proxyAllowed;   // https to a named host, and the options allow the system's proxy
    };
    struct Reply {
        uint64_t id;         // key of the handler
        int status;          // HTTP status, 0 without an HTTP reply
        std::string body;    // reply body
        HttpHeaders headers; // reply headers
    };

    void run(); // the worker's loop
    // Worker: hands a reply to the game thread.
    void finish(Reply reply);

    const Options options;

    // Game thread only.
    std::unordered_map<uint64_t, HeadersReplyHandler> handlers; // by request id, until delivered
    std::vector<Reply> refused;                                 // failed before sending
    uint64_t nextId = 1;

    // Shared with the worker, under `mutex`.
    std::mutex mutex;
    std::deque<Job> incoming;              // sent, not yet picked up by the worker
    std::vector<Reply> finished;           // finished, not yet delivered
    std::condition_variable replyFinished; // signalled with each reply put in `finished`
    bool stopping = false;                 // the destructor runs

    CURLM* multi = nullptr; // the worker's; curl_multi_wakeup may be called from any thread
    std::thread worker;
};
