// The HTTP/1.1 server over Boost.Beast: shards of connections, each with one I/O thread and its
// own workers; the request rules (lengths, deadlines, caps) that hold before a handler runs.
#include "HttpService.h"

#include "Fields.h"
#include "Log.h"

#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace service {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;

namespace {

// Deadlines of a connection. A body or a reply may take longer the larger it is, at the pace of
// a slow mobile link, on top of the floor.
constexpr auto headDeadline = 10s; // the whole request head, from the first byte (or accept)
constexpr auto idleDeadline = 30s; // a keep-alive connection waiting for its next request
constexpr auto transferFloor = 10s;
constexpr uint64_t slowLinkBytesPerSecond = 64 * 1024;
constexpr auto closeDeadline = 2s; // a TLS close_notify exchange, or draining a refused body
constexpr auto stopDeadline = 10s; // what a request under way has left once the service stops
constexpr size_t headLimit = 16 * 1024;
constexpr size_t targetLimit = 8 * 1024; // the request target (path and query)

std::chrono::steady_clock::duration transferDeadline(uint64_t bytes) {
    return transferFloor + std::chrono::seconds(bytes / slowLinkBytesPerSecond);
}

// The query of a request target, without the "?"; empty when there is none.
std::string_view queryOf(std::string_view target) {
    size_t mark = target.find('?');
    if (mark == std::string_view::npos) {
        return {};
    }
    std::string_view query = target.substr(mark + 1);
    return query.substr(0, query.find('#'));
}

std::string_view pathOf(std::string_view target) {
    return target.substr(0, target.find_first_of("?#"));
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// What the header alone rules out, as the reply to give (and then close); nullopt when the
// request may go on. Beast merges a repeated Content-Length of the same value and reads a
// Transfer-Encoding it does not know as no body; HTTP/1.1 wants both refused, since a proxy
// in front could read the request another way.
std::optional<Reply> refuseHead(const http::request_parser<http::string_body>& parser) {
    const auto& req = parser.get();
    if (req.target().size() > targetLimit) {
        return Reply::text(414, "the request line is too long");
    }
    auto lengths = req.equal_range(http::field::content_length);
    size_t lengthCount = std::distance(lengths.first, lengths.second);
    size_t encodings = req.count(http::field::transfer_encoding);
    if (lengthCount > 1 || (lengthCount == 1 && !allDigits(lengths.first->value()))) {
        return Reply::badRequest("give one Content-Length, in decimal digits");
    }
    if (encodings > 0) {
        if (lengthCount > 0) {
            return Reply::badRequest("give Content-Length or Transfer-Encoding, not both");
        }
        if (encodings > 1 || !beast::iequals(req[http::field::transfer_encoding], "chunked")) {
            return Reply::badRequest("the only transfer coding taken is chunked");
        }
    }
    return std::nullopt;
}

// The reply to a request the parser refused, or nullopt when the connection just ended.
std::optional<Reply> replyToReadError(const beast::error_code& ec) {
    if (ec == http::error::body_limit) {
        return Reply::text(413, "the request is too large");
    }
    if (ec == http::error::header_limit) {
        return Reply::text(431, "the request head is too large");
    }
    if (ec.category() == beast::error_code(http::error::end_of_stream).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message &&
        ec != http::error::need_more && ec != http::error::need_buffer) {
        return Reply::badRequest("the request is not well-formed HTTP/1.1");
    }
    return std::nullopt; // the peer closed, timed out or failed
}

struct Route {
    Handler handler;
    bool isGet;
};

} // namespace

// Everything the connections share: the listening socket, the I/O shards with their workers,
// the caps and the counts.
struct HttpService::Server : std::enable_shared_from_this<Server> {
    using Clock = std::chrono::steady_clock;

