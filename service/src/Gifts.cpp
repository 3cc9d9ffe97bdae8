// Gifts between friends. A gift record is either a gift offered to its addressee (type 1) or a
// request asking the addressee for resources (type 0); both are made by the player in
// "gift_from" and answered by the player in "gift_to".
#include "Endpoints.h"
#include "Fields.h"

#include <climits>
#include <ctime>

namespace service {

namespace {

constexpr int64_t listedGifts = 100; // open gifts one list returns

enum GiftType : int64_t { giftRequest = 0, giftOffer = 1 };

struct GiftRecord {
    int64_t to;
    int64_t type;
};

// Consuming and declining: only the addressee may answer a gift.
Reply answerGift(const Form& form, Services& s, bool consume) {
    Fields f(form);
    int64_t id = f.id("gift_id");
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    Reply reply = Reply::done();
    bool ok = s.db.transact(true, [&](Connection& c) {
        Txn stop = Txn::Rollback;
        std::optional<int64_t> me = caller(c, form, reply, stop);
        if (!me) {
            return stop;
        }
        Result r = c.run("SELECT gift_to, gift_type FROM gifts WHERE id = $1", {Value::of(id)});
        if (!r.ok()) {
            return Txn::Failed;
        }
        if (r.rows.empty()) {
            reply = Reply::notFound("no such gift");
            return Txn::Rollback;
        }
        GiftRecord gift{std::atoll(r.first(0).c_str()), std::atoll(r.first(1).c_str())};
        if (gift.to != *me) {
            reply = Reply::forbidden("this gift is addressed to another player");
            return Txn::Rollback;
        }
        if (consume && gift.type != giftOffer) {
            reply = Reply::badRequest("a gift request is answered by sending a gift");
            return Txn::Rollback;
        }
        // The record goes, so a gift can be taken once only.
        return c.run("DELETE FROM gifts WHERE id = $1", {Value::of(id)}).ok() ? Txn::Commit
                                                                              : Txn::Failed;
    });
    return ok ? reply : Reply::unavailable();
}

} // namespace

Reply listGifts(const Form& form, Services& s) {
    Fields f(form);
    int64_t user = f.id("user_id");
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    return readJson(s, form, user, [&](Connection& c, DialectWriter& out) {
        Result r = c.run("SELECT g.gift_type, g.id, g.gift_from, g.gift_to, g.resource_type, "
                         "g.quantity, u.username FROM gifts g JOIN users u ON u.id = g.gift_from "
                         "WHERE g.gift_to = $1 ORDER BY g.id LIMIT $2",
                         {Value::of(user), Value::of(listedGifts)});
        if (!r.ok()) {
            return false;
        }
        static const char* keys[] = {"gift_type",     "gift_id",  "gift_from", "gift_to",
                                     "resource_type", "quantity", "username"};
        out.array("gifts");
        for (const Row& row : r.rows) {
            out.element();
            for (size_t k = 0; k < 7; ++k) {
                out.field(keys[k], *row[k]);
            }
        }
        return true;
    });
}

Reply sendGift(const Form& form, Services& s) {
    Fields f(form);
    int64_t from = f.id("gift_from");
    int64_t to = f.id("gift_to");
    int64_t type = f.integer("gift_type", giftRequest, giftOffer);
    int64_t quantity = f.integer("quantity", 1, limits::maxQuantity);
    int64_t resource = f.integer("resource_type", 0, INT32_MAX);
    if (f.ok() && from == to) {
        f.refuse("a player cannot send a gift to themselves");
    }
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    return writeFor(s, form, from, [&](Connection& c, Reply& reply) {
        Result friends = c.run("SELECT 1 FROM friendships WHERE user_id = $1 AND friend_id = $2",
                               {Value::of(from), Value::of(to)});
        if (!friends.ok()) {
            return Txn::Failed;
        }
        if (friends.rows.empty()) {
            reply = Reply::forbidden("gifts go only between friends");
            return Txn::Rollback;
        }
        if (!c.run("INSERT INTO gifts (gift_type, gift_from, gift_to, resource_type, quantity, "
                   "created_at) VALUES ($1, $2, $3, $4, $5, $6)",
                   {Value::of(type), Value::of(from), Value::of(to), Value::of(resource),
                    Value::of(quantity), Value::of(std::time(nullptr))})
                 .ok()) {
            return Txn::Failed;
        }
        // A gift answers the addressee's oldest open request for that resource: the game never
        // closes a request it has answered, so without this it would be listed for ever.
        if (type == giftOffer &&
            !c.run("DELETE FROM gifts WHERE id = (SELECT id FROM gifts WHERE gift_type = 0 AND "
                   "gift_from = $1 AND gift_to = $2 AND resource_type = $3 ORDER BY id LIMIT 1)",
                   {Value::of(to), Value::of(from), Value::of(resource)})
                 .ok()) {
            return Txn::Failed;
        }
        return Txn::Commit;
    });
}

Reply consumeGift(const Form& form, Services& s) {
    return answerGift(form, s, true);
}

Reply declineGift(const Form& form, Services& s) {
    return answerGift(form, s, false);
}

} // namespace service
