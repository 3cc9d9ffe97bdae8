/*
 * Turns the command line into an Options and decides whether the result may be served.
 * parseOptions() checks each value as it reads it, through parseCount() and parseListen(), and
 * judges the rules that span several options only after the last argument, so the order of options
 * does not matter. isLoopback() then decides whether plain HTTP is allowed, and defaultDataDir()
 * fills in a directory that was not given. No state is kept between calls; the environment is read
 * only for that default.
 */
#include "Options.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>

namespace service {

namespace {

// Accepts plain decimal digits only, so a sign, a space or a unit is refused. `out` is written
// only on success and otherwise keeps its default.
bool parseCount(const std::string& text, int min, int max, int& out) {
    // Nine digits at most keep atoi() within an int: 999999999 fits, while a ten-digit number such
    // as 9999999999 would not.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    int n = std::atoi(text.c_str());
    if (n < min || n > max) {
        return false;
    }
    out = n;
    return true;
}

// ADDR:PORT with ADDR an IPv4 address, "localhost", or an IPv6 address in brackets.
bool parseListen(const std::string& text, Options& o, std::string& error) {
    // The last colon is the separator, because an IPv6 address has colons of its own: "[::1]:8080"
    // splits into "[::1]" and "8080".
    size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        error = "--listen needs ADDR:PORT, e.g. 127.0.0.1:8080";
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    // inet_pton() takes numeric addresses only and looks up no names, so this one name is replaced
    // before the check.
    if (host == "localhost") {
        host = "127.0.0.1";
    }
    in_addr v4;
    in6_addr v6;
    if (inet_pton(AF_INET, host.c_str(), &v4) != 1 && inet_pton(AF_INET6, host.c_str(), &v6) != 1) {
        error = "--listen needs an IP address (IPv6 in brackets), not \"" + host + "\"";
        return false;
    }
    if (!parseCount(text.substr(colon + 1), 0, 65535, o.port)) {
        error = "--listen needs a port from 0 to 65535";
        return false;
    }
    // Stored without brackets, the form that isLoopback() can parse.
    o.host = host;
    return true;
}

} // namespace

// The defaults are written out by hand, so a default changed in Options must be changed here too:
// 2592000 below is its 30 * 24 * 3600.
std::string usage() {
    return R"(Usage: orvalis-service [options]

The Orvalis web service: accounts, friends, gifts, chat, leaderboard and cloud saves.

  --listen ADDR:PORT        address to listen on (default 127.0.0.1:8080); port 0 picks a
                            free port, printed at start-up as "listening on ADDR:PORT"
  --tls-cert FILE           PEM certificate chain; with --tls-key serves HTTPS
  --tls-key FILE            PEM private key
  --data-dir DIR            directory of the SQLite database "orvalis.db"
                            (default $XDG_DATA_HOME/orvalis-service)
  --database URL            use PostgreSQL at a libpq URL (postgresql://...) instead of SQLite
  --sqlite-synchronous MODE normal (default: a commit survives a crash of the service) or
                            full (a commit also survives a power loss; slower writes)
  --threads N               worker threads for the handlers' database work (default 32)
  --io-threads N            threads reading and writing connections (default: by CPU count)
  --db-connections N        database connections at most (default 32)
  --max-connections N       open connections in all (default 10000); more are closed at once
  --max-connections-per-address N
                            open connections from one client address (default 64)
  --session-idle SECONDS    a session unused this long ends (default 2592000, 30 days);
                            guests' sessions never end this way (a guest cannot log in again)
  --login-failures N        failed logins a minute per account and per client address before
                            429 (default 10)
  --registrations N         registrations a minute per client address before 429 (default 10)
  --help                    show this text

Plain HTTP is served on loopback addresses only; any other address needs --tls-cert and
--tls-key. SIGTERM or SIGINT stops the service after the requests under way.
)";
}

// Stops at the first problem, with the options before it already stored, so `o` is fit for use
// only after Parsed::Run. An option given twice keeps its last value.
Parsed parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Tested before the check for a value, since help is the one option that takes none.
        if (arg == "--help" || arg == "-h") {
            return Parsed::Help;
        }
        if (i + 1 >= argc) {
            // rfind() with position 0 can match only at the start, so this is a prefix test.
            error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg;
            return Parsed::Error;
        }
        std::string value = argv[++i];
        if (arg == "--listen") {
            if (!parseListen(value, o, error)) {
                return Parsed::Error;
            }
        } else if (arg == "--tls-cert") {
            o.tlsCert = value;
        } else if (arg == "--tls-key") {
            o.tlsKey = value;
        } else if (arg == "--data-dir") {
            o.dataDir = value;
        } else if (arg == "--database") {
            if (value.rfind("postgresql://", 0) != 0 && value.rfind("postgres://", 0) != 0) {
                error = "--database needs a postgresql:// URL";
                return Parsed::Error;
            }
            o.database = value;
        } else if (arg == "--sqlite-synchronous") {
            if (value != "normal" && value != "full") {
                error = "--sqlite-synchronous is normal or full";
                return Parsed::Error;
            }
            o.sqliteFull = value == "full";
        } else if (arg == "--threads") {
            if (!parseCount(value, 1, 1024, o.threads)) {
                error = "--threads needs a number from 1 to 1024";
                return Parsed::Error;
            }
        } else if (arg == "--io-threads") {
            if (!parseCount(value, 1, 256, o.ioThreads)) {
                error = "--io-threads needs a number from 1 to 256";
                return Parsed::Error;
            }
        } else if (arg == "--max-connections") {
            if (!parseCount(value, 1, 1000000, o.maxConnections)) {
                error = "--max-connections needs a number from 1 to 1000000";
                return Parsed::Error;
            }
        } else if (arg == "--max-connections-per-address") {
            if (!parseCount(value, 1, 1000000, o.maxPerAddress)) {
                error = "--max-connections-per-address needs a number from 1 to 1000000";
                return Parsed::Error;
            }
        } else if (arg == "--session-idle") {
            if (!parseCount(value, 1, 999999999, o.sessionIdleSeconds)) {
                error = "--session-idle needs a number of seconds from 1 to 999999999";
                return Parsed::Error;
            }
        } else if (arg == "--login-failures") {
            if (!parseCount(value, 1, 1000000, o.loginFailures)) {
                error = "--login-failures needs a number from 1 to 1000000";
                return Parsed::Error;
            }
        } else if (arg == "--registrations") {
            if (!parseCount(value, 1, 1000000, o.registrations)) {
                error = "--registrations needs a number from 1 to 1000000";
                return Parsed::Error;
            }
        } else if (arg == "--db-connections") {
            if (!parseCount(value, 1, 1024, o.dbConnections)) {
                error = "--db-connections needs a number from 1 to 1024";
                return Parsed::Error;
            }
        } else {
            error = "unknown option " + arg + " (see --help)";
            return Parsed::Error;
        }
    }
    // True when exactly one of the two is set. Once this has passed, an empty tlsCert means that
    // there is no key either, which the next check relies on.
    if (o.tlsCert.empty() != o.tlsKey.empty()) {
        error = "--tls-cert and --tls-key go together";
        return Parsed::Error;
    }
    if (o.tlsCert.empty() && !isLoopback(o.host)) {
        error = "refusing to serve plain HTTP on " + o.host +
                ": plain HTTP is for loopback addresses only; give --tls-cert and --tls-key";
        return Parsed::Error;
    }
    // Resolved last, so an explicit --data-dir wins over the environment. It is filled in even
    // when --database selects PostgreSQL.
    if (o.dataDir.empty()) {
        o.dataDir = defaultDataDir();
    }
    return Parsed::Run;
}

// Text that is not an IP address gives false, so parseOptions() refuses plain HTTP for it. Even
// "localhost" counts as such here; parseListen() has replaced it by then.
bool isLoopback(const std::string& host) {
    in_addr v4;
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6;
    if (inet_pton(AF_INET6, host.c_str(), &v6) != 1) {
        return false;
    }
    if (IN6_IS_ADDR_LOOPBACK(&v6)) {
        return true;
    }
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset; otherwise the path would become
    // "/orvalis-service", at the root of the file system.
    if (xdg && *xdg) {
        return std::string(xdg) + "/orvalis-service";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::string(home) + "/.local/share/orvalis-service";
    }
    // A relative path: the data then depends on the directory the service is started from.
    return "orvalis-data";
}

} // namespace service