    // What a shard knows of an open connection.
    struct Connection {
        virtual ~Connection() = default;
        virtual void expire() = 0;      // its deadline passed: close it
        virtual void closeIfIdle() = 0; // the service stops: close it unless a request is under way
        Clock::time_point deadline = Clock::time_point::max(); // when its current step times out
    };

    // One I/O thread with the connections it serves. A connection's steps all run on its shard's
    // thread, so nothing of a connection is shared between threads but the reply a worker hands
    // back. Deadlines are checked by one timer per shard a few times a second, which costs a
    // request nothing.
    struct Shard {
        explicit Shard(size_t workerCount) : workers(workerCount) {}

        net::io_context io{1};
        net::thread_pool workers; // the handlers of this shard's requests
        net::steady_timer sweeper{io};
        std::unordered_set<Connection*> connections; // on this shard's thread only

        void sweep(const std::atomic<bool>& stopping) {
            Clock::time_point now = Clock::now();
            for (Connection* c : connections) {
                if (c->deadline <= now) {
                    c->deadline = Clock::time_point::max();
                    c->expire();
                }
            }
            if (stopping && connections.empty()) {
                return; // nothing left to serve: run() of this shard returns
            }
            sweeper.expires_after(sweepInterval);
            sweeper.async_wait([this, &stopping](beast::error_code ec) {
                if (!ec) {
                    sweep(stopping);
                }
            });
        }
    };

    Server(Services& services, const Options& options) : services(services), options(options) {
        int count = options.ioThreads;
        if (count <= 0) {
            count = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
        }
        count = std::min(count, options.threads);
        // The workers are split between the shards: one queue for all of them would have every
        // hand-over contend for it.
        for (int i = 0; i < count; ++i) {
            int workers = options.threads / count + (i < options.threads % count ? 1 : 0);
            shards.push_back(std::make_unique<Shard>(static_cast<size_t>(workers)));
        }
        acceptor.emplace(shards[0]->io);
        retryAccept.emplace(shards[0]->io);
        for (const Endpoint& e : endpoints()) {
            routes.emplace(std::string(e.method) + " " + e.path,
                           Route{e.handler, std::string(e.method) == "GET"});
        }
    }

    // Takes a connection from `address` into the counts; false when a cap is reached.
    bool admit(const std::string& address) {
        std::lock_guard lock(countMutex);
        int& fromAddress = perAddress[address];
        if (open >= options.maxConnections || fromAddress >= options.maxPerAddress) {
            if (fromAddress == 0) {
                perAddress.erase(address);
            }
            return false;
        }
        ++fromAddress;
        ++open;
        return true;
    }

    void leave(const std::string& address) {
        std::lock_guard lock(countMutex);
        auto found = perAddress.find(address);
        if (found != perAddress.end() && --found->second == 0) {
            perAddress.erase(found);
        }
        --open;
    }

    const Route* route(std::string_view method, std::string_view path) const {
        std::string key;
        key.reserve(method.size() + 1 + path.size());
        key.append(method).append(" ").append(path);
        auto found = routes.find(key);
        return found == routes.end() ? nullptr : &found->second;
    }

    void accept();
    void onAccept(const beast::error_code& ec, tcp::socket socket, Shard& shard);

    static constexpr auto sweepInterval = 250ms;

    Services& services;
    Options options;
    std::vector<std::unique_ptr<Shard>> shards;
    size_t nextShard = 0;                         // where the next connection goes; on shard 0
    std::optional<tcp::acceptor> acceptor;        // on shard 0
    std::optional<net::steady_timer> retryAccept; // after an accept failed for want of descriptors
    std::optional<net::ssl::context> tls;
    std::unordered_map<std::string, Route> routes; // by "METHOD /path"
    int boundPort = 0;
    std::atomic<bool> stopping = false;

