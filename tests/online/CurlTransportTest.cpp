// The libcurl transport against servers on loopback: time-outs, refused URLs, verified TLS, and
// a shutdown that stops the worker and never runs the handlers of what was outstanding.
#include "online/CurlTransport.h"

#include "LoopbackServer.h"
#include "persistence/Log.h"
#include "support/TestCertificate.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs CurlTransport against small servers inside the test process and checks what a reply handler
// gets. A typical test sets options, builds a transport, sends a request with a ReplyLog's handler
// and then pumps deliverReplies on its own thread, since handlers run there and not inside send.
// Status 0 stands for every failure: a refused URL, a time-out, a dropped connection, an oversized
// reply or a bad certificate. Many logs are declared after their transport and so die before it,
// which works only because destroying a transport runs no handler. The environment and the log
// sink belong to the whole process, so helpers change them around a test.
HttpRequest getRequest(const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.tag = "test";
    return request;
}

// A proxy on loopback that counts the connections made to it and answers none.
class ProxyListener {
public:
    // The address is zeroed, so bind gets port 0 and the kernel picks a free port, which
    // getsockname then reads back. The thread starts last because its loop uses fd from the first
    // pass.
    ProxyListener() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd, 16);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] {
            while (!stopping) {
                pollfd waiting{fd, POLLIN, 0};
                // The poll gives up after 20 ms so that the loop looks at stopping again. A plain
                // blocking accept would leave the destructor's join waiting for a connection that
                // never comes.
                if (poll(&waiting, 1, 20) == 1) {
                    int client = accept(fd, nullptr, nullptr);
                    if (client >= 0) {
                        // Counted before the close, so a client that sees its connection dropped
                        // can rely on the counter having moved already.
                        ++connections;
                        close(client);
                    }
                }
            }
        });
    }
    // The flag goes up first and the descriptor is closed only after the join, because the thread
    // may still be polling it until then.
    ~ProxyListener() {
        stopping = true;
        thread.join();
        close(fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Written by the listener's thread and read by the test's, hence atomic.
    std::atomic<int> connections{0};

private:
    int fd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

// Sets the environment variables for the scope, restoring them after.
class ScopedEnvironment {
public:
    void set(const char* name, const std::string& value) {
        remember(name);
        setenv(name, value.c_str(), 1);
    }
    void unset(const char* name) {
        remember(name);
        unsetenv(name);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    void remember(const char* name) {
        const char* value = std::getenv(name);
        // The value is copied because getenv's pointer need not survive the next setenv. An empty
        // optional marks a name that was not set at all, which differs from one set to an empty
        // text.
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Swallows log lines during each test. The sink is global, so TearDown clears it again, by which
// time the transports local to the test body are gone.
class CurlTransportTest : public testing::Test {
protected:
    void SetUp() override {
        Log::setSink([](const std::string&) {});
    }
    void TearDown() override { Log::setSink({}); }
};

TEST_F(CurlTransportTest, PlainHttpOnlyToLoopback) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://play.example.org/games/brevanta/users/login.php", true},
        {"http://127.0.0.1:8088/games/brevanta/users/login.php", true},
        {"http://127.8.9.10/", true},
        {"http://localhost:8088/", true},
        {"http://[::1]:8088/", true},
        {"HTTP://127.0.0.1/", true},
        {"http://play.example.org/games/brevanta/users/login.php", false},
        {"http://127.0.0.1.example.org/", false},
        {"http://10.0.0.1/", false},
        {"http://[::ffff:10.0.0.1]/", false},
        {"http://localhost.example.org/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"gopher://127.0.0.1/", false},
        {"not a url", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurlTransport::isAllowedUrl(c.url), c.allowed) << c.url;
    }
}

TEST_F(CurlTransportTest, RefusedUrlFailsOnceWithoutSending) {
    CurlTransport transport;
    ReplyLog log;
    transport.send(getRequest("http://play.example.org/games/brevanta/users/login.php"),
                   log.handler());
    // A refusal is known at once, yet the handler must wait for deliverReplies, so a caller is
    // never re-entered from its own send.
    EXPECT_EQ(log.calls, 0);
    transport.deliverReplies();
    // The second delivery would raise calls to 2 if the failed request were not removed once
    // reported.
    transport.deliverReplies();
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.status, 0);
    EXPECT_EQ(transport.pendingCount(), 0u);
}

TEST_F(CurlTransportTest, SilentServerTimesOut) {
    SilentServer silent;
    CurlTransport::Options options;
    // One second keeps the test short. The bound below is loose for slow machines but stays under
    // the 20 seconds deliverUntil allows.
    options.stallTimeoutSeconds = 1;
    CurlTransport transport(options);
    ReplyLog log;
    auto started = std::chrono::steady_clock::now();
    transport.send(getRequest(silent.url()), log.handler());
    ASSERT_TRUE(deliverUntil([&] { transport.deliverReplies(); }, [&] { return log.calls > 0; }));
    EXPECT_EQ(log.status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// The stall limit has to hold for both methods. The POST has a body of 2016 bytes to send first,
// and that upload must not buy it more time than the GET gets.
TEST_F(CurlTransportTest, AStalledGetOrPostEndsAtTheSameLimit) {
    const long limit = 2;
    for (HttpRequest::Method method : {HttpRequest::Method::GET, HttpRequest::Method::POST}) {
        const bool post = method == HttpRequest::Method::POST;
        SCOPED_TRACE(post ? "POST" : "GET");
        SilentServer silent;
        CurlTransport::Options options;
        options.stallTimeoutSeconds = limit;
        CurlTransport transport(options);
        HttpRequest request = getRequest(silent.url());
        request.method = method;
        if (post) {
            request.body = "user_id=17&data=" + std::string(2000, 'x');
        }
        ReplyLog log;
        auto started = std::chrono::steady_clock::now();
        transport.send(request, log.handler());
        ASSERT_TRUE(
            deliverUntil([&] { transport.deliverReplies(); }, [&] { return log.calls > 0; }));
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(log.status, 0);
        // With a limit of 2 the accepted window runs from 1900 to 3500 ms. The 100 ms below the
        // limit absorb timer rounding, the 1500 ms above it scheduling and the 5 ms polling steps.
        EXPECT_GE(took, std::chrono::milliseconds(limit * 1000 - 100));
        EXPECT_LT(took, std::chrono::milliseconds(limit * 1000 + 1500));
    }
}

TEST_F(CurlTransportTest, NoRequestToLoopbackGoesThroughTheEnvironmentsProxy) {
    ProxyListener proxy;
    LoopbackServer server;
    ScopedEnvironment environment;
    // libcurl reads http_proxy in lower case only, while the other names count in both cases, so
    // this list covers the spellings it honours.
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        environment.set(name, proxy.url());
    }
    // An inherited exemption list could keep requests away from the proxy by itself, and the zero
    // counts below would then prove nothing about the transport.
    environment.unset("no_proxy");
    environment.unset("NO_PROXY");
    struct Case {
        const char* what;
        std::string url;
        bool useSystemProxy;
        int status;   // what the request gets
        int viaProxy; // connections the proxy sees
    };
    // Both rows for the named service end in status 0, so only the connection count tells them
    // apart: the proxy is reached once when it was asked for and not at all otherwise. The
    // loopback rows must bypass it even when it was asked for.
    const std::vector<Case> cases = {
        {"loopback", server.url() + "a", false, 200, 0},
        {"loopback, system proxy asked for", server.url() + "b", true, 200, 0},
        {"localhost, system proxy asked for", server.url("http", "localhost") + "c", true, 200, 0},
        {"named https service", "https://play.example.org/games/brevanta/users/login.php", false, 0,
         0},
        {"named https service, system proxy asked for",
         "https://play.example.org/games/brevanta/users/login.php", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter runs on over all cases, so each one is judged by the difference.
        const int before = proxy.connections;
        CurlTransport::Options options;
        options.useSystemProxy = c.useSystemProxy;
        options.connectTimeoutSeconds = 5;
        CurlTransport transport(options);
        ReplyLog log;
        transport.send(getRequest(c.url), log.handler());
        ASSERT_TRUE(
            deliverUntil([&] { transport.deliverReplies(); }, [&] { return log.calls > 0; }));
        EXPECT_EQ(log.status, c.status);
        EXPECT_EQ(proxy.connections - before, c.viaProxy);
    }
    // One recorded request for each of the three loopback rows.
    EXPECT_EQ(server.received().size(), 3u);
}

// The options follow the environment as it is at each call. Only the text 1 switches the proxy on;
// another affirmative word such as yes leaves it off.
TEST_F(CurlTransportTest, TheProgramsUseTheSystemProxyOnlyWhenTheSettingSaysSo) {
    ScopedEnvironment environment;
    environment.unset("ORVALIS_USE_SYSTEM_PROXY");
    EXPECT_FALSE(CurlTransport::programOptions().useSystemProxy);
    environment.set("ORVALIS_USE_SYSTEM_PROXY", "yes");
    EXPECT_FALSE(CurlTransport::programOptions().useSystemProxy);
    environment.set("ORVALIS_USE_SYSTEM_PROXY", "1");
    EXPECT_TRUE(CurlTransport::programOptions().useSystemProxy);
}

TEST_F(CurlTransportTest, RefusedConnectionFails) {
    int port = 0;
    {
        LoopbackServer gone; // a port that was just free and is closed again
        port = std::stoi(gone.url().substr(gone.url().rfind(':') + 1));
    }
    CurlTransport transport;
    ReplyLog log;
    transport.send(getRequest("http://127.0.0.1:" + std::to_string(port) + "/x"), log.handler());
    ASSERT_TRUE(deliverUntil([&] { transport.deliverReplies(); }, [&] { return log.calls > 0; }));
    EXPECT_EQ(log.status, 0);
}

// Each handler holds a copy of the shared pointer, so its use count shows how many handlers are
// still alive.
TEST_F(CurlTransportTest, ShutdownAbandonsOutstandingRequests) {
    SilentServer silent;
    LoopbackServer server;
    auto held = std::make_shared<int>(0); // stands for the view a handler keeps alive
    int calls = 0;
    auto started = std::chrono::steady_clock::now();
    {
        CurlTransport transport;
        transport.send(getRequest(silent.url()),
                       [held, &calls](int, std::string) { ++calls; }); // never answered
        transport.send(getRequest(server.url() + "answered"),
                       [held, &calls](int, std::string) { ++calls; }); // answered, not delivered
        // Pumps with an empty deliver function on purpose: the answered request must stay
        // undelivered until the transport is destroyed.
        ASSERT_TRUE(deliverUntil([] {}, [&] { return server.received().size() == 1; }));
        // The server records a request before it answers, so this pause gives the reply time to
        // reach the transport.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // One reference here and one in each of the two handlers, the answered one included.
        EXPECT_EQ(held.use_count(), 3);
    } // destroyed here, on this thread
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(held.use_count(), 1); // the handlers are gone too
}

TEST_F(CurlTransportTest, ManyRequestsInFlightEachAnsweredOnce) {
    LoopbackServer server;
    CurlTransport transport;
    // Sized once and never grown, because each handler keeps a pointer to its own element and a
    // reallocation would leave it dangling.
    std::vector<ReplyLog> logs(20);
    for (size_t i = 0; i < logs.size(); ++i) {
        transport.send(getRequest(server.url() + "n" + std::to_string(i)), logs[i].handler());
    }
    ASSERT_TRUE(deliverUntil([&] { transport.deliverReplies(); },
                             [&] { return transport.pendingCount() == 0; }));
    for (ReplyLog& log : logs) {
        EXPECT_EQ(log.calls, 1);
        EXPECT_EQ(log.status, 200);
        EXPECT_EQ(log.body, "ok");
    }
}

// The headless game's frame waits for what it asked: after the wait every reply is ready, so the
// next delivery runs them all; a silent server keeps the wait to its limit.
TEST_F(CurlTransportTest, WaitingForRepliesMakesTheNextDeliveryRunThemAll) {
    LoopbackServer server;
    CurlTransport transport;
    std::vector<ReplyLog> logs(5);
    for (size_t i = 0; i < logs.size(); ++i) {
        transport.send(getRequest(server.url() + "n" + std::to_string(i)), logs[i].handler());
    }
    // Adds a failure with an empty handler to the pending requests. The wait must count it as
    // ready, and the delivery must clear it without calling anything.
    transport.failWithoutSending({});
    EXPECT_TRUE(transport.waitForReplies(std::chrono::seconds(10)));
    transport.deliverReplies();
    EXPECT_EQ(transport.pendingCount(), 0u);
    for (ReplyLog& log : logs) {
        EXPECT_EQ(log.calls, 1);
        EXPECT_EQ(log.status, 200);
    }
    EXPECT_TRUE(transport.waitForReplies(std::chrono::seconds(0))); // nothing pending

    SilentServer silent;
    ReplyLog unanswered;
    // This request is still outstanding when the test ends. Its log is destroyed before the
    // transport, which must therefore drop the handler unrun.
    transport.send(getRequest(silent.url()), unanswered.handler());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(transport.waitForReplies(std::chrono::milliseconds(300)));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    transport.deliverReplies();
    EXPECT_EQ(unanswered.calls, 0);
}

TEST_F(CurlTransportTest, ReplyLargerThanTheLimitFails) {
    LoopbackServer server;
    server.reply("/big", 200, std::string(4096, 'x'));
    CurlTransport::Options options;
    // The reply of 4096 bytes is four times this limit. It is reported as a failure with an empty
    // body, although the server answered 200, and no truncated part is passed on.
    options.maxReplyBytes = 1024;
    CurlTransport transport(options);
    ReplyLog log;
    transport.send(getRequest(server.url() + "big"), log.handler());
    ASSERT_TRUE(deliverUntil([&] { transport.deliverReplies(); }, [&] { return log.calls > 0; }));
    EXPECT_EQ(log.status, 0);
    EXPECT_EQ(log.body, "");
}

TEST_F(CurlTransportTest, TlsCertificatesAreVerified) {
    TestCertificate certificate;
    // The process id keeps test programs running at the same time from overwriting each other's
    // file.
    const std::string pemFile =
        (fs::temp_directory_path() / ("orvalis-ca-" + std::to_string(getpid()))).string();
    certificate.writeCertificate(pemFile);
    LoopbackServer server(std::make_unique<httplib::SSLServer>(certificate.cert, certificate.key));
    struct Case {
        const char* what;
        std::string url;
        std::string caFile;
        int status;
    };
    // All three rows reach the same server with the same certificate; only the trusted CA file and
    // the host name in the URL change. A certificate must both chain to a trusted one and match
    // the name, so either fault alone gives status 0.
    const std::vector<Case> cases = {
        {"trusted", server.url("https"), pemFile, 200},
        {"not trusted by the system", server.url("https"), "", 0},
        {"name does not match", server.url("https", "localhost"), pemFile, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurlTransport::Options options;
        options.caFile = c.caFile;
        CurlTransport transport(options);
        ReplyLog log;
        transport.send(getRequest(c.url), log.handler());
        ASSERT_TRUE(
            deliverUntil([&] { transport.deliverReplies(); }, [&] { return log.calls > 0; }));
        EXPECT_EQ(log.status, c.status);
    }
    fs::remove(pemFile);
}

} // namespace
