// Cloud saves: each player's latest saved game, uploaded with every save and downloadable by
// anyone (to visit that airport). The document is stored as the bytes that came.
#include "Endpoints.h"
#include "Fields.h"

#include <ctime>
#include <stdexcept>

namespace service {

Reply uploadSave(const Form& form, Services& s) {
    Fields f(form);
    int64_t user = f.id("user_id");
    // An empty save is refused here, while the airport name below may be empty.
    std::string data = f.bytes("data", 1, limits::save);
    std::string airport = f.text("airportname", 0, limits::airportName);
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    return writeFor(s, form, user, [&](Connection& c, Reply&) {
        // user_id is the table's primary key, so a second upload takes the conflict branch and
        // overwrites the player's one row.
        Result r = c.run("INSERT INTO saves (user_id, data, airport_name, updated_at) "
                         "VALUES ($1, $2, $3, $4) ON CONFLICT (user_id) DO UPDATE SET "
                         "data = excluded.data, airport_name = excluded.airport_name, "
                         "updated_at = excluded.updated_at",
                         {Value::of(user), Value::blob(std::move(data)), Value::text(airport),
                          Value::of(std::time(nullptr))});
        // Throws after the row is written but before Commit is returned, and only with the tests'
        // faults enabled.
        if (r.ok() && testFaultsEnabled() && airport == testFaultAirport) {
            throw std::runtime_error("a fault injected by the tests");
        }
        return r.ok() ? Txn::Commit : Txn::Failed;
    });
}

// The player comes from "userid", not the "user_id" that uploadSave() reads.
Reply downloadSave(const Form& form, Services& s) {
    Fields f(form);
    int64_t user = f.id("userid");
    if (!f.ok()) {
        return Reply::badRequest(f.error());
    }
    // Stays the answer unless a row is found, so an unknown user and one without a save look
    // alike. A failed transaction discards it for a 503.
    Reply reply = Reply::notFound("no saved game for this user");
    bool ok = s.db.transact(false, [&](Connection& c) {
        Result r = c.run("SELECT data FROM saves WHERE user_id = $1", {Value::of(user)});
        if (!r.ok()) {
            return Txn::Failed;
        }
        if (!r.rows.empty()) {
            reply = Reply::text(200, r.first());
            reply.contentType = "text/plain";
        }
        return Txn::Commit;
    });
    return ok ? reply : Reply::unavailable();
}

} // namespace service