    std::mutex countMutex;
    std::unordered_map<std::string, int> perAddress; // open connections by client address
    int open = 0;                                    // guarded by countMutex
};

namespace {

using Server = HttpService::Server;

// One connection: reads a request, has a worker answer it, writes the reply, and waits for the
// next. At most one request is under way at a time, so pipelined requests are answered in order.
template <class Stream>
class Session : public Server::Connection, public std::enable_shared_from_this<Session<Stream>> {
public:
    Session(std::shared_ptr<Server> server, Server::Shard& shard, Stream stream, std::string remote)
        : server(std::move(server)), shard(shard), stream(std::move(stream)),
          remote(std::move(remote)) {}

    // The last owner of a session is always a step on its shard's thread (a worker hands its
    // share on with the reply), so the shard's set is changed on that thread only.
    ~Session() override {
        shard.connections.erase(this);
        server->leave(remote);
    }

    // On the shard's thread.
    void start() {
        shard.connections.insert(this);
        expiresAfter(headDeadline);
        if constexpr (isTls) {
            stream.async_handshake(net::ssl::stream_base::server,
                                   [self = this->shared_from_this()](beast::error_code ec) {
                                       if (ec) {
                                           self->expire();
                                           return;
                                       }
                                       self->awaitRequest(true);
                                   });
        } else {
            awaitRequest(true);
        }
    }

    void expire() override {
        beast::error_code ignored;
        lowest().close(ignored);
    }

    void closeIfIdle() override {
        if (idle) {
            expire();
        } else if (deadline != Server::Clock::time_point::max()) {
            deadline = std::min(deadline, Server::Clock::now() + stopDeadline);
        }
    }

private:
    static constexpr bool isTls = !std::is_same_v<Stream, tcp::socket>;

    tcp::socket& lowest() { return beast::get_lowest_layer(stream); }

    void expiresAfter(Server::Clock::duration d) {
        deadline = Server::Clock::now() +
                   (server->stopping ? std::min<Server::Clock::duration>(d, stopDeadline) : d);
    }

    // Waits for the first byte of the next request: within the head deadline on a new
    // connection (set at accept), within the idle deadline on a kept-alive one.
    void awaitRequest(bool first) {
        if (server->stopping) {
            close();
            return;
        }
        if (buffer.size() > 0) { // pipelined: the next request is here already
            expiresAfter(headDeadline);
            readHead();
            return;
        }
        if (!first) {
            expiresAfter(idleDeadline);
        }
        idle = true;
        stream.async_read_some(buffer.prepare(4096), [self = this->shared_from_this(),
                                                      first](beast::error_code ec, size_t n) {
            self->idle = false;
            if (ec || self->server->stopping) {
                self->close();
                return;
            }
            self->buffer.commit(n);
            if (!first) {
                self->expiresAfter(headDeadline);
            }
            self->readHead();
        });
    }

    void readHead() {
        parser.emplace();
        parser->header_limit(headLimit);
        parser->body_limit(limits::body);
        http::async_read_header(
            stream, buffer, *parser,
            [self = this->shared_from_this()](beast::error_code ec, size_t) { self->onHead(ec); });
    }

    void onHead(const beast::error_code& ec) {
        if (ec) {
            failRead(ec);
            return;
        }
        started = std::chrono::steady_clock::now();
        {
            const auto& req = parser->get();
            method.assign(req.method_string().data(), req.method_string().size());
            path = pathOf(std::string_view(req.target().data(), req.target().size()));
            version = req.version();
            bytesIn = parser->content_length().value_or(0);
        }
        if (std::optional<Reply> refusal = refuseHead(*parser)) {
            answer(std::move(*refusal), false);
            return;
        }
        uint64_t declared = parser->content_length().value_or(parser->chunked() ? limits::body : 0);
        expiresAfter(transferDeadline(declared));
        const auto& req = parser->get();
        if (!parser->is_done() && beast::iequals(req[http::field::expect], "100-continue")) {
            continueReply.emplace(http::status::continue_, req.version());
            http::async_write(stream, *continueReply,
                              [self = this->shared_from_this()](beast::error_code ec, size_t) {
                                  if (ec) {
                                      self->close();
                                      return;
                                  }
                                  self->readBody();
                              });
            return;
        }
        readBody();
    }

