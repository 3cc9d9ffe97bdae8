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
    int threads = 64;               // request threads; each serves one connection at a time
    int dbConnections = 32;         // database connections, at most
    bool sqliteFull = false;        // SQLite synchronous=FULL (survive power loss per commit)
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
