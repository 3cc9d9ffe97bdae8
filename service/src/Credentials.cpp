/*
 * Turns passwords into argon2id hashes and random tokens into session rows that are found again by
 * the token's SHA-256. Looking a session up writes nothing: sessionUser only notes a due session
 * in a thread-local, and refreshSessions later records the use in a transaction of its own. That
 * call must therefore come after the lookup, on the same thread. The idle limit and the time of
 * the last sweep are shared by the threads as atomics.
 */
#include "Credentials.h"

#include <atomic>
#include <ctime>
#include <sodium.h>

namespace service {

namespace {

std::string toHex(const unsigned char* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string tokenHash(const std::string& token) {
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return toHex(hash, sizeof hash);
}

// Accepts exactly the form newToken produces. Upper-case digits are refused because the hash is
// taken over the text, so "AB" and "ab" would name different sessions.
bool isToken(const std::string& text) {
    if (text.size() != 64) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::atomic<int64_t> idleLimit = 30 * 24 * 3600;
std::atomic<int64_t> lastSweep = 0; // when expired sessions were last removed

// The last-use time is written at most this often per session, so reads stay reads.
int64_t touchInterval() {
    // The default limit of 2592000 seconds gives 86400, one day; a limit of 3000 gives 100. Below
    // 30 the division yields 0, and a session is due again after one second.
    return std::min<int64_t>(idleLimit / 30, 24 * 3600);
}

// The session whose last use is due to be recorded, found by this thread's last request.
thread_local std::string dueSession;

constexpr int64_t guestType = 2;

} // namespace

void setSessionIdleLimit(int64_t seconds) {
    idleLimit = seconds;
}

// Clamped to 1..256: with no slots every acquire would block for ever, and 256 is the most the
// semaphore's type promises to hold.
PasswordHasher::PasswordHasher(unsigned parallel)
    : slots(static_cast<std::ptrdiff_t>(parallel < 1 ? 1 : (parallel > 256 ? 256 : parallel))) {}

std::optional<std::string> PasswordHasher::hash(const std::string& digest) {
    char out[crypto_pwhash_STRBYTES];
    slots.acquire();
    // Fails when the memory for the hash cannot be had. The resulting text carries its own salt
    // and cost parameters, which is why verify needs nothing but the stored string.
    int rc =
        crypto_pwhash_str(out, digest.data(), digest.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE);
    slots.release();
    if (rc != 0) {
        return std::nullopt;
    }
    return std::string(out);
}

bool PasswordHasher::verify(const std::string& stored, const std::string& digest) {
    slots.acquire();
    int rc = crypto_pwhash_str_verify(stored.c_str(), digest.data(), digest.size());
    slots.release();
    return rc == 0;
}

std::string newToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return toHex(bytes, sizeof bytes);
}

bool storeSession(Connection& c, int64_t user, const std::string& token) {
    int64_t now = std::time(nullptr);
    if (!c.run("INSERT INTO sessions (token_hash, user_id, created_at, last_used_at) "
               "VALUES ($1, $2, $3, $3)",
               {Value::text(tokenHash(token)), Value::of(user), Value::of(now)})
             .ok()) {
        return false;
    }
    // Runs after the insert so that the new session counts: with ten stored, the eleventh goes in
    // and the lowest id goes out. If this fails the new row is still pending, so the caller must
    // roll back.
    return c
        .run("DELETE FROM sessions WHERE user_id = $1 AND id NOT IN "
             "(SELECT id FROM sessions WHERE user_id = $1 ORDER BY id DESC LIMIT $2)",
             {Value::of(user), Value::of(sessionsPerUser)})
        .ok();
}

std::optional<int64_t> sessionUser(Connection& c, const std::string* token, bool& failed) {
    failed = false;
    if (!token || !isToken(*token)) {
        return std::nullopt;
    }
    std::string hash = tokenHash(*token);
    Result r = c.run("SELECT s.user_id, s.last_used_at, u.type FROM sessions s "
                     "JOIN users u ON u.id = s.user_id WHERE s.token_hash = $1",
                     {Value::text(hash)});
    if (!r.ok()) {
        failed = true;
        return std::nullopt;
    }
    if (r.rows.empty()) {
        return std::nullopt;
    }
    int64_t idle = std::time(nullptr) - std::atoll(r.first(1).c_str());
    bool guest = std::atoll(r.first(2).c_str()) == guestType;
    // Strictly greater, matching the "<" of the sweep in refreshSessions, so both agree on which
    // sessions have expired.
    if (idle > idleLimit && !guest) {
        return std::nullopt;
    }
    if (idle > touchInterval()) {
        dueSession = std::move(hash);
    }
    return std::atoll(r.first().c_str());
}

void refreshSessions(Database& db) {
    int64_t now = std::time(nullptr);
    int64_t swept = lastSweep;
    // The exchange lets one thread claim a sweep when several read the same old time. The minimum
    // of 1 keeps a zero interval from sweeping on every request within a second.
    bool sweep = now - swept >= std::max<int64_t>(touchInterval(), 1) &&
                 lastSweep.compare_exchange_strong(swept, now);
    if (dueSession.empty() && !sweep) {
        return;
    }
    std::string hash = std::move(dueSession);
    // A moved-from string has no guaranteed content; clearing it keeps this thread's next request
    // from recording the same session again.
    dueSession.clear();
    db.transact(true, [&](Connection& c) {
        // Recorded before the sweep, so a session that was accepted right at its limit is not
        // deleted a second later.
        if (!hash.empty() && !c.run("UPDATE sessions SET last_used_at = $1 WHERE token_hash = $2",
                                    {Value::of(now), Value::text(hash)})
                                  .ok()) {
            return Txn::Failed;
        }
        if (sweep && !c.run("DELETE FROM sessions WHERE last_used_at < $1 AND user_id IN "
                            "(SELECT id FROM users WHERE type <> $2)",
                            {Value::of(now - idleLimit), Value::of(guestType)})
                          .ok()) {
            return Txn::Failed;
        }
        return Txn::Commit;
    });
}

bool endSession(Connection& c, const std::string& token, bool& failed) {
    failed = false;
    if (!isToken(token)) {
        return false;
    }
    // RETURNING yields a row only if one was deleted, which tells an unknown token from an ended
    // session.
    Result r = c.run("DELETE FROM sessions WHERE token_hash = $1 RETURNING id",
                     {Value::text(tokenHash(token))});
    failed = !r.ok();
    return r.ok() && !r.rows.empty();
}

bool endOtherSessions(Connection& c, int64_t user, const std::string& keep) {
    return c
        .run("DELETE FROM sessions WHERE user_id = $1 AND token_hash <> $2",
             {Value::of(user), Value::text(tokenHash(keep))})
        .ok();
}

} // namespace service
