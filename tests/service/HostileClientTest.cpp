// Clients that try to wear the service down: many ranges, slow heads, too many connections,
// huge or ambiguous bodies; a failure inside a transaction; private files on disk.
#include "Harness.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace servicetest {
namespace {

#define SQLITE_RUN_ONLY()                                                                          \
    if (backend() != Backend::Sqlite) {                                                            \
        GTEST_SKIP() << "runs with the SQLite backend";                                            \
    }

using Clock = std::chrono::steady_clock;

// A connection to the service from `from`, a loopback address of the 127.0.0.0/8 range (the
// service counts connections per client address); -1 when it fails.
int connectFrom(const std::string& from, int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads until the peer closes or `seconds` pass without a byte.
std::string readUntilClosed(int fd, double seconds) {
    std::string out;
    char buffer[65536];
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) {
            return out;
        }
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            return out;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
}

// One raw exchange: sends `request` on a new connection and reads the whole reply (the requests
// here ask the service to close).
std::string exchange(int port, const std::string& request) {
    int fd = connectFrom("127.0.0.1", port);
    if (fd < 0) {
        return {};
    }
    sendAll(fd, request);
    std::string reply = readUntilClosed(fd, 30);
    close(fd);
    return reply;
}

int statusOf(const std::string& reply) {
    return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0;
}

std::string bodyOf(const std::string& reply) {
    size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

bool closedByPeer(int fd, double seconds) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) {
        return false;
    }
    char c;
    return read(fd, &c, 1) <= 0;
}

void raiseFileLimit(rlim_t wanted) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

using HostileClientTest = ServiceTest;

