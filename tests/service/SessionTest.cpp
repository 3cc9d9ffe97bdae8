// Sessions that end: at logout, when the password or e-mail address changes, after long disuse;
// and the limits on failed logins and registrations.
#include "Harness.h"

#include <thread>

namespace servicetest {
namespace {

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// function it would leave only the helper and the test would run on. It comes first in a test,
// before the service is stopped and started with other options.
#define SQLITE_RUN_ONLY()                                                                          \
    if (backend() != Backend::Sqlite) {                                                            \
        GTEST_SKIP() << "runs with the SQLite backend";                                            \
    }

const std::string loginPath = "/games/brevanta/users/login.php";
const std::string updatePath = "/games/brevanta/users/update.php";
const std::string logoutPath = "/games/brevanta/users/logout.php";
const std::string friendsPath = "/games/brevanta/friends/friends.php";

using SessionTest = ServiceTest;

// The digest is passed apart from the player, so a test can send a wrong or outdated one for the
// same address.
Fields loginFields(const Player& p, const std::string& digest) {
    return {{"email", p.email}, {"pass", digest}, {"type", "1"}, {"fid", ""}};
}

TEST_F(SessionTest, APasswordOrAddressChangeEndsTheOtherSessionsButTheChangers) {
    Player ann = registerPlayer("Ann");
    // Takes the address as an argument because ann.email keeps the old one after the change below.
    // The check is an EXPECT since an ASSERT can't be used in a lambda that returns a value.
    auto login = [&](const std::string& email, const std::string& digest) {
        Response r =
            post(loginPath, {{"email", email}, {"pass", digest}, {"type", "1"}, {"fid", ""}});
        EXPECT_EQ(r.status, 200) << r.body;
        return r.token;
    };
    std::string phone = login(ann.email, ann.digest);
    std::string tablet = login(ann.email, ann.digest);
    auto works = [&](const std::string& token) {
        return get(friendsPath, {{"user_id", ann.id}, {"token", token}}).status;
    };
    // Every update sends the whole profile, so callers repeat the values they leave alone.
    // Sessions end only when the address or digest differs from the current one, not because the
    // field was sent.
    auto update = [&](const std::string& token, const std::string& email, const std::string& digest,
                      const std::string& user) {
        return post(updatePath, {{"email", email},
                                 {"pass", digest},
                                 {"user", user},
                                 {"type", "1"},
                                 {"fid", ""},
                                 {"userid", ann.id},
                                 {"token", token}})
            .status;
    };

    // A new user name alone ends nothing.
    EXPECT_EQ(update(tablet, ann.email, ann.digest, "Annie"), 200);
    EXPECT_EQ(works(ann.token), 200);
    EXPECT_EQ(works(phone), 200);

    // A new password from the tablet: every older session ends, the tablet's goes on.
    std::string newDigest = sha256Hex("a new password");
    EXPECT_EQ(update(tablet, ann.email, newDigest, "Annie"), 200);
    EXPECT_EQ(works(ann.token), 401);
    EXPECT_EQ(works(phone), 401);
    EXPECT_EQ(works(tablet), 200);
    // ann.digest still holds the old password's digest, which must no longer open a session.
    EXPECT_EQ(post(loginPath, loginFields(ann, ann.digest)).status, 401);
    // Opened after the password change, so the tablet's session is now the older one that the next
    // change has to end.
    std::string laptop = login(ann.email, newDigest);

    // A new e-mail address likewise.
    EXPECT_EQ(update(laptop, "ann.new@example.com", newDigest, "Annie"), 200);
    // The tablet was spared last time as the changer; now the laptop is, and the tablet counts
    // among the others.
    EXPECT_EQ(works(tablet), 401);
    EXPECT_EQ(works(laptop), 200);
    EXPECT_FALSE(login("ann.new@example.com", newDigest).empty());
}

TEST_F(SessionTest, LogoutEndsTheSessionItNames) {
    Player ann = registerPlayer("Ann");
    Response second = post(loginPath, loginFields(ann, ann.digest));
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(post(logoutPath, {{"token", ann.token}}).status, 200);
    EXPECT_EQ(get(friendsPath, {{"user_id", ann.id}, {"token", ann.token}}).status, 401);
    // A write is refused as well as the read above.
    EXPECT_EQ(post("/games/brevanta/chat/send.php",
                   {{"sender_id", ann.id}, {"msg", "after logout"}, {"token", ann.token}})
                  .status,
              401);
    // The other session goes on; a session ends once; a token is needed.
    EXPECT_EQ(get(friendsPath, {{"user_id", ann.id}, {"token", second.token}}).status, 200);
    // An ended token and one that never existed both get 401; a request with no token at all gets
    // 400.
    EXPECT_EQ(post(logoutPath, {{"token", ann.token}}).status, 401);
    EXPECT_EQ(post(logoutPath, {{"token", "not a token"}}).status, 401);
    EXPECT_EQ(post(logoutPath, {}).status, 400);
}

TEST_F(SessionTest, SessionsUnusedPastTheIdleLimitEndButAGuestsDoesNot) {
    SQLITE_RUN_ONLY();
    // The options take effect at a start, so the service is stopped and started again before
    // anyone registers.
    extraArgs = {"--session-idle", "1"};
    service->stop();
    startService();
    Player ann = registerPlayer("Ann");
    Player gus = registerGuest("Gus");
    // Shows that the token works before the pause, so the 401 after it comes from disuse.
    EXPECT_EQ(get(friendsPath, {{"user_id", ann.id}, {"token", ann.token}}).status, 200);
    // No request is sent for 2.5 seconds, which outlasts the idle limit of 1. Any use of Ann's
    // token in between could keep her session going.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(get(friendsPath, {{"user_id", ann.id}, {"token", ann.token}}).status, 401);
    // Gus's token has lain unused for the same pause.
    EXPECT_EQ(get(friendsPath, {{"user_id", gus.id}, {"token", gus.token}}).status, 200);
    // Logging in again opens a new one.
    Response again = post(loginPath, loginFields(ann, ann.digest));
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(get(friendsPath, {{"user_id", ann.id}, {"token", again.token}}).status, 200);
}

TEST_F(SessionTest, FailedLoginsAndRegistrationsAreLimitedPerMinute) {
    SQLITE_RUN_ONLY();
    extraArgs = {"--login-failures", "10", "--registrations", "10"};
    service->stop();
    startService();
    Player ann = registerPlayer("Ann");
    std::string wrong = sha256Hex("a guess");
    // All ten permitted failures still get the plain 401; the eleventh attempt, below, is the
    // first to get 429.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(post(loginPath, loginFields(ann, wrong)).status, 401) << i;
    }
    Response limited = post(loginPath, loginFields(ann, wrong));
    EXPECT_EQ(limited.status, 429);
    // atoi gives 0 for empty or non-numeric text, so the lower bound of 1 also fails when no
    // waiting time was sent.
    int retry = std::atoi(limited.retryAfter.c_str());
    EXPECT_GE(retry, 1);
    EXPECT_LE(retry, 60);
    // The account is closed to logins for the rest of the minute, even with its password.
    EXPECT_EQ(post(loginPath, loginFields(ann, ann.digest)).status, 429);
    // Its sessions go on.
    EXPECT_EQ(get(friendsPath, {{"user_id", ann.id}, {"token", ann.token}}).status, 200);

    // Registrations: Ann's and nine more, then 429.
    for (int i = 0; i < 9; ++i) {
        registerPlayer("P" + std::to_string(i));
    }
    // Posted directly rather than through registerPlayer, so that the refusal's status and waiting
    // time can be read.
    Response eleventh = post(
        "/games/brevanta/users/register.php",
        {{"email", "z@example.com"}, {"pass", wrong}, {"user", "Z"}, {"type", "1"}, {"fid", ""}});
    EXPECT_EQ(eleventh.status, 429);
    EXPECT_FALSE(eleventh.retryAfter.empty());
}

} // namespace
} // namespace servicetest
