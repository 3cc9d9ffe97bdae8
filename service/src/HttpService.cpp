/*
 * Serves the endpoint table over HTTP, or over HTTPS when a certificate is configured. The
 * constructor picks the kind of server, bind() sets it up, adds the routes and opens the port, and
 * run() then accepts connections until stop(). A request passes the pre-routing handler, has its
 * query or body parsed by handleForm, reaches its endpoint's handler and goes out through respond.
 * Thread-local state carries the start time and database error from the pre-routing handler to the
 * logger, which run on the same thread.
 */
#include "HttpService.h"

#include "Fields.h"
#include "Log.h"

#include <chrono>
#include <httplib.h>
#include <sys/socket.h>

namespace service {

namespace {

// When the request on this thread started, set by the pre-routing handler for the log.
thread_local std::chrono::steady_clock::time_point requestStart;
// The logger clears this after use. A request logged without having reached the pre-routing
// handler then shows 0 ms, not the time since an earlier request on the same thread.
thread_local bool requestTimed = false;

// The library matches paths as regular expressions; ours are literal.
std::string literalPattern(const std::string& path) {
    // Unescaped, a dot would match any character; "/a.b" becomes "/a\.b".
    std::string out;
    for (char c : path) {
        if (std::strchr(".^$|()[]{}*+?\\", c)) {
            out += '\\';
        }
        out += c;
    }
    return out;
}

void respond(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
    for (const auto& [name, value] : reply.headers) {
        res.set_header(name.c_str(), value);
    }
}

// GET queries and POST bodies both come through here and so obey the same rules. The Form lives in
// this call, so a handler must not keep pointers into it.
Reply handleForm(std::string_view text, Handler handler, Services& services) {
    std::string error;
    std::optional<Form> form = Form::parse(text, error);
    if (!form) {
        return Reply::badRequest(error);
    }
    return handler(*form, services);
}

// The query of a request target, without the "?"; empty when there is none.
std::string_view queryOf(const std::string& target) {
    // This works on the raw target, whose escapes are still in place for Form::parse to decode
    // once. "/p?a=1#x" gives "a=1". The view points into `target`, which must outlive it.
    size_t mark = target.find('?');
    if (mark == std::string::npos) {
        return {};
    }
    std::string_view query(target);
    query.remove_prefix(mark + 1);
    size_t fragment = query.find('#');
    return query.substr(0, fragment);
}

} // namespace

HttpService::HttpService(Services& services, const Options& options)
    : services(services), options(options) {
    // A certificate or key that cannot be loaded raises no error here; bind() finds it through
    // is_valid().
    if (!options.tlsCert.empty()) {
        server =
            std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
    } else {
        server = std::make_unique<httplib::Server>();
    }
}

// Defined where httplib.h is included, since destroying the server needs its complete type.
HttpService::~HttpService() = default;

bool HttpService::bind(std::string& error) {
    if (!server->is_valid()) {
        error = "cannot load the TLS certificate " + options.tlsCert + " or key " + options.tlsKey;
        return false;
    }
    if (!options.tlsCert.empty()) {
        // The cast holds because the constructor creates an SSLServer exactly when tlsCert is set.
        auto* tls = static_cast<httplib::SSLServer*>(server.get());
        SSL_CTX_set_min_proto_version(tls->ssl_context(), TLS1_2_VERSION);
    }
    int threads = options.threads;
    // The library calls this when it starts listening and owns the pool it gets.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server->set_keep_alive_max_count(1000);
    // A kept-alive connection occupies a pool thread while it waits, so the short timeout frees
    // threads from idle clients.
    server->set_keep_alive_timeout(5);
    server->set_read_timeout(10);
    server->set_write_timeout(10);
    server->set_tcp_nodelay(true);
    server->set_payload_max_length(limits::body);
    // Setting this callback replaces the library's own, so its defaults are applied by hand. The
    // socket is remembered for the second listen() below.
    server->set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        listenSocket = sock;
    });
    addRoutes();

    // Port 0 lets the system choose a free port, and boundPort records the one it chose; a failure
    // there comes back negative.
    if (options.port == 0) {
        boundPort = server->bind_to_any_port(options.host);
    } else if (server->bind_to_port(options.host, options.port)) {
        boundPort = options.port;
    }
    if (boundPort <= 0) {
        error = "cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " +
                std::strerror(errno);
        return false;
    }
    // The packaged library listens with a backlog of 5, which drops connections when many
    // clients connect at once; listening again on the same socket only enlarges the queue.
    if (listenSocket >= 0) {
        ::listen(listenSocket, 1024);
    }
    return true;
}

