// The schema, one step per version. A step is written once per backend; the two differ only in
// how ids are generated and in the name of the binary type. Applied steps are recorded in
// schema_migrations; a step never changes once released: later changes are new steps.
#include "Schema.h"

#include <ctime>
#include <vector>

namespace service {

namespace {

// One schema version, with its SQL for both backends; migrate() runs just one of the two texts, so
// a change made in one must be made in the other.
struct Migration {
    // Counted from 1, because migrate() reads 0 as a database with no step applied.
    int version;
    const char* sqlite;   // statements separated by ";"
    const char* postgres; // the same for PostgreSQL
};

// Users: `score` is NULL until the player posts one, so unranked players stay off the boards.
// E-mail accounts are unique by e-mail (compared in ASCII lower case), social-network accounts
// by the network's id; guests share the e-mail "guestemail" and are never unique.
const std::vector<Migration>& migrations() {
    // Built once, on the first call. The steps must stand in ascending order of version:
    // schemaVersion() takes the last one as the newest, and migrate() applies them in list order.
    // With 1, 3, 2 the newest would be taken to be 2.
    static const std::vector<Migration> steps = {
        {1,
         R"(CREATE TABLE users (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  type INTEGER NOT NULL,
  email TEXT NOT NULL,
  email_key TEXT NOT NULL,
  fid TEXT NOT NULL,
  pass_hash TEXT NOT NULL,
  username TEXT NOT NULL,
  username_key TEXT NOT NULL,
  score INTEGER,
  region INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE UNIQUE INDEX users_email ON users(email_key) WHERE type = 1;
CREATE UNIQUE INDEX users_fid ON users(fid) WHERE type = 3;
CREATE INDEX users_username ON users(username_key);
CREATE INDEX users_score ON users(score DESC, id) WHERE score IS NOT NULL;
CREATE INDEX users_region_score ON users(region, score DESC, id) WHERE score IS NOT NULL;
CREATE TABLE sessions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  token_hash TEXT NOT NULL UNIQUE,
  user_id INTEGER NOT NULL REFERENCES users(id),
  created_at INTEGER NOT NULL);
CREATE INDEX sessions_user ON sessions(user_id, id);
CREATE TABLE saves (
  user_id INTEGER PRIMARY KEY REFERENCES users(id),
  data BLOB NOT NULL,
  airport_name TEXT NOT NULL,
  updated_at INTEGER NOT NULL);
CREATE TABLE friend_requests (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  requester_id INTEGER NOT NULL REFERENCES users(id),
  friend_id INTEGER NOT NULL REFERENCES users(id),
  created_at INTEGER NOT NULL,
  UNIQUE (requester_id, friend_id));
CREATE INDEX friend_requests_friend ON friend_requests(friend_id, id);
CREATE TABLE friendships (
  user_id INTEGER NOT NULL REFERENCES users(id),
  friend_id INTEGER NOT NULL REFERENCES users(id),
  created_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, friend_id));
CREATE TABLE gifts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  gift_type INTEGER NOT NULL,
  gift_from INTEGER NOT NULL REFERENCES users(id),
  gift_to INTEGER NOT NULL REFERENCES users(id),
  resource_type INTEGER NOT NULL,
  quantity INTEGER NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX gifts_to ON gifts(gift_to, id);
CREATE INDEX gifts_from ON gifts(gift_from, gift_to, gift_type, resource_type);
CREATE TABLE messages (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  sender_id INTEGER NOT NULL REFERENCES users(id),
  msg TEXT NOT NULL,
  created_at INTEGER NOT NULL))",
         R"(CREATE TABLE users (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  type INTEGER NOT NULL,
  email TEXT NOT NULL,
  email_key TEXT NOT NULL,
  fid TEXT NOT NULL,
  pass_hash TEXT NOT NULL,
  username TEXT NOT NULL,
  username_key TEXT NOT NULL,
  score BIGINT,
  region INTEGER NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL);
CREATE UNIQUE INDEX users_email ON users(email_key) WHERE type = 1;
CREATE UNIQUE INDEX users_fid ON users(fid) WHERE type = 3;
CREATE INDEX users_username ON users(username_key);
CREATE INDEX users_score ON users(score DESC, id) WHERE score IS NOT NULL;
CREATE INDEX users_region_score ON users(region, score DESC, id) WHERE score IS NOT NULL;
CREATE TABLE sessions (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  user_id BIGINT NOT NULL REFERENCES users(id),
  created_at BIGINT NOT NULL);
CREATE INDEX sessions_user ON sessions(user_id, id);
CREATE TABLE saves (
  user_id BIGINT PRIMARY KEY REFERENCES users(id),
  data BYTEA NOT NULL,
  airport_name TEXT NOT NULL,
  updated_at BIGINT NOT NULL);
CREATE TABLE friend_requests (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  requester_id BIGINT NOT NULL REFERENCES users(id),
  friend_id BIGINT NOT NULL REFERENCES users(id),
  created_at BIGINT NOT NULL,
  UNIQUE (requester_id, friend_id));
CREATE INDEX friend_requests_friend ON friend_requests(friend_id, id);
CREATE TABLE friendships (
  user_id BIGINT NOT NULL REFERENCES users(id),
  friend_id BIGINT NOT NULL REFERENCES users(id),
  created_at BIGINT NOT NULL,
  PRIMARY KEY (user_id, friend_id));
CREATE TABLE gifts (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  gift_type INTEGER NOT NULL,
  gift_from BIGINT NOT NULL REFERENCES users(id),
  gift_to BIGINT NOT NULL REFERENCES users(id),
  resource_type INTEGER NOT NULL,
  quantity INTEGER NOT NULL,
  created_at BIGINT NOT NULL);
CREATE INDEX gifts_to ON gifts(gift_to, id);
CREATE INDEX gifts_from ON gifts(gift_from, gift_to, gift_type, resource_type);
CREATE TABLE messages (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  sender_id BIGINT NOT NULL REFERENCES users(id),
  msg TEXT NOT NULL,
  created_at BIGINT NOT NULL))"},
        // Sessions end when unused for long: each keeps the time of its last use.
        {2,
         R"(ALTER TABLE sessions ADD COLUMN last_used_at INTEGER NOT NULL DEFAULT 0;
UPDATE sessions SET last_used_at = created_at;
CREATE INDEX sessions_last_used ON sessions(last_used_at))",
         R"(ALTER TABLE sessions ADD COLUMN last_used_at BIGINT NOT NULL DEFAULT 0;
