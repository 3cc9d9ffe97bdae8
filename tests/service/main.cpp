// Runs the service tests over one backend: --backend=sqlite (default) or --backend=postgresql.
// The PostgreSQL run starts its own server for the run and removes it afterwards; it exits
// with 77 (skipped) when PostgreSQL is not installed.
#include "Harness.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>

int main(int argc, char** argv) {
    using namespace servicetest;
    // Tests write to connections the service closes on them.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--backend=postgresql") == 0) {
            setBackend(Backend::Postgres);
        } else if (std::strcmp(argv[i], "--backend=sqlite") != 0) {
            rest.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(rest.size());
    ::testing::InitGoogleTest(&count, rest.data());
    if (backend() == Backend::Sqlite) {
        return RUN_ALL_TESTS();
    }
    std::string why;
    if (!PostgresServer::available(why)) {
        std::cout << "SKIPPED: " << why << "\n";
        return 77;
    }
    if (!PostgresServer::instance().start(why)) {
        std::cerr << "cannot start PostgreSQL for the tests: " << why << "\n";
        PostgresServer::instance().stop();
        return 1;
    }
    int result = RUN_ALL_TESTS();
    PostgresServer::instance().stop();
    return result;
}
