#include "online/CurlTransport.h"

#include "persistence/Log.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

namespace {

using ParsedUrl = CurlTransport::ParsedUrl;

// One transfer on the worker: the easy handle and what it owns while it runs.
struct Transfer {
    uint64_t id = 0;               // key of the handler on the game thread
    CURL* easy = nullptr;          // owned; cleaned up when the transfer ends
    ParsedUrl url;                 // the parsed URL the check approved; outlives `easy`
    curl_slist* headers = nullptr; // owned
    std::string body;              // POST body; curl reads it in place
    std::string reply;             // reply body so far
    size_t maxReplyBytes = 0;
    bool tooLarge = false; // the reply passed maxReplyBytes
    curl_off_t moved = 0;  // bytes sent and received so far (headers included)
    std::chrono::steady_clock::time_point lastMoved; // when `moved` last grew, or the start

    // The easy handle goes first because it still refers to the header list, the URL and the body.
    // The transfer must already be detached from the multi handle.
    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

// curl calls this for each piece of the body as it arrives. With a limit of 1000 and 900 bytes
// stored, 100 more are kept, while 200 more end the transfer. tooLarge lets run() log the real
// cause instead of curl's general write error.
size_t collectReply(char* data, size_t size, size_t count, void* userData) {
    auto* transfer = static_cast<Transfer*>(userData);
    size_t bytes = size * count;
    if (transfer->reply.size() + bytes > transfer->maxReplyBytes) {
        transfer->tooLarge = true;
        return 0; // ends the transfer with an error
    }
    transfer->reply.append(data, bytes);
    return bytes;
}

// Decides from the text alone, without a name lookup: a name other than "localhost" is refused
// even if it would resolve to this machine.
bool isLoopbackHost(std::string host) {
    if (host == "localhost") {
        return true;
    }
    // An IPv6 host comes in brackets, which inet_pton does not accept: "[::1]" becomes "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// The parsed URL when it may be requested, else null (and a log line that names no path or
// query, which can carry player data). `named` tells whether it is https to a host that is not
// loopback, the only kind of request a proxy may carry.
ParsedUrl checkedUrl(const std::string& text, bool* named = nullptr) {
    ParsedUrl url(curl_url());
    char* scheme = nullptr;
    char* host = nullptr;
    bool allowed = false;
    std::string why = "not a URL";
    if (url != nullptr && curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(url.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        std::string schemeText = scheme;
        if (schemeText == "https") {
            allowed = true;
            if (named != nullptr) {
                *named = !isLoopbackHost(host);
            }
        } else if (schemeText == "http") {
            allowed = isLoopbackHost(host);
            why = "plain http to a host that is not loopback: " + std::string(host);
        } else {
            why = "scheme not allowed: " + schemeText;
        }
    }
    curl_free(scheme);
    curl_free(host);
    if (!allowed) {
        Log::write("request refused, " + why);
        return nullptr;
    }
    return url;
}

// The headers of the transfer's last response; names in lower case.
HttpHeaders replyHeaders(CURL* easy) {
    // Names and values are copied, because curl's own entries do not outlive the easy handle.
    // Lower-case names let callers find a header however the server wrote it.
    HttpHeaders headers;
    curl_header* previous = nullptr;
    while (curl_header* header = curl_easy_nextheader(easy, CURLH_HEADER, -1, previous)) {
        std::string name = header->name;
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        headers.emplace_back(std::move(name), header->value);
        previous = header;
    }
    return headers;
}

// Bytes the transfer has moved either way so far.
curl_off_t bytesMoved(CURL* easy) {
    curl_off_t sent = 0;
    curl_off_t received = 0;
    long headers = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(easy, CURLINFO_HEADER_SIZE, &headers);
    return sent + received + headers;
}

void initialiseCurlOnce() {
    // A function-local static runs the initialisation once, however many transports are made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) {
        Log::write("libcurl could not be initialised");
    }
}

} // namespace

CurlTransport::CurlTransport(Options transportOptions) : options(transportOptions) {
    initialiseCurlOnce();
    multi = curl_multi_init();
    // Without a multi handle no worker is started, and sendReadingHeaders answers each request
    // with status 0.
    if (multi == nullptr) {
        Log::write("libcurl could not start; every request fails");
        return;
    }
    worker = std::thread([this] { run(); });
}

CurlTransport::~CurlTransport() {
    {
        // The order matters: set the flag, wake the worker so it need not sit out its wait, join
        // it, and only then free the multi handle it was using.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    if (multi == nullptr) {
        return;
    }
    curl_multi_wakeup(multi);
    worker.join();
    curl_multi_cleanup(multi);
    // The handlers (and whatever they hold) are destroyed here, on the game thread, unrun.
}

CurlTransport::Options CurlTransport::programOptions() {
    Options options;
    const char* proxy = std::getenv("ORVALIS_USE_SYSTEM_PROXY");
    options.useSystemProxy = proxy != nullptr && std::string(proxy) == "1";
    return options;
}

bool CurlTransport::isAllowedUrl(const std::string& url) {
    return checkedUrl(url) != nullptr;
}

void CurlTransport::send(HttpRequest request, ReplyHandler handler) {
    HeadersReplyHandler withoutHeaders;
    // An empty handler stays empty instead of being wrapped; a wrapper would look callable to
    // deliverReplies and then call nothing.
    if (handler) {
        withoutHeaders = [handler = std::move(handler)](int status, std::string body, HttpHeaders) {
            handler(status, std::move(body));
        };
    }
    sendReadingHeaders(std::move(request), std::move(withoutHeaders));
}

void CurlTransport::sendReadingHeaders(HttpRequest request, HeadersReplyHandler handler) {
    uint64_t id = nextId++;
    handlers.emplace(id, std::move(handler));
    bool named = false;
    ParsedUrl url = multi != nullptr ? checkedUrl(request.url, &named) : nullptr;
    if (url == nullptr) {
        refused.push_back({id, 0, {}, {}});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        incoming.push_back(
            {id, std::move(request), std::move(url), named && options.useSystemProxy});
    }
    curl_multi_wakeup(multi);
}

void CurlTransport::failWithoutSending(ReplyHandler handler) {
    const uint64_t id = nextId++;
    HeadersReplyHandler withoutHeaders;
    if (handler) {
        withoutHeaders = [handler = std::move(handler)](int status, std::string body, HttpHeaders) {
            handler(status, std::move(body));
        };
    }
    handlers.emplace(id, std::move(withoutHeaders));
    refused.push_back({id, 0, {}, {}});
}

void CurlTransport::finish(Reply reply) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished.push_back(std::move(reply));
    }
    replyFinished.notify_all();
}