    void readBody() {
        http::async_read(stream, buffer, *parser,
                         [self = this->shared_from_this()](beast::error_code ec, size_t) {
                             if (ec) {
                                 self->failRead(ec);
                                 return;
                             }
                             self->dispatch();
                         });
    }

    void failRead(const beast::error_code& ec) {
        std::optional<Reply> reply = replyToReadError(ec);
        if (!reply) {
            close();
            return;
        }
        if (started == std::chrono::steady_clock::time_point{}) {
            started = std::chrono::steady_clock::now();
        }
        answer(std::move(*reply), false);
    }

    // Hands the request to a worker; the reply comes back to this connection's strand.
    void dispatch() {
        http::request<http::string_body> req = parser->release();
        parser.reset();
        const Route* route = server->route(method, path);
        bool keepAlive = req.keep_alive();
        if (!route) {
            answer(Reply::notFound("no such endpoint"), keepAlive);
            return;
        }
        deadline = Server::Clock::time_point::max(); // the worker's time is not the client's
        net::post(shard.workers, [self = this->shared_from_this(), route, keepAlive,
                                  req = std::move(req)]() mutable {
            Reply reply = self->handle(*route, req);
            Server::Shard& shard = self->shard;
            if constexpr (isTls) {
                net::post(shard.io,
                          [self = std::move(self), keepAlive, reply = std::move(reply)]() mutable {
                              self->answer(std::move(reply), keepAlive);
                          });
            } else {
                // The worker writes what the socket takes at once (all of a usual reply), so
                // the client has it without waiting for the shard's thread to wake; the shard
                // sends the rest and reads on. Nothing else touches the connection meanwhile.
                keepAlive = self->prepare(std::move(reply), keepAlive);
                beast::error_code ec;
                self->serializer.emplace(*self->response);
                self->lowest().non_blocking(true, ec);
                if (!ec) {
                    http::write(self->stream, *self->serializer, ec);
                }
                net::post(shard.io, [self = std::move(self), keepAlive, ec] {
                    if (self->serializer->is_done()) {
                        self->replied(beast::error_code(), keepAlive);
                    } else if (ec == net::error::would_block || ec == net::error::try_again) {
                        self->finishWrite(keepAlive);
                    } else {
                        self->replied(ec, keepAlive);
                    }
                });
            }
        });
    }

    // On a worker thread.
    Reply handle(const Route& route, http::request<http::string_body>& req) {
        Database::clearThreadError();
        std::string_view body;
        if (route.isGet) {
            body = queryOf(std::string_view(req.target().data(), req.target().size()));
        } else {
            auto type = req[http::field::content_type];
            if (beast::iequals(type.substr(0, 19), "multipart/form-data")) {
                return Reply::badRequest("send the form as application/x-www-form-urlencoded");
            }
            body = req.body();
        }
        Reply reply;
        try {
            std::string error;
            std::optional<Form> form = Form::parse(body, error);
            if (!form) {
                return Reply::badRequest(error);
            }
            form->client = remote;
            reply = serve(route.handler, *form, server->services);
        } catch (...) {
            reply = Reply::text(500, "internal error");
        }
        reply.dbError = Database::threadError();
        return reply;
    }

    // Writes the reply and logs the request. Errors found while reading close the connection
    // after the reply: what follows on it cannot be read as a request.
    void answer(Reply reply, bool keepAlive) {
        keepAlive = prepare(std::move(reply), keepAlive);
        serializer.emplace(*response);
        finishWrite(keepAlive);
    }

