// Password hashes and session tokens.
//
// The game sends a SHA-256 digest of the password; the service keeps only an argon2id hash of
// that digest (libsodium, interactive limits). A session token is 32 random bytes in hex, handed
// out by register and login; the service keeps only its SHA-256, so a copy of the database
// opens no session. A session ends at logout, when the player's password or e-mail address
// changes (but for the session that changed them), when ten newer ones push it out, and when
// it has not been used for the idle limit.
#pragma once

#include "Database.h"

#include <cstdint>
#include <optional>
#include <semaphore>
#include <string>

namespace service {

class PasswordHasher {
public:
    // Each hash takes 64 MiB for a moment; at most `parallel` run at once, so a burst of logins
    // cannot exhaust memory.
    explicit PasswordHasher(unsigned parallel);

    std::optional<std::string> hash(const std::string& digest);
    bool verify(const std::string& stored, const std::string& digest);

private:
    std::counting_semaphore<256> slots;
};

// A fresh token: 64 lower-case hex digits.
std::string newToken();

// Stores a new session of the user for `token`, keeping the user's newest sessions only.
// Part of the caller's write transaction.
bool storeSession(Connection& c, int64_t user, const std::string& token);

// The user whose session `token` is, or nullopt for a missing, malformed, unknown or expired
// token. Sets `failed` when the database could not be asked. A session due for a new last-use
// time is noted for refreshSessions().
std::optional<int64_t> sessionUser(Connection& c, const std::string* token, bool& failed);

// After a request: records the last use of the session it used, when that was due, and now and
// then removes the sessions that have expired. Runs its own write transaction.
void refreshSessions(Database& db);

// Ends the session `token`; false when there is no such session. Part of a write transaction;
// sets `failed` when the database failed.
bool endSession(Connection& c, const std::string& token, bool& failed);

// Ends every session of the user except `keep` (the session of the request). Part of a write
// transaction.
bool endOtherSessions(Connection& c, int64_t user, const std::string& keep);

// A session unused this long ends, unless it is a guest's: a guest has no way to log in again,
// so the session its registration handed out is its account. Set once at start-up.
void setSessionIdleLimit(int64_t seconds);

// How many sessions (devices) one player keeps; logging in on one more drops the oldest.
constexpr int64_t sessionsPerUser = 10;

} // namespace service
