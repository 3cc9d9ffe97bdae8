// Friendships: search for players, ask, accept, decline, and the lists of both.
//
// A friendship is stored in both directions. An open request is one row from the requester to
// the friend; asking someone who has already asked you makes you friends at once.
#include "Endpoints.h"
#include "Fields.h"

#include <ctime>

namespace service {

namespace {

constexpr int64_t searchResults = 20;   // players one search returns
constexpr int64_t listedRequests = 100; // open requests one list returns

// Rows must hold id, username and score in that order, as the queries of listFriends and
// searchPlayers select them. Columns are dereferenced without a null check, hence their COALESCE
// on the score. An empty result still names its array.
void writePlayers(DialectWriter& out, const char* array, const Result& rows) {
    out.array(array);
    for (const Row& row : rows.rows) {
        out.element();
        out.field("friend_username", *row[1]);
        out.field("friend_id", *row[0]);
        out.field("score", *row[2]);
    }
}

// Makes a and b friends and closes the requests between them.
bool befriend(Connection& c, int64_t a, int64_t b) {
    // The request may have been made by either side, so both directions are deleted. With a = 7
    // and b = 9 the insert then writes (7, 9) and (9, 7), and rows already there are left alone.
    // Both statements rely on the caller's transaction: on false the caller must return
    // Txn::Failed, or a request could vanish without a friendship.
    return c.run("DELETE FROM friend_requests WHERE (requester_id = $1 AND friend_id = $2) OR "
                 "(requester_id = $2 AND friend_id = $1)",
                 {Value::of(a), Value::of(b)})
               .ok() &&
           c.run("INSERT INTO friendships (user_id, friend_id, created_at) VALUES ($1, $2, $3), "
                 "($2, $1, $3) ON CONFLICT DO NOTHING",
                 {Value::of(a), Value::of(b), Value::of(std::time(nullptr))})
               .ok();
}

// Accepting and declining: only the player the request is addressed to may answer it.
Reply answerRequest(const Form& form, Services& s, bool accept) {
    Fields f(form);
    int64_t id = f.id("request_id");
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    // The reply starts as success and is replaced where the request is turned down, so the
    // accepting and declining paths need not set it.
    Reply reply = Reply::done();
    bool ok = s.db.transact(true, [&](Connection& c) {
        Txn stop = Txn::Rollback;
        // Without a player the transaction ends with whatever `stop` holds, which is Rollback
        // unless caller() changed it.
        std::optional<int64_t> me = caller(c, form, reply, stop);
        if (!me) {
            return stop;
        }
        Result r = c.run("SELECT requester_id, friend_id FROM friend_requests WHERE id = $1",
                         {Value::of(id)});
        if (!r.ok()) {
            return Txn::Failed;
        }
        // Answering deletes the request, so a second answer to the same id ends here.
        if (r.rows.empty()) {
            reply = Reply::notFound("no such friend request");
            return Txn::Rollback;
        }
        // Column 1 is the addressee and column 0 the requester. This must come before the change
        // below, because the delete goes by request id alone and would remove anyone's request.
        if (std::atoll(r.first(1).c_str()) != *me) {
            reply = Reply::forbidden("this friend request is addressed to another player");
            return Txn::Rollback;
        }
        int64_t requester = std::atoll(r.first(0).c_str());
        // Accepting also clears a request in the opposite direction, through befriend; declining
        // removes this one row and leaves an opposite request open.
        bool done = accept
                        ? befriend(c, requester, *me)
                        : c.run("DELETE FROM friend_requests WHERE id = $1", {Value::of(id)}).ok();
        return done ? Txn::Commit : Txn::Failed;
    });
    // When transact returns false, the reply set inside the lambda is dropped, so a success
    // prepared up front is not sent for work that failed.
    return ok ? reply : Reply::unavailable();
}

// LIKE treats "%", "_" and the escape character itself specially.
std::string likeEscaped(std::string_view text) {
    // The query has to name the same escape character, as searchPlayers does with its ESCAPE
    // clause. "50%_a" becomes "50\%\_a".
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

} // namespace

Reply listFriends(const Form& form, Services& s) {
    Fields f(form);
    int64_t user = f.id("user_id");
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    return readJson(s, form, user, [&](Connection& c, DialectWriter& out) {
        // Friendships have a row for each direction, so matching user_id alone finds the friends
        // whoever asked first.
        Result friends = c.run("SELECT u.id, u.username, COALESCE(u.score, 0) FROM friendships f "
                               "JOIN users u ON u.id = f.friend_id WHERE f.user_id = $1 "
                               "ORDER BY u.username_key, u.id",
                               {Value::of(user)});
        // These are the requests this player has made and that are still open; those made to the
        // player come from listFriendRequests.
        Result asked = c.run("SELECT u.id, u.username, COALESCE(u.score, 0) FROM friend_requests "
                             "r JOIN users u ON u.id = r.friend_id WHERE r.requester_id = $1 "
                             "ORDER BY r.id",
                             {Value::of(user)});
        // Both results are checked before the first write, so a failed query leaves no
        // half-written lists.
        if (!friends.ok() || !asked.ok()) {
            return false;
        }
        writePlayers(out, "friends", friends);
        writePlayers(out, "requests", asked);
        return true;
    });
}

Reply searchPlayers(const Form& form, Services& s) {
    Fields f(form);
    std::string text = f.text("username", 1, limits::search);
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    // Two forms of the text are needed: the plain key for the equality test that ranks an exact
    // name first, and the escaped pattern for LIKE. "Bo_1" gives the key "bo_1" and the pattern
    // "%bo\_1%". Letters outside ASCII keep their case and so match in that case only.
    std::string key = asciiLower(text);
    std::string pattern = "%";
    pattern += likeEscaped(key);
    pattern += '%';
    // The search belongs to no particular player, so it passes no user id where the two lists pass
    // theirs.
    return readJson(s, form, std::nullopt, [&](Connection& c, DialectWriter& out) {
        // Names holding the text anywhere, the exact name first, then in name order.
        Result r = c.run("SELECT id, username, COALESCE(score, 0) FROM users "
                         "WHERE username_key LIKE $1 ESCAPE '\\' "
                         "ORDER BY CASE WHEN username_key = $2 THEN 0 ELSE 1 END, "
                         "username_key, id LIMIT $3",
                         {Value::text(pattern), Value::text(key), Value::of(searchResults)});
        if (!r.ok()) {
            return false;
        }
        writePlayers(out, "friends", r);
        return true;
    });
}

Reply listFriendRequests(const Form& form, Services& s) {
    Fields f(form);
    int64_t user = f.id("user_id");
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    return readJson(s, form, user, [&](Connection& c, DialectWriter& out) {
        // The request's own id is selected as well, since accepting and declining name the request
        // by it. The lowest ids come first, so when more than 100 are open the later ones appear
        // as earlier ones are answered.
        Result r = c.run("SELECT r.id, u.username, u.id, COALESCE(u.score, 0) FROM "
                         "friend_requests r JOIN users u ON u.id = r.requester_id "
                         "WHERE r.friend_id = $1 ORDER BY r.id LIMIT $2",
                         {Value::of(user), Value::of(listedRequests)});
        if (!r.ok()) {
            return false;
        }
        out.array("requesters");
        for (const Row& row : r.rows) {
            out.element();
            out.field("request_id", *row[0]);
            out.field("requester_username", *row[1]);
            out.field("requester_id", *row[2]);
            out.field("score", *row[3]);
        }
        return true;
    });
}

Reply requestFriend(const Form& form, Services& s) {
    Fields f(form);
    int64_t me = f.id("requester_id");
    int64_t other = f.id("friend_id");
    // The ids are compared only after both were read well, because failed reads return empty
    // values that would look equal.
    if (f.ok() && me == other) {
        f.refuse("a player cannot befriend themselves");
    }
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    return writeFor(s, form, me, [&](Connection& c, Reply& reply) {
        Result exists = c.run("SELECT 1 FROM users WHERE id = $1", {Value::of(other)});
        Result friends = c.run("SELECT 1 FROM friendships WHERE user_id = $1 AND friend_id = $2",
                               {Value::of(me), Value::of(other)});
        // The ids are swapped here on purpose: this looks for a request the other player has
        // already made to this one.
        Result reverse = c.run("SELECT id FROM friend_requests WHERE requester_id = $1 AND "
                               "friend_id = $2",
                               {Value::of(other), Value::of(me)});
        if (!exists.ok() || !friends.ok() || !reverse.ok()) {
            return Txn::Failed;
        }
        // The order of these checks decides the answer: an unknown player is reported first, then
        // an existing friendship, and only then can a row be written.
        if (exists.rows.empty()) {
            reply = Reply::notFound("no such player");
            return Txn::Rollback;
        }
        if (!friends.rows.empty()) {
            reply = Reply::conflict("already friends");
            return Txn::Rollback;
        }
        // If 9 has asked 7 and 7 now asks 9, the open request is turned into a friendship and no
        // second request is stored.
        if (!reverse.rows.empty()) {
            return befriend(c, me, other) ? Txn::Commit : Txn::Failed;
        }
        // Asking twice keeps the one open request.
        Result r = c.run("INSERT INTO friend_requests (requester_id, friend_id, created_at) "
                         "VALUES ($1, $2, $3) ON CONFLICT (requester_id, friend_id) DO NOTHING",
                         {Value::of(me), Value::of(other), Value::of(std::time(nullptr))});
        // A repeated request inserts no row but the statement still succeeds, so asking again is
        // committed like the first time.
        return r.ok() ? Txn::Commit : Txn::Failed;
    });
}

Reply acceptFriend(const Form& form, Services& s) {
    return answerRequest(form, s, true);
}

Reply declineFriend(const Form& form, Services& s) {
    return answerRequest(form, s, false);
}

} // namespace service
