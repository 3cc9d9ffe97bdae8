// The leaderboard: each player's latest posted score, ranked world-wide (region 0) and within
// each region (1 to 5). Higher scores rank first; equal scores share a rank and are listed by
// user id, the earlier account first.
#include "Endpoints.h"
#include "Fields.h"

#include <climits>

namespace service {

namespace {
constexpr int64_t listedLeaders = 50; // leaders one list returns
constexpr int64_t lastRegion = 5;
} // namespace

Reply loadLeaders(const Form& form, Services& s) {
    Fields f(form);
    f.id("user_id"); // sent by the game; the list is the same for every player
    int64_t region = f.integer("region", 0, lastRegion);
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    return readJson(s, form, std::nullopt, [&](Connection& c, DialectWriter& out) {
        Result r = region == 0
                       ? c.run("SELECT username, score, id, region FROM users WHERE score IS NOT "
                               "NULL ORDER BY score DESC, id LIMIT $1",
                               {Value::of(listedLeaders)})
                       : c.run("SELECT username, score, id, region FROM users WHERE region = $1 "
                               "AND score IS NOT NULL ORDER BY score DESC, id LIMIT $2",
                               {Value::of(region), Value::of(listedLeaders)});
        if (!r.ok()) {
            return false;
        }
        out.array("leaders");
        for (const Row& row : r.rows) {
            out.element();
            out.field("username", *row[0]);
            out.field("score", *row[1]);
            out.field("id", *row[2]);
            out.field("region", *row[3]);
        }
        return true;
    });
}

Reply saveScore(const Form& form, Services& s) {
    Fields f(form);
    int64_t user = f.id("user_id");
    int64_t score = f.integer("score", INT32_MIN, INT32_MAX);
    int64_t region = f.integer("region", 0, lastRegion);
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    return writeFor(s, form, user, [&](Connection& c, Reply&) {
        Result r = c.run("UPDATE users SET score = $1, region = $2 WHERE id = $3",
                         {Value::of(score), Value::of(region), Value::of(user)});
        return r.ok() ? Txn::Commit : Txn::Failed;
    });
}

Reply loadRank(const Form& form, Services& s) {
    Fields f(form);
    int64_t user = f.id("user_id");
    int64_t region = f.integer("region", 0, lastRegion);
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    return readJson(s, form, std::nullopt, [&](Connection& c, DialectWriter& out) {
        Result mine = c.run("SELECT score, region FROM users WHERE id = $1 AND score IS NOT NULL",
                            {Value::of(user)});
        if (!mine.ok()) {
            return false;
        }
        out.array("leaders");
        // A player without a score, or outside the region asked for, has no rank there: the
        // array stays empty.
        bool ranked =
            !mine.rows.empty() && (region == 0 || std::atoll(mine.first(1).c_str()) == region);
        if (ranked) {
            int64_t score = std::atoll(mine.first(0).c_str());
            Result above =
                region == 0
                    ? c.run("SELECT COUNT(*) FROM users WHERE score IS NOT NULL AND score > $1",
                            {Value::of(score)})
                    : c.run("SELECT COUNT(*) FROM users WHERE region = $1 AND score IS NOT NULL "
                            "AND score > $2",
                            {Value::of(region), Value::of(score)});
            if (!above.ok()) {
                return false;
            }
            out.element();
            out.field("rank", std::atoll(above.first().c_str()) + 1);
        }
        return true;
    });
}

} // namespace service