TEST_F(HostileClientTest, ManyOverlappingRangesGetOneWholeReply) {
    Player ann = registerPlayer("Ann");
    std::string save(1 << 20, 's');
    ASSERT_EQ(
        post("/games/brevanta/files/save.php",
             {{"user_id", ann.id}, {"data", save}, {"airportname", "R"}, {"token", ann.token}})
            .status,
        200);
    std::string ranges = "bytes=0-";
    for (int i = 0; i < 300; ++i) {
        ranges += ",0-";
    }
    std::string reply =
        exchange(service->port(), "GET /games/brevanta/files/load.php?userid=" + ann.id +
                                      " HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: " + ranges +
                                      "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(statusOf(reply), 200) << reply.substr(0, 200);
    EXPECT_EQ(bodyOf(reply), save);
    EXPECT_LT(reply.size(), save.size() + 1024);
}

TEST_F(HostileClientTest, ClientsDribblingTheirHeadsAreClosedAtTheDeadlineAndHoldNoOneUp) {
    SQLITE_RUN_ONLY();
    constexpr int dribblers = 1000;
    raiseFileLimit(dribblers + 512);
    Player ann = registerPlayer("Ann");
    // 1 000 connections from 20 addresses, within the cap of 64 per address.
    std::vector<int> fds;
    auto opened = Clock::now();
    for (int i = 0; i < dribblers; ++i) {
        int fd = connectFrom("127.0.0." + std::to_string(2 + i % 20), service->port());
        ASSERT_GE(fd, 0) << "connection " << i;
        fds.push_back(fd);
    }
    const std::string head = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    std::vector<double> closedAfter(dribblers, -1);
    int open = dribblers;
    int answeredMeanwhile = 0;
    // One byte a second on each, a normal request from another client now and then, until the
    // service has closed them all (or long past the deadline).
    for (int second = 0; open > 0 && second < 30; ++second) {
        for (int i = 0; i < dribblers; ++i) {
            if (closedAfter[i] >= 0) {
                continue;
            }
            size_t at = static_cast<size_t>(second) % head.size();
            bool written = send(fds[i], head.data() + at, 1, MSG_NOSIGNAL) == 1;
            pollfd p{fds[i], POLLIN, 0};
            if (!written || (poll(&p, 1, 0) > 0 && closedByPeer(fds[i], 0))) {
                closedAfter[i] = std::chrono::duration<double>(Clock::now() - opened).count();
                --open;
            }
        }
        if (second % 3 == 1) {
            Response health = get("/healthz", {});
            Response friends = get("/games/brevanta/friends/friends.php",
                                   {{"user_id", ann.id}, {"token", ann.token}});
            answeredMeanwhile += health.status == 200 && friends.status == 200;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    for (int fd : fds) {
        close(fd);
    }
    EXPECT_GE(answeredMeanwhile, 3);
    EXPECT_EQ(open, 0) << "connections still open long past the head deadline";
    // The head deadline is 10 s from the connection; none is closed well before it.
    double earliest = *std::min_element(closedAfter.begin(), closedAfter.end());
    EXPECT_GE(earliest, 8.0);
    EXPECT_EQ(get("/healthz", {}).status, 200);
}

TEST_F(HostileClientTest, ConnectionsOverTheCapPerAddressAreRefusedAtOnce) {
    SQLITE_RUN_ONLY();
    std::vector<int> fds;
    for (int i = 0; i < 64; ++i) {
        int fd = connectFrom("127.0.0.99", service->port());
        ASSERT_GE(fd, 0);
        fds.push_back(fd);
    }
    int over = connectFrom("127.0.0.99", service->port());
    ASSERT_GE(over, 0); // the kernel accepts; the service closes it at once
    EXPECT_TRUE(closedByPeer(over, 5));
    close(over);
    EXPECT_FALSE(closedByPeer(fds.front(), 0.2)); // the first 64 are left alone
    EXPECT_EQ(get("/healthz", {}).status, 200);   // another address is served
    close(fds.back());
    fds.pop_back();
    // A free place is taken again.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int again = connectFrom("127.0.0.99", service->port());
    ASSERT_GE(again, 0);
    ASSERT_TRUE(sendAll(again, "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    EXPECT_EQ(statusOf(readUntilClosed(again, 10)), 200);
    close(again);
    for (int fd : fds) {
        close(fd);
    }
}

TEST_F(HostileClientTest, BodiesTooLargeOrOfAmbiguousLengthAreRefused) {
    Player ann = registerPlayer("Ann");
    const std::string chat = "POST /games/brevanta/chat/send.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n"
                             "Connection: close\r\n";
    std::string body = "sender_id=" + ann.id + "&msg=hi&token=" + ann.token;
    std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    auto chunk = [](const std::string& text) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx", text.size());
        return std::string(size) + "\r\n" + text + "\r\n0\r\n\r\n";
    };

    // A declared tebibyte: 413 from the head alone, with no body sent.
    {
        int fd = connectFrom("127.0.0.1", service->port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, chat + "Content-Length: 1099511627776\r\n\r\n"));
        std::string reply = readUntilClosed(fd, 10);
        close(fd);
        EXPECT_EQ(statusOf(reply), 413) << reply;
    }
    struct Case {
        std::string request;
        int status;
    };
    const Case cases[] = {
        {chat + length + length + "\r\n" + body, 400},
        {chat + length + "Content-Length: 1\r\n\r\n" + body, 400},
        {chat + "Content-Length: " + std::to_string(body.size()) + ", " +
             std::to_string(body.size()) + "\r\n\r\n" + body,
         400},
        {chat + length + "Transfer-Encoding: chunked\r\n\r\n" + chunk(body), 400},
        {chat + "Transfer-Encoding: chunked\r\n" + length + "\r\n" + chunk(body), 400},
        {chat + "Transfer-Encoding: gzip\r\n\r\n" + body, 400},
        {chat + "Transfer-Encoding: chunked\r\n\r\nzz\r\n" + body + "\r\n0\r\n\r\n", 400},
        {chat + "Transfer-Encoding: chunked\r\n\r\n" + chunk(body), 200},
        {chat + length + "\r\n" + body, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusOf(exchange(service->port(), c.request)), c.status) << c.request;
    }
    Json messages(get("/games/brevanta/chat/messages.php", {}).body);
    EXPECT_EQ(messages.count("messages"), 2u);
}

TEST_F(HostileClientTest, PipelinedRequestsAreAnsweredInOrder) {
    Player ann = registerPlayer("Ann");
    std::string requests;
    for (int i = 0; i < 20; ++i) {
        std::string body =
            "sender_id=" + ann.id + "&msg=m" + std::to_string(i) + "&token=" + ann.token;
        requests += "POST /games/brevanta/chat/send.php HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body;
        requests += "GET /games/brevanta/chat/messages.php HTTP/1.1\r\nHost: x\r\n\r\n";
    }
    requests += "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    std::string replies = exchange(service->port(), requests);
    // Each list shows the message sent just before it.
    for (int i = 0; i < 20; ++i) {
        size_t list = replies.find("{\"messages\":[{\"msg\":\"m" + std::to_string(i) + "\"");
        ASSERT_NE(list, std::string::npos) << i;
        replies = replies.substr(list + 1);
    }
    EXPECT_NE(replies.find("\r\n\r\nok"), std::string::npos);
}

TEST_F(HostileClientTest, AFailureInsideATransactionLeavesTheServiceWorking) {
    service->stop();
    setenv("ORVALIS_SERVICE_TEST_FAULTS", "1", 1);
    startService();
    unsetenv("ORVALIS_SERVICE_TEST_FAULTS");
    Player ann = registerPlayer("Ann");
    const std::string save = "/games/brevanta/files/save.php";
    auto upload = [&](const std::string& data, const std::string& airport) {
        return post(save, {{"user_id", ann.id},
                           {"data", data},
                           {"airportname", airport},
                           {"token", ann.token}})
            .status;
    };
    EXPECT_EQ(upload("first", "A"), 200);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(upload("never stored", "!throw inside the transaction"), 500);
    }
    EXPECT_EQ(get("/games/brevanta/files/load.php", {{"userid", ann.id}}).body, "first");
    EXPECT_EQ(upload("second", "B"), 200);
    EXPECT_EQ(get("/games/brevanta/files/load.php", {{"userid", ann.id}}).body, "second");
    postScore(ann, 7, 1);
    EXPECT_EQ(get("/healthz", {}).status, 200);
    // TearDown stops the service with SIGTERM and expects a clean exit.
}

TEST_F(HostileClientTest, DataFilesAreTheServiceUsersAlone) {
    SQLITE_RUN_ONLY();
    namespace fs = std::filesystem;
    registerPlayer("Ann"); // the WAL and its index exist once something was written
    const std::string dir = tempDir + "/data";
    auto mode = [](const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    };
    EXPECT_EQ(mode(dir), 0700);
    for (const char* name : {"/orvalis.db", "/orvalis.db-wal", "/orvalis.db-shm"}) {
        EXPECT_EQ(mode(dir + name), 0600) << name;
    }

    // A data directory left open to others is closed when the service starts, files and all.
    service->stop();
    fs::permissions(dir, fs::perms(0755));
    fs::permissions(dir + "/orvalis.db", fs::perms(0644));
    startService();
    EXPECT_EQ(mode(dir), 0700);
    EXPECT_EQ(mode(dir + "/orvalis.db"), 0600);
    EXPECT_NE(serviceLog().find("\"event\":\"data_dir_restricted\""), std::string::npos);
    EXPECT_EQ(get("/healthz", {}).status, 200);
}

} // namespace
} // namespace servicetest
