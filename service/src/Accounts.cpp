// Accounts: register, login, update and logout.
//
// Account types: 1 e-mail, 2 guest, 3 social network. An e-mail account is found by its
// address (ASCII letters compared without case), a social-network account by the network's
// id ("fid"); guests have neither and cannot log in. The stored password is an argon2id hash of
// the digest the game sends.
#include "Endpoints.h"
#include "Fields.h"

#include <ctime>

namespace service {

namespace {

enum AccountType : int64_t { emailAccount = 1, guestAccount = 2, socialAccount = 3 };

struct Account {
    int64_t type = 0;
    std::string email;    // as sent
    std::string emailKey; // lower-case address of an e-mail account; empty otherwise
    std::string fid;      // the social network's id of a social account; empty otherwise
    std::string pass;     // the client's digest
    std::string user;     // the user name, empty for a login
};

// Reads the fields that register, login and update share. A login carries no user name.
Account readAccount(Fields& f, bool withUserName) {
    Account a;
    a.email = f.text("email", 0, limits::email);
    a.pass = f.digest("pass");
    if (withUserName) {
        a.user = f.text("user", 1, limits::userName);
    }
    a.type = f.integer("type", emailAccount, socialAccount);
    std::string fid = f.text("fid", 0, limits::fid);
    if (!f.ok()) {
        return a;
    }
    if (a.type == emailAccount) {
        // A login is not checked against the rule: an address that fails it finds no account.
        if (withUserName && !isValidEmail(a.email)) {
            f.refuse("field \"email\" is not a valid e-mail address");
        }
        a.emailKey = asciiLower(a.email);
    } else if (a.type == socialAccount) {
        if (fid.empty()) {
            f.refuse("field \"fid\" is needed for a social-network account");
        }
        a.fid = fid;
    }
    return a;
}

// Looks, in a read transaction of its own, for the existing account with the same e-mail
// address or social id: its id, user name and password hash in `found`, which stays empty when
// there is none (always for a guest). False when the database failed.
bool findAccount(Database& db, const Account& a, std::optional<Row>& found) {
    return db.transact(false, [&](Connection& c) {
        Result r;
        if (a.type == emailAccount) {
            r = c.run("SELECT id, username, pass_hash FROM users WHERE type = 1 AND email_key = $1",
                      {Value::text(a.emailKey)});
        } else if (a.type == socialAccount) {
            r = c.run("SELECT id, username, pass_hash FROM users WHERE type = 3 AND fid = $1",
                      {Value::text(a.fid)});
        } else {
            return Txn::Commit;
        }
        if (!r.ok()) {
            return Txn::Failed;
        }
        if (!r.rows.empty()) {
            found = r.rows[0];
        }
        return Txn::Commit;
    });
}

// The rate-limit key of the account a login names.
std::string accountKey(const Account& a) {
    return a.type == emailAccount ? "email:" + a.emailKey : "fid:" + a.fid;
}

Reply alreadyExists() {
    return Reply::conflict("a user with this e-mail address or social-network id exists");
}

} // namespace

Reply registerUser(const Form& form, Services& s) {
    Fields f(form);
    Account a = readAccount(f, true);
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    // Look first, so that a repeated registration costs no password hash.
    std::optional<Row> existing;
    if (!findAccount(s.db, a, existing)) {
        return Reply::unavailable();
    }
    if (existing) {
        return alreadyExists();
    }
    if (int64_t wait = s.registrations.wait(form.client)) {
        return Reply::tooMany(wait);
    }
    s.registrations.note(form.client);
    std::optional<std::string> hash = s.passwords.hash(a.pass);
    if (!hash) {
        return Reply::unavailable();
    }
    std::string token = newToken();
    Reply reply;
    bool ok = s.db.transact(true, [&](Connection& c) {
        Result r = c.run("INSERT INTO users (type, email, email_key, fid, pass_hash, username, "
                         "username_key, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
                         "RETURNING id",
                         {Value::of(a.type), Value::text(a.email), Value::text(a.emailKey),
                          Value::text(a.fid), Value::text(*hash), Value::text(a.user),
                          Value::text(asciiLower(a.user)), Value::of(std::time(nullptr))});
        if (r.conflict()) { // registered by a request that ran alongside
            reply = alreadyExists();
            return Txn::Rollback;
        }
        if (!r.ok() || r.rows.empty()) {
            return Txn::Failed;
        }
        std::string id = r.first();
        if (!storeSession(c, std::atoll(id.c_str()), token)) {
            return Txn::Failed;
        }
        reply = Reply::text(200, id);
        reply.headers.emplace_back(tokenHeader, token);
        return Txn::Commit;
    });
    return ok ? reply : Reply::unavailable();
}

Reply loginUser(const Form& form, Services& s) {
    Fields f(form);
    Account a = readAccount(f, false);
    if (f.ok() && a.type == guestAccount) {
        // Every guest signs in with the same fixed password, so a guest login would open any
        // guest's account; a guest keeps the session its registration handed out.
        f.refuse("guest accounts have no login");
    }
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    // Refused before the hash is computed: a flood of guesses costs next to nothing.
    std::string account = accountKey(a);
    int64_t wait = std::max(s.failedLogins.wait(form.client), s.failedLogins.wait(account));
    if (wait > 0) {
        return Reply::tooMany(wait);
    }
    std::optional<Row> found;
    if (!findAccount(s.db, a, found)) {
        return Reply::unavailable();
    }
    if (!found || !s.passwords.verify(*(*found)[2], a.pass)) {
        s.failedLogins.note(form.client);
        s.failedLogins.note(account);
        return Reply::text(401, "wrong e-mail address, id or password");
    }
    s.failedLogins.clear(account);
    const std::string& id = *(*found)[0];
    const std::string& user = *(*found)[1];
    std::string token = newToken();
    bool ok = s.db.transact(true, [&](Connection& c) {
        return storeSession(c, std::atoll(id.c_str()), token) ? Txn::Commit : Txn::Failed;
    });
    if (!ok) {
        return Reply::unavailable();
    }
    DialectWriter out;
    out.array("users");
    out.element();
    out.field("id", id);
    out.field("user", user);
    out.field("token", token);
    Reply reply = Reply::json(out.finish());
    reply.headers.emplace_back(tokenHeader, token);
    return reply;
}

Reply updateUser(const Form& form, Services& s) {
    Fields f(form);
    Account a = readAccount(f, true);
    int64_t user = f.id("userid");
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    // The session is checked before the costly hash, and again with the write.
    Reply check = Reply::done();
    std::optional<Row> before; // type, email_key, fid and pass_hash as they were
    if (!s.db.transact(false, [&](Connection& c) {
            if (std::optional<Txn> stop = requireSessionOf(c, form, user, check)) {
                return *stop;
            }
            Result r = c.run("SELECT type, email_key, fid, pass_hash FROM users WHERE id = $1",
                             {Value::of(user)});
            if (!r.ok() || r.rows.empty()) {
                return Txn::Failed;
            }
            before = r.rows[0];
            return Txn::Commit;
        })) {
        return Reply::unavailable();
    }
    if (check.status != 200) {
        return check;
    }
    // A new password, address or network id ends the player's other sessions: whoever held
    // one may be whom the change shuts out.
    const std::string& oldHash = *(*before)[3];
    bool credentialsChange = *(*before)[0] != std::to_string(a.type) ||
                             *(*before)[1] != a.emailKey || *(*before)[2] != a.fid ||
                             !s.passwords.verify(oldHash, a.pass);
    std::optional<std::string> hash = s.passwords.hash(a.pass);
    if (!hash) {
        return Reply::unavailable();
    }
    return writeFor(s, form, user, [&](Connection& c, Reply& reply) {
        // A change that ran alongside since the read above counts as a change too.
        Result current = c.run("SELECT pass_hash FROM users WHERE id = $1", {Value::of(user)});
        if (!current.ok()) {
            return Txn::Failed;
        }
        bool changed = credentialsChange || current.first() != oldHash;
        Result r = c.run("UPDATE users SET type = $1, email = $2, email_key = $3, fid = $4, "
                         "pass_hash = $5, username = $6, username_key = $7 WHERE id = $8",
                         {Value::of(a.type), Value::text(a.email), Value::text(a.emailKey),
                          Value::text(a.fid), Value::text(*hash), Value::text(a.user),
                          Value::text(asciiLower(a.user)), Value::of(user)});
        if (r.conflict()) {
            reply = alreadyExists();
            return Txn::Rollback;
        }
        if (!r.ok() || (changed && !endOtherSessions(c, user, *form.find(tokenField)))) {
            return Txn::Failed;
        }
        return Txn::Commit;
    });
}

Reply logoutUser(const Form& form, Services& s) {
    const std::string* token = form.find(tokenField);
    if (!token) {
        return Reply::badRequest("field \"token\" is missing");
    }
    bool ended = false;
    bool failed = false;
    bool ok = s.db.transact(true, [&](Connection& c) {
        ended = endSession(c, *token, failed);
        return failed ? Txn::Failed : Txn::Commit;
    });
    if (!ok) {
        return Reply::unavailable();
    }
    return ended ? Reply::done() : Reply::unauthorized();
}

} // namespace service
