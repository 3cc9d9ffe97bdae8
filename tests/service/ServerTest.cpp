// The service as a program: command line, HTTPS, graceful stop, and durability when killed.
#include "Harness.h"
#include "support/TestCertificate.h"

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace servicetest {
namespace {

// Command-line and TLS behaviour does not depend on the backend: run it in the SQLite run only.
#define SQLITE_RUN_ONLY()                                                                          \
    if (backend() != Backend::Sqlite) {                                                            \
        GTEST_SKIP() << "runs with the SQLite backend";                                            \
    }

// Runs the program to its end and checks exit code and output together: 0 for the help text, 2 for
// a command line it refuses.
TEST(ServiceCommandLine, HelpAndRefusals) {
    SQLITE_RUN_ONLY();
    std::string out;
    EXPECT_EQ(runServiceToEnd({"--help"}, out), 0);
    EXPECT_NE(out.find("--listen ADDR:PORT"), std::string::npos) << out;
    EXPECT_NE(out.find("--database URL"), std::string::npos);

    // All refusals share exit code 2, so the phrase is what shows that the right check refused.
    // Give args at least two entries, because the failure message below reads args[0] and args[1].
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The first three addresses are not loopback and come without TLS options. Port 99999 is above
    // 65535, the highest TCP port. The certificate path comes without a key, so that refusal is
    // about the missing partner and not the absent file.
    const Case cases[] = {
        {{"--listen", "0.0.0.0:0"}, "loopback"},
        {{"--listen", "[::]:0"}, "loopback"},
        {{"--listen", "192.0.2.7:8080"}, "loopback"},
        {{"--listen", "example.com:80"}, "IP address"},
        {{"--listen", "127.0.0.1:99999"}, "port"},
        {{"--tls-cert", "/nonexistent.pem"}, "go together"},
        {{"--database", "mysql://x"}, "postgresql://"},
        {{"--threads", "0"}, "--threads"},
        {{"--frobnicate", "1"}, "unknown option"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(runServiceToEnd(c.args, output), 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
}

TEST(ServiceTls, ServesHttpsWithTheGivenCertificate) {
    SQLITE_RUN_ONLY();
    std::string dir = makeTempDir("orvalis-service-tls-");
    std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
    TestCertificate certificate;
    certificate.writeCertificate(cert);
    certificate.writeKey(key);
    ServiceProcess service;
    std::string error;
    ASSERT_TRUE(service.start({"--data-dir", dir + "/data", "--tls-cert", cert, "--tls-key", key},
                              dir + "/service.log", error))
        << error;
    {
        httplib::SSLClient client("127.0.0.1", service.port());
        // The service's own certificate file is the client's trust root, so the request succeeds
        // only if the certificate presented verifies against it.
        client.set_ca_cert_path(cert.c_str());
        client.enable_server_certificate_verification(true);
        auto health = client.Get("/healthz");
        ASSERT_TRUE(health) << httplib::to_string(health.error());
        EXPECT_EQ(health->status, 200);
        auto reg = client.Post("/games/brevanta/users/register.php",
                               formText({{"email", "tls@example.com"},
                                         {"pass", sha256Hex("p")},
                                         {"user", "Tls"},
                                         {"type", "1"},
                                         {"fid", ""}}),
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(reg);
        EXPECT_EQ(reg->status, 200);
        // Plain HTTP to the HTTPS port gets no reply.
        httplib::Client plain("127.0.0.1", service.port());
        // Bounds the wait at five seconds, since the server may sit waiting for a TLS handshake
        // that this client will not send. A failed request and a status other than 200 both pass.
        plain.set_read_timeout(5);
        auto refused = plain.Get("/healthz");
        EXPECT_TRUE(!refused || refused->status != 200);
    }
    EXPECT_EQ(service.stop(), 0);

    std::string output;
    // Both TLS options are present, so the command line is accepted and the failure comes from the
    // certificate itself. It ends with 1, apart from the 2 of a refused command line.
    EXPECT_EQ(runServiceToEnd({"--data-dir", dir + "/data", "--listen", "127.0.0.1:0", "--tls-cert",
                               dir + "/missing.pem", "--tls-key", key},
                              output),
              1);
    EXPECT_NE(output.find("TLS"), std::string::npos) << output;
    std::filesystem::remove_all(dir);
}

using ServiceLifecycle = ServiceTest;

// A raw connection, so that a request can be cut in two around a signal.
int connectTo(int port) {
    // Returns a connected descriptor that the caller must close, or -1 with nothing left open. A
    // failed socket() needs no check of its own: connect() then fails on -1 and takes the same
    // branch.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST_F(ServiceLifecycle, SigtermLetsTheRequestUnderWayFinish) {
    Player ann = registerPlayer("Ann");
    std::string body =
        formText({{"sender_id", ann.id}, {"msg", "sent across the stop"}, {"token", ann.token}});
    // Content-Length announces the whole body although only half goes out at first, so the service
    // has to wait for the rest. "Connection: close" makes it close the socket after replying,
    // which ends the read loop below.
    std::string head = "POST /games/brevanta/chat/send.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                       "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    int fd = connectTo(service->port());
    ASSERT_GE(fd, 0);
    std::string first = head + body.substr(0, body.size() / 2);
    ASSERT_EQ(write(fd, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    // Time for the service to take the connection and start reading the body.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    service->signal(SIGTERM);
    // Lets the signal take effect while the body is still incomplete; without the pause the
    // request could finish before the stop begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string rest = body.substr(body.size() / 2);
    ASSERT_EQ(write(fd, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    std::string reply;
    char buffer[1024];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        reply.append(buffer, n);
    }
    close(fd);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_EQ(service->waitExit(30), 0);
    EXPECT_NE(serviceLog().find("\"event\":\"stopped\""), std::string::npos);

    // A new process reads the message back, so the 200 above stood for a stored message, not one
    // held only in memory.
    startService();
    Json chat(get("/games/brevanta/chat/messages.php", {}).body);
    EXPECT_EQ(chat.get("messages", "msg", 0), "sent across the stop");
}

// Parallel clients write until the service is killed, and after a restart the data is compared
// with what each client saw answered. A write sent but not answered may be present or absent.
TEST_F(ServiceLifecycle, KilledDuringWritesLosesNothingThatWasAnswered) {
    constexpr int writers = 4;
    std::vector<Player> players;
    for (int i = 0; i < writers; ++i) {
        players.push_back(registerPlayer("Writer" + std::to_string(i)));
    }
    // Each writer saves, posts a score and chats in turn, noting the last of each answered 200.
    std::atomic<bool> stop = false;
    std::atomic<int> answered = 0;
    struct Acked {
        int save = 0, score = 0, message = 0;
    };
    // Sized before the threads start, so the elements do not move. Each thread writes only its own
    // element and the main thread reads them after join(), so the plain int fields need no lock.
    std::vector<Acked> acked(writers);
    int port = service->port();
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_read_timeout(10);
            const Player& p = players[w];
            auto send = [&](const std::string& path, const Fields& fields) {
                auto r = client.Post(path.c_str(), formText(fields),
                                     "application/x-www-form-urlencoded");
                // A lost connection gives an empty result, and an error gives another status. Both
                // count as not answered, and the writer ends without noting that number.
                return r && r->status == 200;
            };
            std::string padding(20000, 'p');
            // Numbering starts at 1, which leaves 0 in Acked to mean that nothing was answered
            // yet.
            for (int i = 1; !stop && i < 100000; ++i) {
                std::string n = std::to_string(i);
                if (!send("/games/brevanta/files/save.php", {{"user_id", p.id},
                                                             {"data", "save-" + n + padding},
                                                             {"airportname", "W"},
                                                             {"token", p.token}})) {
                    return;
                }
                acked[w].save = i;
                if (!send("/games/brevanta/leaderboard/save.php",
                          {{"user_id", p.id}, {"score", n}, {"region", "1"}, {"token", p.token}})) {
                    return;
                }
                acked[w].score = i;
                if (!send("/games/brevanta/chat/send.php",
                          {{"sender_id", p.id},
                           {"msg", "w" + std::to_string(w) + "-" + n},
                           {"token", p.token}})) {
                    return;
                }
                acked[w].message = i;
                // A full round counts as three writes, so the 120 waited for below is forty rounds
                // over all writers, or ten each if they keep pace.
                answered += 3;
            }
        });
    }
    // Let the writers get going, then kill the service in the middle of their writes.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (answered < 120 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The kill comes before stop is set. The other way round, the writers could finish their
    // rounds and leave no write to interrupt.
    killService();
    stop = true;
    for (std::thread& t : threads) {
        t.join();
    }
    ASSERT_GE(answered, 120);

    startService();
    Json board(
        get("/games/brevanta/leaderboard/load.php", {{"user_id", players[0].id}, {"region", "1"}})
            .body);
    Json chat(get("/games/brevanta/chat/messages.php", {}).body);
    for (int w = 0; w < writers; ++w) {
        const Player& p = players[w];
        // What was answered is there; at most the one write under way at the kill came after.
        std::string save = get("/games/brevanta/files/load.php", {{"userid", p.id}}).body;
        // Skips the five characters of "save-"; atoi then stops at the first p of the padding, so
        // "save-41ppp" gives 41.
        int saved = std::atoi(save.c_str() + 5);
        EXPECT_EQ(save.rfind("save-", 0), 0u);
        EXPECT_GE(saved, acked[w].save) << p.name;
        // If 40 was the last save answered, 41 may be stored without its answer getting out, but
        // 42 is not sent until 41 is answered. So 40 and 41 pass, while 39 and 42 fail.
        EXPECT_LE(saved, acked[w].save + 1) << p.name;
        // Stays -1 for a player who is not on the board, below any number a writer can have noted,
        // so a missing player fails the check.
        int score = -1;
        for (size_t i = 0; i < board.count("leaders"); ++i) {
            if (board.get("leaders", "id", i) == p.id) {
                score = std::atoi(board.get("leaders", "score", i).c_str());
            }
        }
        EXPECT_GE(score, acked[w].score) << p.name;
        std::string last = "w" + std::to_string(w) + "-" + std::to_string(acked[w].message);
        // A writer with no answered message has nothing to look for. For the others, the text must
        // be among the newest messages of all writers together.
        bool found = acked[w].message == 0;
        for (size_t i = 0; i < chat.count("messages"); ++i) {
            found = found || chat.get("messages", "msg", i) == last;
        }
        EXPECT_TRUE(found) << last;
    }
}

} // namespace
} // namespace servicetest
