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
#include <thread>

using namespace service;

namespace {

// Prints the message to stderr and hands the exit code back, so that main can return it in one
// step. A bad command line exits with 2, the later failures with 1.
int fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "orvalis-service: %s\n", message.c_str());
    return code;
}

// A non-empty database option selects PostgreSQL and leaves the data directory untouched;
// otherwise the SQLite file lives in that directory, which is created first if needed.
std::unique_ptr<Database> openDatabase(const Options& o, std::string& error) {
    if (!o.database.empty()) {
        return openPostgres(o.database, o.dbConnections, error);
    }
    std::error_code ec;
    bool created = std::filesystem::create_directories(o.dataDir, ec);
    if (ec) {
        error = "cannot create the data directory " + o.dataDir + ": " + ec.message();
        return nullptr;
    }
    // create_directories returns false without an error when the directory already exists, so
    // permissions set on an existing directory are left as they are.
    if (created) {
        // Accounts and saves are private: only the service's user may read a new directory.
        std::filesystem::permissions(o.dataDir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    return openSqlite(o.dataDir + "/orvalis.db", o.sqliteFull, o.dbConnections, error);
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
    // A repeated sodium_init returns 1, which is still success; only a negative result is a
    // failure.
    if (sodium_init() < 0) {
        return fail("cannot initialise libsodium");
    }

    // Signals are taken by one thread with sigwait; every other thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // This has to precede openDatabase: the SQLite backend starts its checkpoint thread there, and
    // a thread started with the signals unblocked could take a SIGTERM and end the process at
    // once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise kill the process; with the
    // signal ignored the write fails with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Database> db = openDatabase(options, error);
    if (!db || !migrate(*db, error)) {
        return fail(error);
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    PasswordHasher passwords(std::max(1u, std::thread::hardware_concurrency()));
    Services services{*db, passwords};
    HttpService http(services, options);
    if (!http.bind(error)) {
        return fail(error);
    }

    bool tls = !options.tlsCert.empty();
    // An IPv6 address gets brackets so that its colons stay apart from the port: "::1" with port
    // 8080 prints as [::1]:8080.
    std::string host =
        options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    std::printf("orvalis-service listening on %s:%d\n", host.c_str(), http.port());
    // stdout is fully buffered when it is a pipe or a file, so without the flush a supervisor
    // reading it would not see the line yet.
    std::fflush(stdout);
    logLine("start", {{"address", host},
                      {"port", static_cast<double>(http.port())},
                      {"tls", tls ? "on" : "off"},
                      {"database", db->dialect() == Dialect::Postgres ? "postgresql" : "sqlite"},
                      {"schema", static_cast<double>(schemaVersion())}});

    std::atomic<bool> finished = false;
    std::thread waiter([&] {
        timespec tick{0, 200 * 1000 * 1000};
        // The 200 ms timeout lets the loop notice finished when run returns without a signal; a
        // plain sigwait would then block the join below for ever.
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
    finished = true;
    waiter.join();
    logLine("stopped", {});
    return served ? 0 : fail("serving stopped with an error");
}