bool CurlTransport::waitForReplies(std::chrono::milliseconds limit) {
    // `handlers` and `refused` change on this thread only; `finished` grows on the worker's.
    std::unique_lock<std::mutex> lock(mutex);
    return replyFinished.wait_for(
        lock, limit, [this] { return refused.size() + finished.size() >= handlers.size(); });
}

void CurlTransport::deliverReplies() {
    std::vector<Reply> ready;
    // Both queues are emptied into a local list, so the handlers run without the lock and may send
    // new requests. A request refused meanwhile waits for the next call.
    ready.swap(refused);
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (Reply& reply : finished) {
            ready.push_back(std::move(reply));
        }
        finished.clear();
    }
    for (Reply& reply : ready) {
        auto found = handlers.find(reply.id);
        if (found == handlers.end()) {
            continue;
        }
        // Taken out of the map before the call, because the handler may itself send a request and
        // so change the map.
        HeadersReplyHandler handler = std::move(found->second);
        handlers.erase(found);
        if (handler) {
            handler(reply.status, std::move(reply.body), std::move(reply.headers));
        }
    }
}

void CurlTransport::run() {
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    auto start = [&](Job& job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = job.id;
        transfer->url = std::move(job.url);
        transfer->easy = curl_easy_init();
        transfer->body = std::move(job.request.body);
        transfer->maxReplyBytes = options.maxReplyBytes;
        if (transfer->easy == nullptr) {
            finish({job.id, 0, {}, {}});
            return;
        }
        CURL* easy = transfer->easy;
        curl_easy_setopt(easy, CURLOPT_CURLU, transfer->url.get());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
        }
        if (!job.proxyAllowed) {
            // An empty proxy also overrides http_proxy, all_proxy and the like.
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        }
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, options.totalTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectReply);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        if (job.request.method == HttpRequest::Method::POST) {
            // No "Expect: 100-continue" round trip before a large body.
            transfer->headers = curl_slist_append(nullptr, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer->body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        transfer->lastMoved = std::chrono::steady_clock::now();
        curl_multi_add_handle(multi, easy);
        running.emplace(easy, std::move(transfer));
    };
    // The stall limit is kept here rather than by libcurl's low-speed limit, which averages the
    // speed over the last seconds: the quick upload of a POST body kept a silent server's POST
    // alive for several seconds past the limit that ends a GET.
    const auto stallLimit = std::chrono::seconds(options.stallTimeoutSeconds);
    auto endStalled = [&](std::chrono::steady_clock::time_point now) {
        for (auto it = running.begin(); it != running.end();) {
            Transfer& transfer = *it->second;
            const curl_off_t moved = bytesMoved(transfer.easy);
            if (moved != transfer.moved) {
                transfer.moved = moved;
                transfer.lastMoved = now;
            }
            if (now - transfer.lastMoved < stallLimit) {
                ++it;
                continue;
            }
            Log::write("request failed: no data moved for " +
                       std::to_string(options.stallTimeoutSeconds) + " s");
            curl_multi_remove_handle(multi, transfer.easy);
            finish({transfer.id, 0, {}, {}});
            it = running.erase(it);
        }
    };
    // How long the worker may wait for activity: until the next stall limit, at most a second.
    auto waitMilliseconds = [&](std::chrono::steady_clock::time_point now) {
        auto wait = std::chrono::milliseconds(1000);
        for (const auto& [easy, transfer] : running) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(transfer->lastMoved +
                                                                              stallLimit - now);
            wait = std::min(wait, std::max(left, std::chrono::milliseconds(1)));
        }
        return static_cast<int>(wait.count());
    };

    while (true) {
        std::deque<Job> jobs;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) {
                break;
            }
            jobs.swap(incoming);
        }
        for (Job& job : jobs) {
            start(job);
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            auto found = running.find(message->easy_handle);
            if (found == running.end()) {
                continue;
            }
            Transfer& transfer = *found->second;
            long status = 0;
            if (message->data.result == CURLE_OK) {
                curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            } else {
                Log::write(std::string("request failed: ") +
                           (transfer.tooLarge ? "reply too large"
                                              : curl_easy_strerror(message->data.result)));
            }
            Reply reply{transfer.id, static_cast<int>(status),
                        status != 0 ? std::move(transfer.reply) : std::string(),
                        status != 0 ? replyHeaders(transfer.easy) : HttpHeaders()};
            curl_multi_remove_handle(multi, transfer.easy);
            running.erase(found);
            finish(std::move(reply));
        }
        endStalled(std::chrono::steady_clock::now());
        curl_multi_poll(multi, nullptr, 0, waitMilliseconds(std::chrono::steady_clock::now()),
                        nullptr);
    }

    for (auto& [easy, transfer] : running) {
        curl_multi_remove_handle(multi, easy);
    }
}