// Blocks until stop() is called, and needs a bind() that succeeded.
bool HttpService::run() {
    return server->listen_after_bind();
}

void HttpService::stop() {
    server->stop();
}

void HttpService::addRoutes() {
    // Capturing this reference binds the route lambdas to the Services object itself, so they stay
    // valid after this method returns; the handler is copied for the same reason.
    Services& s = services;
    for (const Endpoint& e : endpoints()) {
        std::string pattern = literalPattern(e.path);
        Handler handler = e.handler;
        // The std::string makes this compare characters, not pointers. Any method other than GET
        // is registered as POST.
        if (std::string(e.method) == "GET") {
            server->Get(pattern,
                        [&s, handler](const httplib::Request& req, httplib::Response& res) {
                            respond(res, handleForm(queryOf(req.target), handler, s));
                        });
            continue;
        }
        // A POST reads its own body: the library would cap form bodies at 8 KiB, and a save
        // is megabytes.
        server->Post(pattern, [&s, handler](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& read) {
            // Form::parse reads only percent-encoded pairs, so a multipart body is turned down
            // before it is read.
            if (req.is_multipart_form_data()) {
                respond(res, Reply::badRequest("send the form as "
                                               "application/x-www-form-urlencoded"));
                return;
            }
            std::string body;
            // Content-Length is only the client's claim, so the reservation is capped at the body
            // limit; without the header it is 0 and the string grows as data comes.
            body.reserve(
                std::min<uint64_t>(req.get_header_value<uint64_t>("Content-Length"), limits::body));
            bool tooLarge = false;
            bool complete = read([&](const char* data, size_t length) {
                // Counting received bytes also covers bodies that declare no length. With 16777206
                // bytes held, a piece of 10 still fits the 16777216 limit and one of 11 stops the
                // reading.
                if (body.size() + length > limits::body) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, length);
                return true;
            });
            if (!complete) {
                // The library refuses a declared length past the limit before reading (413).
                tooLarge = tooLarge || res.status == 413;
                respond(res, tooLarge ? Reply::text(413, "the request body is too large")
                                      : Reply::badRequest("the request body is incomplete"));
                return;
            }
            respond(res, handleForm(body, handler, s));
        });
    }

    server->set_pre_routing_handler([](const httplib::Request&, httplib::Response& res) {
        requestStart = std::chrono::steady_clock::now();
        requestTimed = true;
        // Pool threads serve many requests, so an error left by an earlier one would otherwise be
        // logged with this one.
        Database::clearThreadError();
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Cache-Control", "no-store");
        // Unhandled lets the request go on to its route.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library also calls this for error statuses set by the routes, whose own text must be
        // kept.
        if (!res.body.empty()) {
            return;
        }
        const char* text = res.status == 404   ? "no such endpoint"
                           : res.status == 413 ? "the request is too large"
                           : res.status == 414 ? "the request line is too long"
                                               : "the request was refused";
        res.set_content(text, "text/plain; charset=utf-8");
    });
    server->set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            // The client gets a fixed text; the exception's message is neither sent nor logged.
            res.status = 500;
            res.set_content("internal error", "text/plain; charset=utf-8");
        });
    server->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        double ms = 0;
        if (requestTimed) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                           requestStart)
                     .count();
            requestTimed = false;
        }
        // Text from the client goes through logSafe before it is logged. bytes_in is the declared
        // length, so it is 0 when none was given, and bytes_out counts the body without headers.
        std::vector<LogField> fields = {
            {"remote", logSafe(req.remote_addr, 64)},
            {"method", logSafe(req.method, 16)},
            {"path", logSafe(req.path)},
            {"status", static_cast<double>(res.status)},
            {"ms", ms},
            {"bytes_in", static_cast<double>(req.get_header_value<uint64_t>("Content-Length"))},
            {"bytes_out", static_cast<double>(res.body.size())},
        };
        std::string dbError = Database::threadError();
        if (!dbError.empty()) {
            fields.emplace_back("db_error", logSafe(dbError));
        }
        logLine("request", fields);
    });
}

} // namespace service
