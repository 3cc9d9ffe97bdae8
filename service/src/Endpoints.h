// The endpoints of the game's web service. Each handler reads its form fields, checks them,
// checks the session token where the request acts for a player, and answers with the status
// codes and reply bodies the game relies on.
#pragma once

#include "Credentials.h"
#include "Database.h"
#include "Form.h"
#include "RateLimit.h"
#include "Reply.h"

#include <optional>
#include <vector>

namespace service {

// What every handler works with; outlives the server.
struct Services {
    Database& db;
    PasswordHasher& passwords;
    RateLimiter& failedLogins;  // by client address and by account
    RateLimiter& registrations; // by client address
};

using Handler = Reply (*)(const Form& form, Services& services);

struct Endpoint {
    const char* method; // "GET" or "POST"
    const char* path;   // from the root, e.g. "/games/brevanta/users/login.php"
    Handler handler;
};

// Every endpoint the game calls, and /healthz.
const std::vector<Endpoint>& endpoints();

// Runs one handler, then the bookkeeping its sessions need (see Credentials.h).
Reply serve(Handler handler, const Form& form, Services& services);

// The response header that carries the new session token of a registration; the register
// reply's body stays the plain user id.
inline constexpr const char* tokenHeader = "X-Orvalis-Token";
// The form field that carries the session token on requests that act for a player.
inline constexpr const char* tokenField = "token";

// Set by ORVALIS_SERVICE_TEST_FAULTS=1 in the environment, for the tests only: a save whose
// airport name is testFaultAirport then throws inside its write transaction.
bool testFaultsEnabled();
inline constexpr const char* testFaultAirport = "!throw inside the transaction";

// Inside a transaction: the request's token must be a session of `user`. Returns nullopt when
// it is; otherwise sets `reply` (401, or 503 when the database failed) and returns what the
// transaction should do.
std::optional<Txn> requireSessionOf(Connection& c, const Form& form, int64_t user, Reply& reply);
// Inside a transaction: the user whose session the request's token is; sets `reply` and
// `stop` when there is none.
std::optional<int64_t> caller(Connection& c, const Form& form, Reply& reply, Txn& stop);

// A read answered with a document of the game's JSON dialect: in one read transaction
// `write(c, out)` fills `out`, returning false when a query failed (503). With an `owner`, the
// request's token must first be a session of that player (401 otherwise).
template <class Write>
Reply readJson(Services& s, const Form& form, std::optional<int64_t> owner, Write&& write) {
    Reply reply;
    bool ok = s.db.transact(false, [&](Connection& c) {
        if (owner) {
            if (std::optional<Txn> stop = requireSessionOf(c, form, *owner, reply)) {
                return *stop;
            }
        }
        DialectWriter out;
        if (!write(c, out)) {
            return Txn::Failed;
        }
        reply = Reply::json(out.finish());
        return Txn::Commit;
    });
    return ok ? reply : Reply::unavailable();
}

// A write for the player `user`: in one write transaction the request's token must be a
// session of `user`, then `work(c, reply)` runs with `reply` set to done() for it to change.
// Answers 503 when the database failed.
template <class Work>
Reply writeFor(Services& s, const Form& form, int64_t user, Work&& work) {
    Reply reply = Reply::done();
    bool ok = s.db.transact(true, [&](Connection& c) {
        if (std::optional<Txn> stop = requireSessionOf(c, form, user, reply)) {
            return *stop;
        }
        return work(c, reply);
    });
    return ok ? reply : Reply::unavailable();
}

// Handlers, by the area they serve.
Reply registerUser(const Form&, Services&);
Reply loginUser(const Form&, Services&);
Reply updateUser(const Form&, Services&);
Reply logoutUser(const Form&, Services&);
Reply uploadSave(const Form&, Services&);
Reply downloadSave(const Form&, Services&);
Reply listFriends(const Form&, Services&);
Reply searchPlayers(const Form&, Services&);
Reply listFriendRequests(const Form&, Services&);
Reply requestFriend(const Form&, Services&);
Reply acceptFriend(const Form&, Services&);
Reply declineFriend(const Form&, Services&);
Reply listGifts(const Form&, Services&);
Reply sendGift(const Form&, Services&);
Reply consumeGift(const Form&, Services&);
Reply declineGift(const Form&, Services&);
Reply listMessages(const Form&, Services&);
Reply sendMessage(const Form&, Services&);
Reply loadLeaders(const Form&, Services&);
Reply saveScore(const Form&, Services&);
Reply loadRank(const Form&, Services&);
Reply health(const Form&, Services&);

} // namespace service
