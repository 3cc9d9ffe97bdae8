// The world chat: one list of messages shared by all players, newest first.
#include "Endpoints.h"
#include "Fields.h"

#include <ctime>

namespace service {

namespace {
constexpr int64_t listedMessages = 50; // messages one list returns
} // namespace

// No owner is passed, so readJson checks no token and the list is open to a request without a
// session.
Reply listMessages(const Form& form, Services& s) {
    return readJson(s, form, std::nullopt, [&](Connection& c, DialectWriter& out) {
        Result r = c.run("SELECT m.id, m.msg, m.sender_id, u.username FROM messages m "
                         "JOIN users u ON u.id = m.sender_id ORDER BY m.id DESC LIMIT $1",
                         {Value::of(listedMessages)});
        // False makes readJson end the transaction as failed and answer 503.
        if (!r.ok()) {
            return false;
        }
        out.array("messages");
        for (const Row& row : r.rows) {
            out.element();
            // Cells are taken by their position in the SELECT: 0 m.id, 1 m.msg, 2 m.sender_id, 3
            // u.username. Reordering the columns means changing these numbers too.
            out.field("msg", *row[1]);
            out.field("msg_id", *row[0]);
            out.field("sender_username", *row[3]);
            out.field("sender_id", *row[2]);
        }
        return true;
    });
}

Reply sendMessage(const Form& form, Services& s) {
    Fields f(form);
    int64_t sender = f.id("sender_id");
    std::string msg = f.text("msg", 1, limits::message);
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    // writeFor first checks that the token is a session of the sender, in the same transaction as
    // the insert. The reply stays done(), so it is left unnamed here.
    return writeFor(s, form, sender, [&](Connection& c, Reply&) {
        Result r = c.run("INSERT INTO messages (sender_id, msg, created_at) VALUES ($1, $2, $3)",
                         {Value::of(sender), Value::text(msg), Value::of(std::time(nullptr))});
        return r.ok() ? Txn::Commit : Txn::Failed;
    });
}

} // namespace service