UPDATE sessions SET last_used_at = created_at;
CREATE INDEX sessions_last_used ON sessions(last_used_at))"},
    };
    return steps;
}

// Splits a script so that each statement can be run by itself: SQLite's prepare compiles only the
// first statement of a text and would drop the rest. Every ";" ends a statement, even one inside a
// quoted string or a trigger body, so the steps may use it only as a separator.
std::vector<std::string> statementsOf(const char* script) {
    std::vector<std::string> out;
    std::string current;
    for (const char* c = script; *c; ++c) {
        if (*c == ';') {
            out.push_back(current);
            current.clear();
        } else {
            current += *c;
        }
    }
    // The last statement needs no ";" after it, and blank space after a final ";" is not taken for
    // a statement: "A;\nB" gives "A" and "\nB", while "A;\n" gives just "A".
    if (current.find_first_not_of(" \n\t") != std::string::npos) {
        out.push_back(current);
    }
    return out;
}

} // namespace

int schemaVersion() {
    return migrations().back().version;
}

// All pending steps and their records share one transaction, so a failure at any step leaves the
// schema as it was before the call. `error` must be empty on entry, because the result is judged
// by it as well.
bool migrate(Database& db, std::string& error) {
    bool postgres = db.dialect() == Dialect::Postgres;
    bool ok = db.transact(true, [&](Connection& c) {
        // Taken before the version is read, so that two processes cannot both see the old version
        // and apply the same step. The lock ends with the transaction and needs no unlock.
        if (postgres) {
            // Any constant will do: every service process asks for the same lock.
            if (!c.run("SELECT pg_advisory_xact_lock(7207201)").ok()) {
                return Txn::Failed;
            }
        }
        // This table cannot be a numbered step, since it has to exist before the version can be
        // read. IF NOT EXISTS lets the statement run at every start.
        if (!c.run("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
                   "applied_at BIGINT NOT NULL)")
                 .ok()) {
            return Txn::Failed;
        }
        // MAX over an empty table is NULL; COALESCE turns it into 0, so a new database gets every
        // step.
        Result current = c.run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        if (!current.ok()) {
            return Txn::Failed;
        }
        int version = std::atoi(current.first().c_str());
        // Checked before any step runs. Without it a newer database would pass through the loop
        // below with every step skipped, and the start would look like a success.
        if (version > schemaVersion()) {
            error = "the database schema is at version " + std::to_string(version) +
                    ", newer than this service knows (" + std::to_string(schemaVersion()) +
                    "); run a newer orvalis-service";
            return Txn::Rollback;
        }
        // A database at version 1 skips step 1, runs the three statements of step 2 and records 2;
        // one already at version 2 runs nothing and commits.
        for (const Migration& m : migrations()) {
            if (m.version <= version) {
                continue;
            }
            for (const std::string& statement : statementsOf(postgres ? m.postgres : m.sqlite)) {
                if (!c.run(statement).ok()) {
                    // Set here, where the step's number is known; the general message after the
                    // transaction could not name it.
                    error =
                        "schema step " + std::to_string(m.version) + " failed: " + c.lastError();
                    return Txn::Rollback;
                }
            }
            // Recorded in the same transaction as the step itself. A step applied but not recorded
            // would run again at the next start and fail, for instance on a CREATE TABLE for a
            // table that exists.
            if (!c.run("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
                       {Value::of(m.version), Value::of(std::time(nullptr))})
                     .ok()) {
                return Txn::Failed;
            }
        }
        return Txn::Commit;
    });
    // The paths that return Txn::Failed leave `error` empty and get their text here; those that
    // return Txn::Rollback have set their own, which must not be overwritten.
    if (!ok && error.empty()) {
        error = "schema migration failed: " + Database::threadError();
    }
    // The second test makes a deliberate rollback count as failure, whatever transact() returns
    // for it.
    return ok && error.empty();
}

} // namespace service