    // Logs the request and makes its response; whether the connection stays open after it.
    bool prepare(Reply reply, bool keepAlive) {
        logRequest(reply);
        keepAlive = keepAlive && !server->stopping;
        response.emplace(static_cast<http::status>(reply.status), version);
        response->set(http::field::content_type, reply.contentType);
        response->set("X-Content-Type-Options", "nosniff");
        response->set(http::field::cache_control, "no-store");
        for (const auto& [name, value] : reply.headers) {
            response->set(name, value);
        }
        response->body() = std::move(reply.body);
        response->keep_alive(keepAlive);
        response->prepare_payload();
        return keepAlive;
    }

    // Sends what is left of the response.
    void finishWrite(bool keepAlive) {
        expiresAfter(transferDeadline(response->body().size()));
        http::async_write(stream, *serializer,
                          [self = this->shared_from_this(), keepAlive](
                              beast::error_code ec, size_t) { self->replied(ec, keepAlive); });
    }

    void replied(const beast::error_code& ec, bool keepAlive) {
        serializer.reset();
        response.reset();
        if (ec || !keepAlive) {
            close(!ec);
            return;
        }
        parser.reset();
        awaitRequest(false);
    }

    void logRequest(const Reply& reply) {
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        std::vector<LogField> fields = {
            {"remote", logSafe(remote, 64)},
            {"method", logSafe(method, 16)},
            {"path", logSafe(path)},
            {"status", static_cast<double>(reply.status)},
            {"ms", ms},
            {"bytes_in", static_cast<double>(bytesIn)},
            {"bytes_out", static_cast<double>(reply.body.size())},
        };
        if (!reply.dbError.empty()) {
            fields.emplace_back("db_error", logSafe(reply.dbError));
        }
        logLine("request", fields);
        bytesIn = 0;
        started = {};
        method.clear();
        path.clear();
    }

    // Ends the connection. After a reply the client may still be sending a body that was
    // refused unread: reading and dropping it for a moment lets the client see the reply
    // instead of a reset.
    void close(bool drain = false) {
        beast::error_code ignored;
        if constexpr (isTls) {
            if (!closing) {
                closing = true;
                expiresAfter(closeDeadline);
                stream.async_shutdown(
                    [self = this->shared_from_this()](beast::error_code) { self->expire(); });
                return;
            }
        } else if (drain) {
            lowest().shutdown(tcp::socket::shutdown_send, ignored);
            expiresAfter(closeDeadline);
            buffer.clear();
            discard();
            return;
        }
        lowest().shutdown(tcp::socket::shutdown_both, ignored);
        lowest().close(ignored);
    }

    void discard() {
        buffer.consume(buffer.size());
        stream.async_read_some(buffer.prepare(64 * 1024),
                               [self = this->shared_from_this()](beast::error_code ec, size_t) {
                                   if (ec) {
                                       self->expire();
                                       return;
                                   }
                                   self->discard();
                               });
    }

