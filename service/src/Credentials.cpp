/*
 * Turns secrets into what the database may keep, and checks them again later. A password digest
 * goes through a slow hash, with a semaphore shared by hash and verify limiting how many run at
 * once. A new token goes to the player in clear, while storeSession writes only its hash;
 * sessionUser hashes the token a request brings and looks for that value.
 */
#include "Credentials.h"

#include <ctime>
#include <sodium.h>

namespace service {

namespace {

// The high half of a byte comes first: 0xAF gives 10 and 15, so "af".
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

// There is no salt, so the same token always gives the same hash and can be found by equality.
std::string tokenHash(const std::string& token) {
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return toHex(hash, sizeof hash);
}

// Accepts just the form newToken produces; upper-case hex is refused, so a malformed token costs
// no query.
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

} // namespace

// Zero slots would leave every caller waiting forever, and 256 is the most the semaphore's type
// allows; 0 becomes 1 and 1000 becomes 256.
PasswordHasher::PasswordHasher(unsigned parallel)
    : slots(static_cast<std::ptrdiff_t>(parallel < 1 ? 1 : (parallel > 256 ? 256 : parallel))) {}

// Waits for a free slot. Gives nullopt when libsodium fails, for instance for lack of memory.
std::optional<std::string> PasswordHasher::hash(const std::string& digest) {
    char out[crypto_pwhash_STRBYTES];
    slots.acquire();
    int rc =
        crypto_pwhash_str(out, digest.data(), digest.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE);
    slots.release();
    if (rc != 0) {
        return std::nullopt;
    }
    return std::string(out);
}

// The stored string carries its own salt and cost settings. A failure inside libsodium also counts
// as a mismatch.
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
    if (!c.run("INSERT INTO sessions (token_hash, user_id, created_at) VALUES ($1, $2, $3)",
               {Value::text(tokenHash(token)), Value::of(user), Value::of(std::time(nullptr))})
             .ok()) {
        return false;
    }
    // This runs after the insert, so the new session counts among the newest: with ten stored, the
    // eleventh pushes out the one with the lowest id.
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
    Result r = c.run("SELECT user_id FROM sessions WHERE token_hash = $1",
                     {Value::text(tokenHash(*token))});
    if (!r.ok()) {
        failed = true;
        return std::nullopt;
    }
    if (r.rows.empty()) {
        return std::nullopt;
    }
    return std::atoll(r.first().c_str());
}

} // namespace service
