// The SQLite backend: one database file in WAL mode, many connections.
//
// Readers run in parallel (WAL). Writers are serialised inside the process by one mutex taken
// at BEGIN IMMEDIATE: SQLite allows a single writer anyway, and waiting on a mutex is prompt
// where SQLite's busy handler sleeps in growing steps. The busy timeout still covers a
// second process on the same file.
//
// Checkpoints (copying the WAL back into the database file, with an fsync) run on a thread of
// their own, so that no request waits for one while it holds the writer lock. The connections'
// own automatic checkpoint stays on, at a larger WAL size, in case that thread falls behind.
#include "Database.h"

#include <condition_variable>
#include <sqlite3.h>
#include <unordered_map>

namespace service {

namespace {

// "$1" placeholders become "?1"; the statements hold no "$" anywhere else.
std::string toSqlitePlaceholders(const std::string& sql) {
    std::string out = sql;
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '$' && out[i + 1] >= '0' && out[i + 1] <= '9') {
            out[i] = '?';
        }
    }
    return out;
}

class SqliteConnection : public Connection {
public:
    SqliteConnection(sqlite3* db, std::shared_ptr<std::mutex> writer)
        : db(db), writer(std::move(writer)) {}

    ~SqliteConnection() override {
        for (auto& [sql, statement] : statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        releaseWriter();
    }

    Result run(const std::string& sql, const std::vector<Value>& params) override {
        Result result;
        sqlite3_stmt* statement = prepare(sql);
        if (!statement) {
            return result;
        }
        for (size_t i = 0; i < params.size(); ++i) {
            if (!bind(statement, static_cast<int>(i + 1), params[i])) {
                error = sqlite3_errmsg(db);
                sqlite3_reset(statement);
                sqlite3_clear_bindings(statement);
                return result;
            }
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            result.rows.push_back(readRow(statement));
        }
        if (rc == SQLITE_DONE) {
            result.status = Result::Status::Ok;
        } else {
            int extended = sqlite3_extended_errcode(db);
            bool unique =
                extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY;
            result.status = unique ? Result::Status::Conflict : Result::Status::Error;
            error = sqlite3_errmsg(db);
            result.rows.clear();
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return result;
    }

    bool begin(bool write) override {
        if (write) {
            writer->lock();
            holdsWriter = true;
        }
        if (!exec(write ? "BEGIN IMMEDIATE" : "BEGIN")) {
            releaseWriter();
            return false;
        }
        return true;
    }

    bool commit() override {
        bool ok = exec("COMMIT");
        if (ok) {
            releaseWriter();
        }
        return ok;
    }

    void rollback() override {
        if (!sqlite3_get_autocommit(db)) {
            exec("ROLLBACK");
        }
        releaseWriter();
    }

    bool healthy() const override { return true; }
    std::string lastError() const override { return error; }

    bool exec(const char* sql) {
        Result r = run(sql, {});
        return r.ok();
    }

private:
    sqlite3_stmt* prepare(const std::string& sql) {
        auto found = statements.find(sql);
        if (found != statements.end()) {
            return found->second;
        }
        sqlite3_stmt* statement = nullptr;
        std::string text = toSqlitePlaceholders(sql);
        if (sqlite3_prepare_v3(db, text.c_str(), static_cast<int>(text.size()),
                               SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return nullptr;
        }
        statements.emplace(sql, statement);
        return statement;
    }

    // SQLITE_STATIC: the values outlive the statement's use, which ends with the reset in run();
    // a save is not copied once more while the writer lock is held.
    static bool bind(sqlite3_stmt* statement, int index, const Value& value) {
        // An empty blob or text still needs a non-null pointer to be stored as empty, not NULL.
        static const char empty = 0;
        const char* bytes = value.bytes.empty() ? &empty : value.bytes.data();
        auto size = static_cast<sqlite3_uint64>(value.bytes.size());
        switch (value.kind) {
        case Value::Kind::Integer:
            return sqlite3_bind_int64(statement, index, value.integer) == SQLITE_OK;
        case Value::Kind::Text:
            return sqlite3_bind_text64(statement, index, bytes, size, SQLITE_STATIC, SQLITE_UTF8) ==
                   SQLITE_OK;
        case Value::Kind::Blob:
            return sqlite3_bind_blob64(statement, index, bytes, size, SQLITE_STATIC) == SQLITE_OK;
        }
        return false;
    }

    static Row readRow(sqlite3_stmt* statement) {
        Row row;
        int columns = sqlite3_column_count(statement);
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_NULL:
                row.emplace_back(std::nullopt);
                break;
            case SQLITE_INTEGER:
                row.emplace_back(std::to_string(sqlite3_column_int64(statement, c)));
                break;
            default: {
                const void* data = sqlite3_column_blob(statement, c);
                int size = sqlite3_column_bytes(statement, c);
                row.emplace_back(data ? std::string(static_cast<const char*>(data), size)
                                      : std::string());
            }
            }
        }
        return row;
    }

    void releaseWriter() {
        if (holdsWriter) {
            holdsWriter = false;
            writer->unlock();
        }
    }

    sqlite3* db;
    std::shared_ptr<std::mutex> writer; // shared by every connection of one database
    bool holdsWriter = false;
    std::unordered_map<std::string, sqlite3_stmt*> statements; // by the caller's SQL text
    std::string error;
};

std::unique_ptr<SqliteConnection> connect(const std::string& path, bool synchronousFull,
                                          std::shared_ptr<std::mutex> writer, std::string& error) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open SQLite database " + path + ": " +
                (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 10000);
    sqlite3_extended_result_codes(db, 1);
    auto connection = std::make_unique<SqliteConnection>(db, std::move(writer));
    const char* setup[] = {
        "PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA wal_autocheckpoint=8000",
        synchronousFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL"};
    for (const char* pragma : setup) {
        Result r = connection->run(pragma, {});
        if (!r.ok()) {
            error = "cannot set up SQLite database " + path + ": " + connection->lastError();
            return nullptr;
        }
        if (std::string(pragma) == "PRAGMA journal_mode=WAL" && r.first() != "wal") {
            error = "SQLite database " + path + " cannot use WAL mode";
            return nullptr;
        }
    }
    return connection;
}

} // namespace

std::unique_ptr<Database> openSqlite(const std::string& path, bool synchronousFull,
                                     size_t maxConnections, std::string& error) {
    auto writer = std::make_shared<std::mutex>();
    // The checkpoint thread's connection opens first, so that a bad path fails at start-up, not
    // at the first request.
    std::unique_ptr<SqliteConnection> checkpoints = connect(path, synchronousFull, writer, error);
    if (!checkpoints) {
        return nullptr;
    }
    auto connector = [path, synchronousFull, writer](std::string& e) {
        return std::unique_ptr<Connection>(connect(path, synchronousFull, writer, e));
    };
    auto db = std::make_unique<Database>(Dialect::Sqlite, connector, maxConnections);
    db->adoptWorker(std::jthread([c = std::move(checkpoints)](std::stop_token stop) {
        std::mutex m;
        std::condition_variable_any tick;
        std::unique_lock lock(m);
        while (!stop.stop_requested()) {
            // PASSIVE never waits for readers or writers: it copies what it can.
            c->exec("PRAGMA wal_checkpoint(PASSIVE)");
            tick.wait_for(lock, stop, std::chrono::milliseconds(100), [] { return false; });
        }
    }));
    return db;
}

} // namespace service
