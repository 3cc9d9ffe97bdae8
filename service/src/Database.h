// Storage for the service: one small interface over SQLite and PostgreSQL, and a pool of
// connections shared by the request threads.
//
// Every statement is prepared and its values are bound as parameters; SQL text never holds
// request data. Statements are written once with PostgreSQL's "$1" placeholders; the SQLite
// connection maps them to its own "?1". Only the schema (Schema.cpp) differs per backend.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace service {

// One bound parameter.
struct Value {
    enum class Kind { Integer, Text, Blob };
    Kind kind = Kind::Integer;
    int64_t integer = 0; // for Integer
    std::string bytes;   // for Text (UTF-8) and Blob (any bytes)

    static Value of(int64_t v) { return {Kind::Integer, v, {}}; }
    static Value text(std::string v) { return {Kind::Text, 0, std::move(v)}; }
    static Value blob(std::string v) { return {Kind::Blob, 0, std::move(v)}; }
};

// One result row: integers in decimal text, text and blobs as their bytes, nullopt for NULL.
using Row = std::vector<std::optional<std::string>>;

struct Result {
    enum class Status { Ok, Conflict, Error };
    Status status = Status::Error; // Conflict: a unique or primary key refused the row
    std::vector<Row> rows;

    bool ok() const { return status == Status::Ok; }
    bool conflict() const { return status == Status::Conflict; }
    // The text of column `column` of the first row, empty when there is none or it is NULL.
    std::string first(size_t column = 0) const;
};

enum class Dialect { Sqlite, Postgres };

// One open connection. A connection is used by one thread at a time (the pool sees to it).
class Connection {
public:
    virtual ~Connection() = default;
    virtual Result run(const std::string& sql, const std::vector<Value>& params = {}) = 0;
    // A write transaction on SQLite also takes the process-wide writer lock (see Sqlite.cpp).
    virtual bool begin(bool write) = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;
    // False once the connection is broken; the pool then drops it.
    virtual bool healthy() const = 0;
    // The last error of the backend, for the operator's log (never holds bound values).
    virtual std::string lastError() const = 0;
};

// What a unit of work tells the pool to do with its transaction.
enum class Txn { Commit, Rollback, Failed };

class Database {
public:
    using Connector = std::function<std::unique_ptr<Connection>(std::string& error)>;

    // Opens connections lazily, at most maxConnections at once.
    Database(Dialect dialect, Connector connector, size_t maxConnections);
    ~Database();

    Dialect dialect() const { return kind; }

    // Runs `work` in a transaction on a pooled connection. Returns false when the database
    // failed (no connection, a failed statement reported as Txn::Failed, a failed commit);
    // a Txn::Rollback is a success. An exception from `work` rolls the transaction back and
    // gives the connection (and SQLite's writer lock) back before it goes on to the caller.
    template <class Work>
    bool transact(bool write, Work&& work) {
        Lease lease(*this);
        if (!lease.connection) {
            return false;
        }
        Connection& c = *lease.connection;
        if (!c.begin(write)) {
            noteError(c);
            return false;
        }
        lease.inTransaction = true;
        Txn outcome = work(c);
        bool ok = false;
        if (outcome == Txn::Commit) {
            ok = c.commit();
            if (!ok) {
                noteError(c);
                c.rollback();
            }
        } else {
            if (outcome == Txn::Failed) {
                noteError(c);
            }
            c.rollback();
            ok = outcome == Txn::Rollback;
        }
        lease.inTransaction = false;
        return ok;
    }

    // A background task of the backend (SQLite's checkpoints); stopped and joined first when
    // the database closes.
    void adoptWorker(std::jthread worker) { this->worker = std::move(worker); }

    // The last database error seen by this thread's work, for the request log.
    static std::string threadError();
    static void clearThreadError();

private:
    // A pooled connection for the span of one transaction: whatever way the transaction ends,
    // the destructor rolls back what is still open and gives the connection back (a connection
    // whose rollback failed is dropped, which releases what it held).
    struct Lease {
        explicit Lease(Database& db) : db(db), connection(db.acquire()) {}
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        Database& db;
        std::unique_ptr<Connection> connection; // null when none could be had
        bool inTransaction = false;             // begun and neither committed nor rolled back
    };

    std::unique_ptr<Connection> acquire();
    void release(std::unique_ptr<Connection> connection);
    static void noteError(const Connection& connection);

    Dialect kind;
    Connector connector;
    size_t maxConnections;
    std::mutex mutex;
    std::condition_variable available;
    std::vector<std::unique_ptr<Connection>> idle; // guarded by mutex
    size_t open = 0;                               // idle + leased; guarded by mutex
    std::jthread worker;                           // last: it stops before the pool goes
};

// SQLite in WAL mode at `path`. synchronousFull = true makes each commit survive power loss
// too (NORMAL already survives a killed process).
std::unique_ptr<Database> openSqlite(const std::string& path, bool synchronousFull,
                                     size_t maxConnections, std::string& error);
// PostgreSQL at a libpq connection URL ("postgresql://...").
std::unique_ptr<Database> openPostgres(const std::string& url, size_t maxConnections,
                                       std::string& error);

} // namespace service
