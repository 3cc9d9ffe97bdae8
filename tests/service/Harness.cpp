#include "Harness.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <openssl/evp.h>
#include <poll.h>
#include <pwd.h>
#include <rapidjson/document.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace servicetest {

namespace {

Backend currentBackend = Backend::Sqlite;

// The first argument goes to execv, which does not search PATH, so it must be a path. The
// descriptors stay the caller's, who closes its own copies after the spawn.
struct Spawn {
    std::vector<std::string> argv;
    int out = -1;             // stdout of the child, or -1 for /dev/null
    int err = -1;             // stderr of the child, or -1 for /dev/null
    bool asOtherUser = false; // drop to uid/gid first (the tests run as root)
    uid_t uid = 0;
    gid_t gid = 0;
};

// fork and exec; the child dies with the test process, so nothing outlives a crashed run.
pid_t spawn(const Spawn& s) {
    // Built before the fork because the child must not allocate: another thread may have held the
    // allocator's lock at that moment. The pointers borrow the strings of s.argv.
    std::vector<char*> argv;
    for (const std::string& a : s.argv) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    // Only async-signal-safe calls from here to exec.
    int null = open("/dev/null", O_RDWR);
    // dup2 leaves close-on-exec off on the copy, so 0, 1 and 2 survive the exec while descriptors
    // opened with O_CLOEXEC do not.
    dup2(null, 0);
    dup2(s.out >= 0 ? s.out : null, 1);
    dup2(s.err >= 0 ? s.err : null, 2);
    // The uid goes last, since setgroups and setgid need the privilege that setuid gives up.
    // Status 126 tells a failed drop from a failed exec, which is 127.
    if (s.asOtherUser && (setgroups(0, nullptr) != 0 || setgid(s.gid) != 0 || setuid(s.uid) != 0)) {
        _exit(126);
    }
    // Linux clears this setting when the effective uid or gid changes, so it must follow the drop.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died between fork and prctl, no signal will come; the child sees that it has a
    // new parent and leaves.
    if (getppid() != parent) {
        _exit(125);
    }
    execv(argv[0], argv.data());
    _exit(127);
}

// Waits up to `seconds` for the child; its exit status, or -1 when it did not exit normally
// (killed by a signal, or still running: then it is killed).
int waitFor(pid_t pid, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (true) {
        // WNOHANG returns 0 while the child runs, so the loop can watch the deadline. The result
        // is looked at before the clock, so a child that has just ended still yields its status
        // when time is up.
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (r < 0 || std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            // This wait blocks, so the killed child is reaped and leaves no zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A file that cannot be opened gives an empty string, so the error messages built from logs need
// no check of their own.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Steps back over one newline more than `lines`, because a log normally ends with one. For
// "a\nb\nc\n" and 2 lines the newlines are found at 5, 3 and 1, and the result is "b\nc\n". Text
// without the final newline gives one line more.
std::string tail(const std::string& text, size_t lines) {
    size_t pos = text.size();
    for (size_t n = 0; n <= lines && pos > 0; ++n) {
        pos = text.rfind('\n', pos - 1);
        if (pos == std::string::npos) {
            return text;
        }
    }
    return text.substr(pos + 1);
}

} // namespace

Backend backend() {
    return currentBackend;
}

void setBackend(Backend b) {
    currentBackend = b;
}

// Only values are escaped; names are copied as they are and must be plain already. Order and
// repeated names are kept, and no fields give an empty string. The value "A&B" under "user"
// becomes "user=A%26B".
std::string formText(const Fields& fields) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += '&';
        }
        out += fields[i].first;
        out += '=';
        // As unsigned char a high byte stays positive, which isalnum and the table lookups need:
        // 0xC3 picks entries 12 and 3, giving "%C3".
        for (unsigned char c : fields[i].second) {
            if (std::isalnum(c) && c < 128) {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    }
    return out;
}

std::string sha256Hex(const std::string& text) {
    // Room for the longest digest OpenSSL makes; `length` receives 32 for SHA-256, hence 64
    // digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

struct Json::Doc {
    rapidjson::Document d;
};

Json::Json(const std::string& text) : doc(std::make_unique<Doc>()) {
    // A failed parse raises nothing here. Later calls of parsed see it, and count and get then
    // answer 0 and an empty string.
    doc->d.Parse(text.c_str(), text.size());
}

// Defined where Doc is complete; unique_ptr could not delete the type the header only declares.
Json::~Json() = default;

bool Json::parsed() const {
    return !doc->d.HasParseError() && doc->d.IsObject();
}

size_t Json::count(const std::string& group) const {
    // The order of these tests matters: rapidjson allows HasMember only on an object, a lookup
    // only of a member that exists, and Size only on an array.
    if (!parsed() || !doc->d.HasMember(group.c_str()) || !doc->d[group.c_str()].IsArray()) {
        return 0;
    }
    return doc->d[group.c_str()].Size();
}

std::string Json::get(const std::string& group, const std::string& key, size_t index) const {
    // count is 0 for unparsed text and for a group that is absent or no array, so past this test
    // the group can be indexed.
    if (index >= count(group)) {
        return {};
    }
    const auto& element = doc->d[group.c_str()][static_cast<rapidjson::SizeType>(index)];
    // A number, a null or an object under the key reads as empty: a score sent as 500 without
    // quotes would not equal "500".
    if (!element.IsObject() || !element.HasMember(key.c_str()) ||
        !element[key.c_str()].IsString()) {
        return {};
    }
    const auto& v = element[key.c_str()];
    return std::string(v.GetString(), v.GetStringLength());
}

// mkdtemp writes the final name over the six X characters, so it needs a writable, terminated
// copy. It gives access to the owner alone; an empty result means failure.
std::string makeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    if (!mkdtemp(buffer.data())) {
        return {};
    }
    return buffer.data();
}

// PostgreSQL ------------------------------------------------------------------------------

PostgresServer& PostgresServer::instance() {
    static PostgresServer server;
    return server;
}

// Also stores the directory it found in the shared instance, where start reads it. A directory
// from the environment is tried before the installed versions.
bool PostgresServer::available(std::string& why) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("ORVALIS_PG_BINDIR")) {
        candidates.emplace_back(env);
    }
    std::error_code ec;
    std::vector<fs::path> versions;
    // With an error code, a missing directory makes the loop empty instead of throwing.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        versions.push_back(entry.path() / "bin");
    }
    // The newest version first: "15" sorts after "14" as long as both have two digits.
    std::sort(versions.rbegin(), versions.rend());
    candidates.insert(candidates.end(), versions.begin(), versions.end());
    for (const fs::path& bin : candidates) {
        if (fs::exists(bin / "initdb") && fs::exists(bin / "postgres")) {
            instance().bindir = bin.string();
            return true;
        }
    }
    why = "PostgreSQL binaries (initdb, postgres) not found under /usr/lib/postgresql/*/bin "
          "or $ORVALIS_PG_BINDIR; install the Debian package postgresql";
    return false;
}

