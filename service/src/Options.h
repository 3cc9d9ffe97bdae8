// The command line of orvalis-service.
#pragma once

#include <string>

namespace service {

struct Options {
    std::string host = "127.0.0.1"; // an IP address to listen on
    int port = 8080;                // 0 picks a free port (printed at start-up)
    std::string dataDir;            // holds the SQLite file; empty until resolved
    std::string database;           // a postgresql:// URL; empty for SQLite in dataDir
    std::string tlsCert;            // PEM certificate chain; with tlsKey, serve HTTPS
    std::string tlsKey;             // PEM private key
    int threads = 32;               // worker threads running the handlers' database work
    int ioThreads = 0;              // threads reading and writing connections; 0: by CPU count
    int dbConnections = 32;         // database connections, at most
    int maxConnections = 10000;     // open connections in all; more are closed at once
    int maxPerAddress = 64;         // open connections from one client address
    int sessionIdleSeconds = 30 * 24 * 3600; // a session unused this long ends (not a guest's)
    int loginFailures = 10;  // failed logins per minute, per account and per address
    int registrations = 10;  // registrations per minute per address
    bool sqliteFull = false; // SQLite synchronous=FULL (survive power loss per commit)
};

enum class Parsed { Run, Help, Error };

// Reads the arguments into `options`; on Error, `error` says what was wrong.
Parsed parseOptions(int argc, char** argv, Options& options, std::string& error);

std::string usage();

// 127.0.0.0/8, ::1 and IPv4-mapped 127.x addresses.
bool isLoopback(const std::string& host);

// $XDG_DATA_HOME/orvalis-service, else ~/.local/share/orvalis-service, else ./orvalis-data.
std::string defaultDataDir();

} // namespace service
