// The connection pool shared by the request threads.
#include "Database.h"

namespace service {

namespace {
thread_local std::string lastThreadError;
} // namespace

std::string Result::first(size_t column) const {
    if (rows.empty() || column >= rows[0].size() || !rows[0][column]) {
        return {};
    }
    return *rows[0][column];
}

// A maximum of zero becomes one, since acquire would otherwise wait for ever.
Database::Database(Dialect dialect, Connector connector, size_t maxConnections)
    : kind(dialect), connector(std::move(connector)),
      maxConnections(maxConnections == 0 ? 1 : maxConnections) {}

Database::~Database() = default;

std::unique_ptr<Connection> Database::acquire() {
    std::unique_lock lock(mutex);
    available.wait(lock, [&] { return !idle.empty() || open < maxConnections; });
    if (!idle.empty()) {
        std::unique_ptr<Connection> c = std::move(idle.back());
        idle.pop_back();
        return c;
    }
    // The place is counted before the lock is dropped, so other threads cannot exceed the maximum
    // while this one connects, and a slow connect does not hold up the pool. A failed connect
    // gives the place back and wakes a waiter.
    ++open;
    lock.unlock();
    std::string error;
    std::unique_ptr<Connection> c = connector(error);
    if (!c) {
        lastThreadError = error;
        lock.lock();
        --open;
        available.notify_one();
    }
    return c;
}

Database::Lease::~Lease() {
    if (!connection) {
        return;
    }
    // Still set here only when the work or the commit threw, as transact clears it on its normal
    // way out.
    if (inTransaction) {
        try {
            connection->rollback();
        } catch (...) {
            // Its state is unknown now: close it rather than pool it.
            connection.reset();
        }
    }
    // The pointer may be null after a failed rollback; release must run even so, to lower the
    // count.
    db.release(std::move(connection));
}

void Database::release(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex);
    if (connection && connection->healthy()) {
        idle.push_back(std::move(connection));
    } else {
        --open;
    }
    // Either outcome helps one waiter: an idle connection to take, or room to open a new one.
    available.notify_one();
}

void Database::noteError(const Connection& connection) {
    lastThreadError = connection.lastError();
}

std::string Database::threadError() {
    return lastThreadError;
}

void Database::clearThreadError() {
    lastThreadError.clear();
}

} // namespace service
