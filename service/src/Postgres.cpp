// The PostgreSQL backend over libpq. Each connection prepares a statement once, the first
// time its SQL text is run, and keeps it for the connection's life.
#include "Database.h"

#include <libpq-fe.h>
#include <unordered_map>

namespace service {

namespace {

constexpr unsigned byteaType = 17; // pg_type oid of bytea

// One libpq connection together with the statements prepared on it. Prepared statements belong to
// the server session, so the map of names must live and die with the connection and cannot be
// shared between connections.
class PostgresConnection : public Connection {
public:
    // Takes ownership of the connection, which the destructor closes.
    explicit PostgresConnection(PGconn* conn) : conn(conn) {}
    ~PostgresConnection() override { PQfinish(conn); }

    // Runs one statement with its values sent apart from the SQL text, so they need no quoting.
    // The statement is prepared or looked up first, then executed, and the rows are copied out
    // before the libpq result is freed.
    Result run(const std::string& sql, const std::vector<Value>& params) override {
        Result result;
        const std::string* name = prepare(sql, static_cast<int>(params.size()));
        if (!name) {
            return result;
        }
        // Holds the decimal text of integer parameters while `values` points into it. The vector
        // gets its full size up front because growing it could move the strings and leave those
        // pointers dangling.
        std::vector<std::string> integers(params.size());
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size());
        std::vector<int> formats(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            const Value& p = params[i];
            switch (p.kind) {
            case Value::Kind::Integer:
                integers[i] = std::to_string(p.integer);
                values[i] = integers[i].c_str();
                break;
            case Value::Kind::Text:
            case Value::Kind::Blob:
                values[i] = p.bytes.data();
                // libpq reads the length for binary parameters and ignores it for text ones, which
                // end at their terminating zero.
                lengths[i] = static_cast<int>(p.bytes.size());
                // Blobs go in binary form: the bytes themselves, no escaping.
                formats[i] = p.kind == Value::Kind::Blob ? 1 : 0;
                break;
            }
        }
        // The final 0 asks for results in text form, which is why readRows has to decode bytea
        // columns. A null result needs no test of its own: PQresultStatus reports it as a fatal
        // error.
        PGresult* r = PQexecPrepared(conn, name->c_str(), static_cast<int>(params.size()),
                                     values.data(), lengths.data(), formats.data(), 0);
        ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            result.status = Result::Status::Ok;
            readRows(r, result);
        } else {
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            // 23505 is PostgreSQL's unique_violation. It gets its own status so that a caller can
            // tell a duplicate from a failing database.
            bool unique = state && std::string(state) == "23505";
            result.status = unique ? Result::Status::Conflict : Result::Status::Error;
            noteError(r);
        }
        // Safe to free here because readRows and noteError have copied what they need.
        PQclear(r);
        return result;
    }

    // The flag makes no difference here: each transaction starts with a plain BEGIN at the
    // server's default isolation level.
    bool begin(bool) override { return simple("BEGIN"); }
    bool commit() override { return simple("COMMIT"); }
    void rollback() override { simple("ROLLBACK"); }

    // Reports the state libpq last saw, without asking the server. A dropped connection shows up
    // after a call on it has failed.
    bool healthy() const override { return PQstatus(conn) == CONNECTION_OK; }
    std::string lastError() const override { return error; }

private:
    // Returns the name under which the SQL text is prepared, or null when preparing failed. The
    // pointer leads into the map and stays valid as more statements are added, since unordered_map
    // does not move its elements when it grows.
    const std::string* prepare(const std::string& sql, int paramCount) {
        auto found = statements.find(sql);
        if (found != statements.end()) {
            return &found->second;
        }
        // Names run s1, s2, s3 and so on. A failed prepare adds no entry, so its number is used
        // again by the next attempt.
        std::string name = std::to_string(statements.size() + 1);
        name.insert(0, 1, 's');
        PGresult* r = PQprepare(conn, name.c_str(), sql.c_str(), paramCount, nullptr);
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) {
            noteError(r);
        }
        PQclear(r);
        if (!ok) {
            return nullptr;
        }
        return &statements.emplace(sql, name).first->second;
    }

    // Transaction control carries no values, so it needs no prepared statement.
    bool simple(const char* sql) {
        PGresult* r = PQexec(conn, sql);
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) {
            noteError(r);
        }
        PQclear(r);
        return ok;
    }

    // Copies the result into rows of optional strings, keeping SQL NULL as nullopt and thus
    // distinct from an empty string.
    static void readRows(PGresult* r, Result& result) {
        int rows = PQntuples(r);
        int columns = PQnfields(r);
        result.rows.reserve(rows);
        for (int i = 0; i < rows; ++i) {
            Row row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(r, i, c)) {
                    row.emplace_back(std::nullopt);
                } else if (PQftype(r, c) == byteaType) {
                    row.emplace_back(unescapeBytea(PQgetvalue(r, i, c)));
                } else {
                    // The explicit length saves a scan for the end of the value.
                    row.emplace_back(std::string(PQgetvalue(r, i, c), PQgetlength(r, i, c)));
                }
            }
            result.rows.push_back(std::move(row));
        }
    }

    // Turns the text form of a bytea back into its bytes. libpq allocates the buffer, so it is
    // released with PQfreemem, and the length is passed on because the data may contain zero
    // bytes.
    static std::string unescapeBytea(const char* text) {
        size_t length = 0;
        unsigned char* bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        if (!bytes) {
            return {};
        }
        std::string out(reinterpret_cast<char*>(bytes), length);
        PQfreemem(bytes);
        return out;
    }

    // The primary message only: the detail field can quote the values of a row.
    void noteError(PGresult* r) {
        const char* message = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        // Without a result, or with one that has no primary message, the connection's own error
        // text is used.
        error = message ? message : PQerrorMessage(conn);
    }

    PGconn* conn;
    std::unordered_map<std::string, std::string> statements; // SQL text -> statement name
    std::string error;
};

std::unique_ptr<Connection> connect(const std::string& url, std::string& error) {
    PGconn* conn = PQconnectdb(url.c_str());
    // PQconnectdb returns null only when memory runs out. Any other failure still yields an
    // object, which holds the message and must be finished, so the text is copied before PQfinish;
    // finishing null does nothing.
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error = std::string("cannot connect to PostgreSQL: ") +
                (conn ? PQerrorMessage(conn) : "out of memory");
        // libpq ends its messages with a newline, which would otherwise end up inside the caller's
        // error text.
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) {
            error.pop_back();
        }
        PQfinish(conn);
        return nullptr;
    }
    // Makes the server exchange text with this client as UTF-8, whatever encoding the database
    // itself uses.
    if (PQsetClientEncoding(conn, "UTF8") != 0) {
        error = "cannot use UTF8 with PostgreSQL";
        PQfinish(conn);
        return nullptr;
    }
    return std::make_unique<PostgresConnection>(conn);
}

} // namespace

std::unique_ptr<Database> openPostgres(const std::string& url, size_t maxConnections,
                                       std::string& error) {
    // A trial connection, closed again at once, so that a wrong URL or an unreachable server is
    // reported at opening and not by the first request.
    if (!connect(url, error)) {
        return nullptr;
    }
    // The URL is captured by value, so the connector does not depend on the caller's string
    // staying alive.
    auto connector = [url](std::string& e) { return connect(url, e); };
    return std::make_unique<Database>(Dialect::Postgres, connector, maxConnections);
}

} // namespace service