bool PostgresServer::start(std::string& error) {
    dir = makeTempDir("orvalis-pg-");
    if (dir.empty()) {
        error = "cannot make a temporary directory";
        return false;
    }
    // PostgreSQL refuses to run as root; the tests then run it as the postgres user.
    if (geteuid() == 0) {
        const passwd* pw = getpwnam("postgres");
        if (!pw) {
            pw = getpwnam("nobody");
        }
        if (!pw) {
            error = "running as root, and there is no postgres or nobody user to run PostgreSQL";
            return false;
        }
        uid = pw->pw_uid;
        gid = pw->pw_gid;
        dropPrivileges = true;
        // The directory was made for root alone, so initdb could not create its data there without
        // this change of owner.
        if (chown(dir.c_str(), uid, gid) != 0) {
            error = "cannot hand " + dir + " to the PostgreSQL user";
            return false;
        }
    }
    std::string initLog = dir + "/initdb.log";
    int initFd = open(initLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The cluster lives for one run, so --no-sync skips flushing it to disk. Trust authentication
    // spares the tests a password, and the fixed encoding and locale keep the machine's own
    // settings out.
    Spawn init{{bindir + "/initdb", "-D", dir + "/data", "-U", "orvalis", "-A", "trust", "-E",
                "UTF8", "--locale=C", "--no-sync"},
               initFd,
               initFd,
               dropPrivileges,
               uid,
               gid};
    int status = waitFor(spawn(init), 120);
    close(initFd);
    if (status != 0) {
        error = "initdb failed:\n" + tail(readFile(initLog), 20);
        return false;
    }
    std::string serverLog = dir + "/postgres.log";
    int logFd = open(serverLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The server opens no TCP port, only a socket in `dir`, the path that the connection strings
    // give as host. The three settings turned off give up crash durability for speed, which a
    // throwaway cluster can afford.
    Spawn server{{bindir + "/postgres", "-D", dir + "/data", "-k", dir, "-c", "listen_addresses=",
                  "-c", "fsync=off", "-c", "synchronous_commit=off", "-c", "full_page_writes=off",
                  "-c", "max_connections=300", "-c", "dynamic_shared_memory_type=mmap"},
                 logFd,
                 logFd,
                 dropPrivileges,
                 uid,
                 gid};
    pid = spawn(server);
    close(logFd);
    std::string ping = "host=" + dir + " user=orvalis dbname=postgres";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // A server that is still starting also fails the ping, so it is asked again every 20 ms. The
    // waitpid inside notices one that has already exited, which saves waiting out the 60 seconds.
    while (PQping(ping.c_str()) != PQPING_OK) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid || std::chrono::steady_clock::now() > deadline) {
            error = "PostgreSQL did not start:\n" + tail(readFile(serverLog), 20);
            pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void PostgresServer::stop() {
    if (pid > 0) {
        ::kill(pid, SIGINT); // fast shutdown
        // The server must be gone before its files are removed; after 30 seconds waitFor kills it.
        waitFor(pid, 30);
        pid = -1;
    }
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        dir.clear();
    }
}

std::string PostgresServer::newDatabase() {
    // The counter only goes up, so a name is not reused on this server, even after a failed
    // creation.
    std::string name = "orvalis_" + std::to_string(++databases);
    std::string admin = "host=" + dir + " user=orvalis dbname=postgres";
    PGconn* conn = PQconnectdb(admin.c_str());
    // The name is ours, made of letters, an underscore and digits.
    PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    // A failed connection ends here too: PQexec then gives no successful result, and
    // PQresultStatus treats a null one as a fatal error.
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(conn);
    if (!ok) {
        return {};
    }
    return "postgresql:///" + name + "?host=" + dir + "&user=orvalis";
}

// The service process ------------------------------------------------------------------------

ServiceProcess::~ServiceProcess() {
    if (pid > 0) {
        kill();
    }
}

bool ServiceProcess::start(const std::vector<std::string>& args, const std::string& logPath,
                           std::string& error) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = "pipe failed";
        return false;
    }
    // Appending keeps the lines of an earlier process when a test starts the service again on the
    // same log.
    int logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    Spawn s;
    s.argv = {ORVALIS_SERVICE_BINARY};
    s.argv.insert(s.argv.end(), args.begin(), args.end());
    // Port 0 lets the kernel pick a free port, so parallel runs do not collide; the real one is
    // read from the first line.
    s.argv.insert(s.argv.end(), {"--listen", "127.0.0.1:0"});
    s.out = out[1];
    s.err = logFd;
    pid = spawn(s);
    // With this copy of the write end open, the read below would not see end of file when the
    // service exits early.
    close(out[1]);
    close(logFd);

    // The first line is "orvalis-service listening on 127.0.0.1:PORT".
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // The 100 ms limit lets the loop check its deadline even when the service prints nothing.
        // The line may come in pieces and is gathered up to its newline.
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        char buffer[256];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        line.append(buffer, n);
    }
    close(out[0]);
    size_t colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
        waitFor(pid, 5);
        pid = -1;
        error = "the service did not start:\n" + tail(readFile(logPath), 20);
        return false;
    }
    listenPort = std::atoi(line.c_str() + colon + 1);
    return listenPort > 0;
}

