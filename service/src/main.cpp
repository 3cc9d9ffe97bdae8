// orvalis-service: the game's web service. Parses the command line, opens and migrates the
// database, serves until SIGTERM or SIGINT, then lets the requests under way finish.
#include "Credentials.h"
#include "Database.h"
#include "HttpService.h"
#include "Log.h"
#include "Options.h"
#include "Schema.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <pthread.h>
#include <sodium.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace service;

namespace {

// Returns the exit code rather than exiting, so main can return it and its locals are destroyed on
// the way out. Code 2 marks a bad command line, 1 any other failure.
int fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "orvalis-service: %s\n", message.c_str());
    return code;
}

// Files the service makes are the service user's alone: accounts and saves are private.
constexpr std::filesystem::perms groupAndOthers =
    std::filesystem::perms::group_all | std::filesystem::perms::others_all;

// A database named in the options selects PostgreSQL and skips all the directory work; otherwise
// SQLite is opened inside the data directory. The directory failures return null with the reason
// in error.
std::unique_ptr<Database> openDatabase(const Options& o, std::string& error) {
    if (!o.database.empty()) {
        return openPostgres(o.database, o.dbConnections, error);
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // Parents are made too, and a directory that already exists is no error. main has set the
    // umask by now, so a directory made here has no bits for group and others.
    fs::create_directories(o.dataDir, ec);
    if (ec) {
        error = "cannot create the data directory " + o.dataDir + ": " + ec.message();
        return nullptr;
    }
    // A directory that others may enter is closed to them, and so are files already in it.
    fs::perms mode = fs::status(o.dataDir, ec).permissions();
    // For example, mode 0755 masked with 0077 leaves 0055, so the directory is closed; 0700 leaves
    // nothing and is kept.
    if (!ec && (mode & groupAndOthers) != fs::perms::none) {
        fs::permissions(o.dataDir, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) {
            error = "cannot restrict the data directory " + o.dataDir +
                    " to its owner: " + ec.message();
            return nullptr;
        }
        // The old mode is logged in decimal: 0755 appears as 493.
        logLine("data_dir_restricted", {{"path", logSafe(o.dataDir)},
                                        {"was", static_cast<double>(static_cast<int>(mode))}});
        for (const char* name : {"/orvalis.db", "/orvalis.db-wal", "/orvalis.db-shm"}) {
            // Any of the three files may be missing, so ec is not looked at here and the start
            // goes on.
            fs::permissions(o.dataDir + name, groupAndOthers, fs::perm_options::remove, ec);
        }
    }
    return openSqlite(o.dataDir + "/orvalis.db", o.sqliteFull, o.dbConnections, error);
}

// Each connection is a file descriptor: take all that the hard limit allows.
void raiseFileLimit() {
    rlimit limit{};
    // Raising the soft limit up to the hard one needs no privilege. If it fails, the service goes
    // on with the limit it had.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    switch (parseOptions(argc, argv, options, error)) {
    case Parsed::Help:
        std::fputs(usage().c_str(), stdout);
        return 0;
    case Parsed::Error:
        return fail(error, 2);
    case Parsed::Run:
        break;
    }
    // Must come before the database is opened, because it shapes the mode of each file made later:
    // a request for 0666 gives 0600.
    umask(S_IRWXG | S_IRWXO);
    raiseFileLimit();
    setSessionIdleLimit(options.sessionIdleSeconds);
    // A second initialisation returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) {
        return fail("cannot initialise libsodium");
    }

    // Signals are taken by one thread with sigwait; every other thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked before the objects below can start threads: a thread with SIGTERM unblocked could
    // receive it, and the default action would end the process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Database> db = openDatabase(options, error);
    if (!db || !migrate(*db, error)) {
        return fail(error);
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    PasswordHasher passwords(std::max(1u, std::thread::hardware_concurrency()));
    RateLimiter failedLogins(options.loginFailures);
    RateLimiter registrations(options.registrations);
    Services services{*db, passwords, failedLogins, registrations};
    HttpService http(services, options);
    if (!http.bind(error)) {
        return fail(error);
    }

    bool tls = !options.tlsCert.empty();
    // An IPv6 address gets brackets to keep its colons apart from the port: "::1" is shown as
    // "[::1]".
    std::string host =
        options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    std::printf("orvalis-service listening on %s:%d\n", host.c_str(), http.port());
    // Output to a pipe is buffered in blocks, so without the flush a parent process waiting for
    // this line might not see it.
    std::fflush(stdout);
    logLine("start", {{"address", host},
                      {"port", static_cast<double>(http.port())},
                      {"tls", tls ? "on" : "off"},
                      {"database", db->dialect() == Dialect::Postgres ? "postgresql" : "sqlite"},
                      {"schema", static_cast<double>(schemaVersion())}});

    std::atomic<bool> finished = false;
    std::thread waiter([&] {
        // The wait ends every 200 ms to look at finished again, so the join below is short even
        // when serving ends without a signal.
        timespec tick{0, 200 * 1000 * 1000};
        while (!finished) {
            int signal = sigtimedwait(&stopSignals, nullptr, &tick);
            if (signal == SIGTERM || signal == SIGINT) {
                logLine("stopping", {{"signal", signal == SIGTERM ? "SIGTERM" : "SIGINT"}});
                http.stop();
                return;
            }
        }
    });
    bool served = http.run();
    // Set before the join; otherwise the waiter would loop until a signal came and the join would
    // hang.
    finished = true;
    waiter.join();
    logLine("stopped", {});
    return served ? 0 : fail("serving stopped with an error");
}