    std::shared_ptr<Server> server;
    Server::Shard& shard;
    Stream stream;
    std::string remote; // the client's address
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::optional<http::response<http::empty_body>> continueReply;
    std::optional<http::response<http::string_body>> response;
    std::optional<http::response_serializer<http::string_body>> serializer; // of `response`
    std::chrono::steady_clock::time_point started; // the request's head was read
    std::string method;                            // of the request under way, for the log
    std::string path;                              // its target without the query
    unsigned version = 11;                         // its HTTP version, 11 for 1.1
    uint64_t bytesIn = 0;                          // its declared body size
    bool idle = false;                             // waiting for a request to begin
    bool closing = false;                          // TLS shutdown under way
};

} // namespace

void HttpService::Server::accept() {
    Shard& shard = *shards[nextShard];
    nextShard = (nextShard + 1) % shards.size();
    acceptor->async_accept(
        shard.io, [self = shared_from_this(), &shard](beast::error_code ec, tcp::socket socket) {
            self->onAccept(ec, std::move(socket), shard);
        });
}

void HttpService::Server::onAccept(const beast::error_code& ec, tcp::socket socket, Shard& shard) {
    if (stopping || ec == net::error::operation_aborted) {
        return;
    }
    if (ec) {
        // Out of file descriptors, most likely: wait for connections to end rather than spin.
        retryAccept->expires_after(50ms);
        retryAccept->async_wait([self = shared_from_this()](beast::error_code waitError) {
            if (!waitError && !self->stopping) {
                self->accept();
            }
        });
        return;
    }
    beast::error_code peerError;
    tcp::endpoint peer = socket.remote_endpoint(peerError);
    std::string address = peerError ? std::string("?") : peer.address().to_string();
    if (!admit(address)) {
        // Over a cap: refused at once, never queued.
        socket.close(peerError);
    } else {
        socket.set_option(tcp::no_delay(true), peerError);
        net::post(shard.io, [self = shared_from_this(), &shard, address = std::move(address),
                             socket = std::move(socket)]() mutable {
            if (self->tls) {
                using TlsStream = net::ssl::stream<tcp::socket>;
                std::make_shared<Session<TlsStream>>(
                    self, shard, TlsStream(std::move(socket), *self->tls), std::move(address))
                    ->start();
            } else {
                std::make_shared<Session<tcp::socket>>(self, shard, std::move(socket),
                                                       std::move(address))
                    ->start();
            }
        });
    }
    accept();
}

HttpService::HttpService(Services& services, const Options& options)
    : server(std::make_shared<Server>(services, options)) {}

// Defined where httplib.h is included, since destroying the server needs its complete type.
HttpService::~HttpService() = default;

int HttpService::port() const {
    return server->boundPort;
}

bool HttpService::bind(std::string& error) {
    const Options& o = server->options;
    if (!o.tlsCert.empty()) {
        try {
            server->tls.emplace(net::ssl::context::tls_server);
            server->tls->set_options(net::ssl::context::default_workarounds |
                                     net::ssl::context::no_sslv2 | net::ssl::context::no_sslv3 |
                                     net::ssl::context::single_dh_use);
            SSL_CTX_set_min_proto_version(server->tls->native_handle(), TLS1_2_VERSION);
            server->tls->use_certificate_chain_file(o.tlsCert);
            server->tls->use_private_key_file(o.tlsKey, net::ssl::context::pem);
        } catch (const std::exception&) {
            error = "cannot load the TLS certificate " + o.tlsCert + " or key " + o.tlsKey;
            return false;
        }
    }
    beast::error_code ec;
    net::ip::address address = net::ip::make_address(o.host, ec);
    tcp::endpoint endpoint(address, static_cast<unsigned short>(o.port));
    tcp::acceptor& a = *server->acceptor;
    if (!ec) {
        a.open(endpoint.protocol(), ec);
    }
    if (!ec) {
        a.set_option(net::socket_base::reuse_address(true), ec);
        a.bind(endpoint, ec);
    }
    if (!ec) {
        a.listen(net::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        error = "cannot listen on " + o.host + ":" + std::to_string(o.port) + ": " + ec.message();
        return false;
    }
    server->boundPort = a.local_endpoint().port();
    return true;
}

bool HttpService::run() {
    server->accept();
    std::vector<std::thread> threads;
    for (auto& shard : server->shards) {
        Server::Shard* s = shard.get();
        s->sweep(server->stopping);
        if (s != server->shards.front().get()) {
            threads.emplace_back([s] { s->io.run(); });
        }
    }
    server->shards.front()->io.run();
    for (std::thread& t : threads) {
        t.join();
    }
    for (auto& shard : server->shards) {
        shard->workers.join();
    }
    return true;
}

void HttpService::stop() {
    net::post(server->shards.front()->io, [s = server] {
        s->stopping = true;
        beast::error_code ignored;
        s->acceptor->close(ignored);
        s->retryAccept->cancel();
        for (auto& shard : s->shards) {
            net::post(shard->io, [shard = shard.get()] {
                for (Server::Connection* c : shard->connections) {
                    c->closeIfIdle();
                }
            });
        }
    });
}

} // namespace service