int ServiceProcess::stop() {
    if (pid <= 0) {
        return -1;
    }
    ::kill(pid, SIGTERM);
    int status = waitFor(pid, 30);
    // Once reaped, the number may go to another process; -1 keeps later calls and the destructor
    // from signalling it.
    pid = -1;
    return status;
}

void ServiceProcess::signal(int sig) {
    if (pid > 0) {
        ::kill(pid, sig);
    }
}

int ServiceProcess::waitExit(double seconds) {
    if (pid <= 0) {
        return -1;
    }
    int status = waitFor(pid, seconds);
    pid = -1;
    return status;
}

// SIGKILL leaves the service no chance to tidy up, as in a crash. It is reaped before the return,
// so a restart finds no rival on the same data.
void ServiceProcess::kill() {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        waitFor(pid, 30);
        pid = -1;
    }
}

int runServiceToEnd(const std::vector<std::string>& args, std::string& output) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return -1;
    }
    Spawn s;
    s.argv = {ORVALIS_SERVICE_BINARY};
    s.argv.insert(s.argv.end(), args.begin(), args.end());
    s.out = out[1];
    s.err = out[1];
    pid_t pid = spawn(s);
    close(out[1]);
    char buffer[4096];
    ssize_t n;
    // The pipe is emptied before the wait, because a child that fills it blocks on writing and
    // could not exit. The loop has no time limit, so the arguments must make the service end by
    // itself.
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, n);
    }
    close(out[0]);
    return waitFor(pid, 30);
}

// The fixture ----------------------------------------------------------------------------

void ServiceTest::SetUp() {
    tempDir = makeTempDir("orvalis-service-test-");
    ASSERT_FALSE(tempDir.empty());
    if (backend() == Backend::Postgres) {
        // The server must already be running; the fixture does not start it.
        database = PostgresServer::instance().newDatabase();
        ASSERT_FALSE(database.empty()) << "cannot create a PostgreSQL database";
    }
    startService();
}

