// The test harness of orvalis-service: a real service process on a loopback port, over a real
// SQLite file in a temporary directory or a real PostgreSQL server started for the run, and a
// client that sends forms the way the game does.
#pragma once

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace servicetest {

enum class Backend { Sqlite, Postgres };
Backend backend();
void setBackend(Backend b);

using Fields = std::vector<std::pair<std::string, std::string>>; // in wire order

// The game's form text: every byte but ASCII letters and digits as %XX (upper-case hex).
std::string formText(const Fields& fields);

// SHA-256 of the text in lower-case hex, as the game's setPassword makes it.
std::string sha256Hex(const std::string& text);

struct Response {
    int status = 0; // 0 when no HTTP reply arrived
    std::string body;
    std::string token;      // the X-Orvalis-Token header, if any
    std::string retryAfter; // the Retry-After header, if any
};

// A reply document of the game's JSON dialect, read the way the game reads it.
class Json {
public:
    explicit Json(const std::string& text);
    ~Json();
    std::string get(const std::string& group, const std::string& key, size_t index) const;
    size_t count(const std::string& group) const;
    bool parsed() const;

private:
    struct Doc;
    std::unique_ptr<Doc> doc;
};

// A PostgreSQL server in its own temporary directory, reached over a Unix socket there.
class PostgresServer {
public:
    // Finds the binaries; false (with the reason) when PostgreSQL is not installed.
    static bool available(std::string& why);
    bool start(std::string& error);
    void stop();
    // A URL of a database that no one has used yet.
    std::string newDatabase();
    static PostgresServer& instance();

private:
    std::string bindir, dir;
    pid_t pid = -1;
    int databases = 0;
    uid_t uid = 0; // the user PostgreSQL runs as when the tests run as root
    gid_t gid = 0;
    bool dropPrivileges = false;
};

// One running orvalis-service.
class ServiceProcess {
public:
    ~ServiceProcess();
    // Starts the service with these arguments (the listen address is added) and waits for
    // its port; false with what it printed when it does not come up.
    bool start(const std::vector<std::string>& args, const std::string& logPath,
               std::string& error);
    int port() const { return listenPort; }
    // SIGTERM, then the exit status (or -1 when it did not exit normally).
    int stop();
    void kill();
    void signal(int sig);
    // The exit status once the process ends (-1 when killed or still running after `seconds`).
    int waitExit(double seconds);

private:
    pid_t pid = -1;
    int listenPort = 0;
};

// Runs the service binary to its end with these arguments; returns the exit status and what it
// wrote to stdout and stderr.
int runServiceToEnd(const std::vector<std::string>& args, std::string& output);

// A player registered through the service.
struct Player {
    std::string id;
    std::string token;
    std::string name;
    std::string email;
    std::string digest;
};

// Each test gets a fresh database and its own running service.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the service on this test's database: SetUp does, and a test again after a stop or
    // kill.
    void startService();
    void killService();

    Response post(const std::string& path, const Fields& fields);
    Response get(const std::string& path, const Fields& fields);
    Response postBody(const std::string& path, const std::string& body);

    // Registers an e-mail account (type 1) and checks the reply.
    Player registerPlayer(const std::string& name);
    Player registerGuest(const std::string& name);
    // Registers an account of `type` without a fid; the player with its id and session token.
    Player registerAccount(const std::string& name, const std::string& email,
                           const std::string& digest, const std::string& type);
    void postScore(const Player& p, int score, int region);
    void befriend(const Player& a, const Player& b);

    std::string serviceLog() const; // what the service wrote to stderr so far
    std::string logPath() const;    // the file the service writes its stderr to
    std::vector<std::string> serviceArgs() const;

    std::string tempDir;  // removed after the test
    std::string database; // PostgreSQL URL, empty for SQLite
    std::unique_ptr<ServiceProcess> service;
    std::vector<std::string> replies;   // every reply body this test received
    std::vector<std::string> extraArgs; // given to the service after serviceArgs()
};

std::string makeTempDir(const std::string& prefix);

} // namespace servicetest
