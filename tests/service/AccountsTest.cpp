// Accounts: register, login and update, with the status codes the game tells apart.
#include "Harness.h"

namespace servicetest {
namespace {

const std::string registerPath = "/games/brevanta/users/register.php";
const std::string loginPath = "/games/brevanta/users/login.php";
const std::string updatePath = "/games/brevanta/users/update.php";

using AccountsTest = ServiceTest;

// Builds the five registration fields in a fixed order. An empty fid is still sent as a field, so
// a request that lacks the field altogether has to be written out by hand, as the last refused
// registration does.
Fields account(const std::string& email, const std::string& pass, const std::string& user,
               const std::string& type, const std::string& fid) {
    return {{"email", email}, {"pass", pass}, {"user", user}, {"type", type}, {"fid", fid}};
}

TEST_F(AccountsTest, RegisterAnswersThePlainIdAndATokenAndRefusesASecondRegistration) {
    // The service is sent the SHA-256 digest as 64 hex digits, not the password itself; a plain
    // word in this field is answered with 400.
    std::string pass = sha256Hex("pw");
    Response first = post(registerPath, account("ann@example.com", pass, "Ann", "1", ""));
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_FALSE(first.body.empty());
    // The search also gives npos for an empty body, so this digits-only check proves something
    // only together with the emptiness check before it.
    EXPECT_EQ(first.body.find_first_not_of("0123456789"), std::string::npos) << first.body;
    EXPECT_EQ(first.token.size(), 64u);

    // The same address again, also in other letter case: 409 "user already exists".
    EXPECT_EQ(post(registerPath, account("ann@example.com", pass, "Ann2", "1", "")).status, 409);
    // The user name differs in each attempt, so the 409 can come only from the address, compared
    // without regard to letter case.
    EXPECT_EQ(post(registerPath, account("ANN@Example.COM", pass, "Ann3", "1", "")).status, 409);

    // A second address shows that neither the id nor the token is a constant answer.
    Response second = post(registerPath, account("bob@example.com", pass, "Bob", "1", ""));
    ASSERT_EQ(second.status, 200);
    EXPECT_NE(second.body, first.body);
    EXPECT_NE(second.token, first.token);

    // Guests all share one address and one password, and never conflict.
    std::string guestPass = sha256Hex("guest");
    // Both requests are identical. With type 1 the second would be a 409; type 2 is exempt from
    // the address conflict.
    EXPECT_EQ(post(registerPath, account("guestemail", guestPass, "Gus", "2", "")).status, 200);
    EXPECT_EQ(post(registerPath, account("guestemail", guestPass, "Gus", "2", "")).status, 200);
}

TEST_F(AccountsTest, SocialRegistrationAnsweredWith409LogsInInstead) {
    std::string social = sha256Hex("social");
    Response first = post(registerPath, account("fb@example.com", social, "Fay", "3", "fb-1001"));
    ASSERT_EQ(first.status, 200);
    // Repeating every entry, the matching fid included, still conflicts: registering never turns
    // into a login by itself, the caller has to send one.
    EXPECT_EQ(post(registerPath, account("fb@example.com", social, "Fay", "3", "fb-1001")).status,
              409);
    // What the game does next on 409: log in with type 3 and the same fid.
    Response login =
        post(loginPath,
             {{"email", "fb@example.com"}, {"pass", social}, {"type", "3"}, {"fid", "fb-1001"}});
    ASSERT_EQ(login.status, 200) << login.body;
    Json j(login.body);
    // Registration answers the bare id as its body while login wraps it in JSON, so comparing the
    // two proves that the login reached the account made first and not a new one.
    EXPECT_EQ(j.get("users", "id", 0), first.body);
    EXPECT_EQ(j.get("users", "user", 0), "Fay");
}

TEST_F(AccountsTest, RegisterRefusesInvalidEntriesWith400) {
    std::string pass = sha256Hex("pw");
    struct Case {
        Fields fields;
        int status;
    };
    const Case cases[] = {
        // The game's e-mail rule, on both sides of the "@".
        {account("a@b.c", pass, "u1", "1", ""), 200},
        {account("a@b.c.", pass, "u2", "1", ""), 200},
        {account("\"a\\ b\"@c.d", pass, "u3", "1", ""), 200},
        {account("x.\"y\"@b.c", pass, "u4", "1", ""), 200},
        {account("a@b", pass, "u", "1", ""), 400},
        {account("a.@b.c", pass, "u", "1", ""), 400},
        {account("@b.c", pass, "u", "1", ""), 400},
        {account("a@.b.c", pass, "u", "1", ""), 400},
        {account("a@b..c", pass, "u", "1", ""), 400},
        {account("a b@c.d", pass, "u", "1", ""), 400},
        {account("a(@c.d", pass, "u", "1", ""), 400},
        {account("\"a b\"@c.d", pass, "u", "1", ""), 400},
        {account("nobody", pass, "u", "1", ""), 400},
        {account("", pass, "u", "1", ""), 400},
        // The other fields.
        {account("c@d.e", "secret", "u", "1", ""), 400},                 // not a digest
        {account("c@d.e", sha256Hex("x").substr(1), "u", "1", ""), 400}, // 63 digits
        {account("c@d.e", pass, "", "1", ""), 400},                      // no user name
        {account("c@d.e", pass, "u", "4", ""), 400},                     // no such type
        {account("c@d.e", pass, "u", "x", ""), 400},
        {account("c@d.e", pass, "u", "3", ""), 400}, // a social account needs its fid
        {{{"email", "c@d.e"}, {"pass", pass}, {"user", "u"}, {"type", "1"}}, 400}, // no fid
    };
    for (const Case& c : cases) {
        Response r = post(registerPath, c.fields);
        // The form text and the answer are printed on failure, since the loop would otherwise not
        // show which row went wrong.
        EXPECT_EQ(r.status, c.status) << formText(c.fields) << " -> " << r.body;
        if (c.status == 400) {
            EXPECT_FALSE(r.body.empty()) << "a 400 says what was wrong";
        }
    }
}

TEST_F(AccountsTest, LoginAnswersIdUserAndAWorkingToken) {
    Player ann = registerPlayer("Ann");
    Response login =
        post(loginPath, {{"email", ann.email}, {"pass", ann.digest}, {"type", "1"}, {"fid", ""}});
    ASSERT_EQ(login.status, 200) << login.body;
    Json j(login.body);
    EXPECT_EQ(j.count("users"), 1u);
    EXPECT_EQ(j.get("users", "id", 0), ann.id);
    EXPECT_EQ(j.get("users", "user", 0), "Ann");
    std::string token = j.get("users", "token", 0);
    EXPECT_EQ(token.size(), 64u);
    // Ann's first token comes from her registration. It is tried again below, after this login, so
    // the test fails if a new login ends the earlier session.
    EXPECT_NE(token, ann.token); // each login is a session of its own
    // Both sessions act for Ann.
    for (const std::string& t : {token, ann.token}) {
        EXPECT_EQ(post("/games/brevanta/chat/send.php",
                       {{"sender_id", ann.id}, {"msg", "hello"}, {"token", t}})
                      .status,
                  200);
    }

    struct Case {
        Fields fields;
        int status;
    };
    // A wrong password and an unknown address both give 401, so the status does not reveal which
    // addresses exist. Entries that break the format, such as a password that is no digest, type 9
    // or a missing email, give 400.
    const Case cases[] = {
        {{{"email", ann.email}, {"pass", sha256Hex("wrong")}, {"type", "1"}, {"fid", ""}}, 401},
        {{{"email", "ANN@EXAMPLE.COM"}, {"pass", ann.digest}, {"type", "1"}, {"fid", ""}}, 200},
        {{{"email", "nobody@example.com"}, {"pass", ann.digest}, {"type", "1"}, {"fid", ""}}, 401},
        {{{"email", ann.email}, {"pass", "hunter2"}, {"type", "1"}, {"fid", ""}}, 400},
        {{{"email", ann.email}, {"pass", ann.digest}, {"type", "9"}, {"fid", ""}}, 400},
        {{{"pass", ann.digest}, {"type", "1"}, {"fid", ""}}, 400},
        // Guests share one password, so a guest login would open every guest's account.
        {{{"email", "guestemail"}, {"pass", sha256Hex("guest")}, {"type", "2"}, {"fid", ""}}, 400},
    };
    // With a guest registered before the rows are sent, the 400 of the guest row cannot be put
    // down to there being no such account.
    registerGuest("Gus");
    for (const Case& c : cases) {
        Response r = post(loginPath, c.fields);
        EXPECT_EQ(r.status, c.status) << formText(c.fields) << " -> " << r.body;
    }
}

// The order matters: the refused attempts come first, then the link succeeds, and only then is
// fb-77 taken, which the later conflict needs.
TEST_F(AccountsTest, UpdateLinksAGuestToTheSocialNetwork) {
    Player gus = registerGuest("Gus");
    Player ann = registerPlayer("Ann");
    std::string social = sha256Hex("social");
    // The link carries no token yet. Each attempt below copies it and adds one, so the attempts
    // differ in nothing but the session.
    Fields link = {{"email", "gus@example.com"},
                   {"pass", social},
                   {"user", "Gus Linked"},
                   {"type", "3"},
                   {"fid", "fb-77"},
                   {"userid", gus.id}};

    // Only Gus's own session may change Gus's account.
    EXPECT_EQ(post(updatePath, link).status, 401);
    Fields withAnnsToken = link;
    // Ann's token is valid, but for another account than the userid names, so the refusal is about
    // ownership and not about an unknown token.
    withAnnsToken.emplace_back("token", ann.token);
    EXPECT_EQ(post(updatePath, withAnnsToken).status, 401);

    Fields linked = link;
    linked.emplace_back("token", gus.token);
    ASSERT_EQ(post(updatePath, linked).status, 200);
    Response login =
        post(loginPath,
             {{"email", "gus@example.com"}, {"pass", social}, {"type", "3"}, {"fid", "fb-77"}});
    ASSERT_EQ(login.status, 200) << login.body;
    // The id is still the guest's: linking changes the address, password, name and type of the
    // existing account instead of creating another.
    EXPECT_EQ(Json(login.body).get("users", "id", 0), gus.id);
    EXPECT_EQ(Json(login.body).get("users", "user", 0), "Gus Linked");

    // Ann cannot take an address or a social id that another account holds; bad entries: 400.
    Fields takeFid = {{"email", ann.email}, {"pass", social},   {"user", "Ann"},     {"type", "3"},
                      {"fid", "fb-77"},     {"userid", ann.id}, {"token", ann.token}};
    // Address, userid and token are Ann's own, which leaves the fid held by Gus as the only cause
    // of the 409. The request also carries a different digest, so the closing login with her old
    // one would fail had any of it been stored.
    EXPECT_EQ(post(updatePath, takeFid).status, 409);
    Fields badEmail = {{"email", "not-an-address"},
                       {"pass", ann.digest},
                       {"user", "Ann"},
                       {"type", "1"},
                       {"fid", ""},
                       {"userid", ann.id},
                       {"token", ann.token}};
    // The token is the right one here, so the answer is 400 for the address and not 401.
    EXPECT_EQ(post(updatePath, badEmail).status, 400);
    // Ann's account is as it was.
    EXPECT_EQ(
        post(loginPath, {{"email", ann.email}, {"pass", ann.digest}, {"type", "1"}, {"fid", ""}})
            .status,
        200);
}

} // namespace
} // namespace servicetest
