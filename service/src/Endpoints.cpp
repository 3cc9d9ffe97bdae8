// The endpoint table and the session checks the handlers share.
#include "Endpoints.h"

#include <cstdlib>

namespace service {

const std::vector<Endpoint>& endpoints() {
    static const std::vector<Endpoint> table = {
        {"POST", "/games/brevanta/users/register.php", registerUser},
        {"POST", "/games/brevanta/users/login.php", loginUser},
        {"POST", "/games/brevanta/users/update.php", updateUser},
        {"POST", "/games/brevanta/users/logout.php", logoutUser},
        {"POST", "/games/brevanta/files/save.php", uploadSave},
        {"GET", "/games/brevanta/files/load.php", downloadSave},
        {"GET", "/games/brevanta/friends/friends.php", listFriends},
        {"GET", "/games/brevanta/friends/search.php", searchPlayers},
        {"GET", "/games/brevanta/friends/requests.php", listFriendRequests},
        {"POST", "/games/brevanta/friends/request.php", requestFriend},
        {"POST", "/games/brevanta/friends/accept.php", acceptFriend},
        {"POST", "/games/brevanta/friends/decline.php", declineFriend},
        {"GET", "/games/brevanta/gifts/gifts.php", listGifts},
        {"POST", "/games/brevanta/gifts/send.php", sendGift},
        {"POST", "/games/brevanta/gifts/consume.php", consumeGift},
        {"POST", "/games/brevanta/gifts/decline.php", declineGift},
        {"GET", "/games/brevanta/chat/messages.php", listMessages},
        {"POST", "/games/brevanta/chat/send.php", sendMessage},
        {"GET", "/games/brevanta/leaderboard/load.php", loadLeaders},
        {"POST", "/games/brevanta/leaderboard/save.php", saveScore},
        {"GET", "/games/brevanta/leaderboard/rank.php", loadRank},
        {"GET", "/healthz", health},
    };
    return table;
}

// The refresh waits until the handler has returned because it leases a connection itself: inside
// the handler's transaction, a pool of one would wait on itself. It runs on the same thread, where
// sessionUser left its note, and its outcome does not change the reply.
Reply serve(Handler handler, const Form& form, Services& services) {
    Reply reply = handler(form, services);
    refreshSessions(services.db);
    return reply;
}

bool testFaultsEnabled() {
    // The environment is read at the first call and the answer kept, so later changes to the
    // variable have no effect. Only the exact value "1" enables the faults.
    static const bool enabled = [] {
        const char* value = std::getenv("ORVALIS_SERVICE_TEST_FAULTS");
        return value && std::string(value) == "1";
    }();
    return enabled;
}

// Keeps a database failure (503) apart from a missing session (401), so a player is not told to
// log in again because of an outage. When a user is found, `reply` and `stop` are left as they
// were.
std::optional<int64_t> caller(Connection& c, const Form& form, Reply& reply, Txn& stop) {
    bool failed = false;
    std::optional<int64_t> user = sessionUser(c, form.find(tokenField), failed);
    if (failed) {
        stop = Txn::Failed;
        reply = Reply::unavailable();
    } else if (!user) {
        stop = Txn::Rollback;
        reply = Reply::unauthorized();
    }
    return user;
}

std::optional<Txn> requireSessionOf(Connection& c, const Form& form, int64_t user, Reply& reply) {
    Txn stop = Txn::Rollback;
    std::optional<int64_t> who = caller(c, form, reply, stop);
    if (!who) {
        return stop;
    }
    // A valid session of another player gets the same 401 as no session: a token of player 7 sent
    // for player 9 is refused here.
    if (*who != user) {
        reply = Reply::unauthorized();
        return Txn::Rollback;
    }
    return std::nullopt;
}

// Goes through the pool and a whole read transaction, so it also fails when no connection can be
// opened, and it waits while every connection is leased.
Reply health(const Form&, Services& s) {
    bool ok = s.db.transact(
        false, [](Connection& c) { return c.run("SELECT 1").ok() ? Txn::Commit : Txn::Failed; });
    return ok ? Reply::text(200, "ok") : Reply::unavailable();
}

} // namespace service