void ServiceTest::TearDown() {
    // Null when SetUp failed early, since gtest calls TearDown even then. A service already
    // stopped or killed reports -1 here, so a test that ends it must start another.
    if (service) {
        int status = service->stop();
        EXPECT_EQ(status, 0) << "the service did not stop cleanly on SIGTERM:\n"
                             << tail(serviceLog(), 30);
    }
    if (HasFailure()) {
        std::cerr << "--- service log (last lines) ---\n" << tail(serviceLog(), 30);
    }
    std::error_code ec;
    std::filesystem::remove_all(tempDir, ec);
}

std::vector<std::string> ServiceTest::serviceArgs() const {
    // The tests register and log in far faster than players: the rate limits are lifted unless
    // a test puts them back through extraArgs.
    std::vector<std::string> args = {"--threads",        "16",     "--registrations", "1000000",
                                     "--login-failures", "1000000"};
    if (backend() == Backend::Postgres) {
        args.insert(args.end(), {"--database", database});
    } else {
        args.insert(args.end(), {"--data-dir", tempDir + "/data"});
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return args;
}

void ServiceTest::startService() {
    // The assignment destroys an earlier process object, which kills a service still running
    // before the new one starts.
    service = std::make_unique<ServiceProcess>();
    std::string error;
    ASSERT_TRUE(service->start(serviceArgs(), logPath(), error)) << error;
}

void ServiceTest::killService() {
    service->kill();
}

std::string ServiceTest::serviceLog() const {
    return readFile(logPath());
}

std::string ServiceTest::logPath() const {
    return tempDir + "/service.log";
}

namespace {

Response toResponse(const httplib::Result& r) {
    Response out;
    if (!r) {
        return out;
    }
    out.status = r->status;
    out.body = r->body;
    out.token = r->get_header_value("X-Orvalis-Token");
    out.retryAfter = r->get_header_value("Retry-After");
    return out;
}

} // namespace

// Sends the body untouched, so a test can send text that formText would never make. A new client
// for each request means nothing is tied to the port of a service since restarted.
Response ServiceTest::postBody(const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", service->port());
    client.set_read_timeout(60);
    client.set_write_timeout(60);
    Response r = toResponse(client.Post(path.c_str(), body, "application/x-www-form-urlencoded"));
    replies.push_back(r.body);
    return r;
}

Response ServiceTest::post(const std::string& path, const Fields& fields) {
    return postBody(path, formText(fields));
}

Response ServiceTest::get(const std::string& path, const Fields& fields) {
    httplib::Client client("127.0.0.1", service->port());
    client.set_read_timeout(60);
    Response r = toResponse(client.Get((path + "?" + formText(fields)).c_str()));
    replies.push_back(r.body);
    return r;
}

Player ServiceTest::registerAccount(const std::string& name, const std::string& email,
                                    const std::string& digest, const std::string& type) {
    Response r =
        post("/games/brevanta/users/register.php",
             {{"email", email}, {"pass", digest}, {"user", name}, {"type", type}, {"fid", ""}});
    // The body is the bare account id and the token comes from a header. The check is non-fatal,
    // so after a refusal the returned id holds the error text.
    EXPECT_EQ(r.status, 200) << r.body;
    return {r.body, r.token, name, email, digest};
}

Player ServiceTest::registerPlayer(const std::string& name) {
    Player p = registerAccount(name, name + "@example.com", sha256Hex(name + " password"), "1");
    EXPECT_EQ(p.token.size(), 64u);
    return p;
}

// Guests share one address and digest; only the name sent and the id returned tell them apart.
Player ServiceTest::registerGuest(const std::string& name) {
    return registerAccount(name, "guestemail", sha256Hex("guest"), "2");
}

void ServiceTest::postScore(const Player& p, int score, int region) {
    Response r = post("/games/brevanta/leaderboard/save.php", {{"user_id", p.id},
                                                               {"score", std::to_string(score)},
                                                               {"region", std::to_string(region)},
                                                               {"token", p.token}});
    EXPECT_EQ(r.status, 200) << r.body;
}

// Plays both sides: a asks with a's token, then b finds the request id in b's own list and accepts
// with b's token.
void ServiceTest::befriend(const Player& a, const Player& b) {
    EXPECT_EQ(post("/games/brevanta/friends/request.php",
                   {{"requester_id", a.id}, {"friend_id", b.id}, {"token", a.token}})
                  .status,
              200);
    Response requests =
        get("/games/brevanta/friends/requests.php", {{"user_id", b.id}, {"token", b.token}});
    Json j(requests.body);
    std::string requestId;
    for (size_t i = 0; i < j.count("requesters"); ++i) {
        if (j.get("requesters", "requester_id", i) == a.id) {
            requestId = j.get("requesters", "request_id", i);
        }
    }
    // This returns from befriend only; the calling test goes on.
    ASSERT_FALSE(requestId.empty()) << requests.body;
    EXPECT_EQ(
        post("/games/brevanta/friends/accept.php", {{"request_id", requestId}, {"token", b.token}})
            .status,
        200);
}

} // namespace servicetest
