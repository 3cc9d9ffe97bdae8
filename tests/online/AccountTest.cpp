// The account operations against a loopback server with chosen replies: the password digest,
// the e-mail rule, what each reply of register, login and update leaves in the settings and
// tells the caller, the fixed guest and social passwords, and the refusals that send nothing.
#include "OnlineFixture.h"
#include "online/Accounts.h"
#include "persistence/Json.h"
#include "progression/Language.h"
#include "support/TestFiles.h"

#include <fstream>
#include <optional>

namespace {

// The tests set replies under these paths, so they must match what the account code requests. The
// social login test also compares two of them with the recorded targets.
const std::string registerPath = "/games/brevanta/users/register.php";
const std::string loginPath = "/games/brevanta/users/login.php";
const std::string updatePath = "/games/brevanta/users/update.php";
const std::string loadPath = "/games/brevanta/files/load.php";

// The digest is taken through Player::setPassword, the code under test. The expected request
// bodies below therefore follow any change to it, and only the two fixed digests in the next test
// pin the algorithm itself.
std::string sha256(const std::string& text) {
    Player p;
    p.setPassword(text);
    return p.pass;
}

TEST(PlayerTest, SetPasswordIsTheSha256DigestInLowerCaseHex) {
    EXPECT_EQ(sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Bytes as they are: NUL, UTF-8 and a long text give 64 digits from 0-9 and a-f.
    for (const std::string& text :
         {std::string("a\0b", 3), std::string("\xC3\xA9t\xC3\xA9"), std::string(100000, 'x')}) {
        // The first text is built with an explicit length of 3, because a plain literal would end
        // at the NUL and never test it.
        std::string digest = sha256(text);
        EXPECT_EQ(digest.size(), 64u);
        EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    // If hashing stopped at the NUL, "a\0b" would be hashed as "a" and both digests would be
    // equal.
    EXPECT_NE(sha256(std::string("a\0b", 3)), sha256("a"));
}

TEST(EmailRuleTest, Cases) {
    struct Case {
        const char* address;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"a@b.c", true},         {"a@b", false}, // no dot in the domain
        {"a.@b.c", false},       {"@b.c", false},        {"a@.b.c", false},
        {"a@b..c", false},       {"a b@b.c", false},     {"a(@b.c", false},
        {"a@b.c.", true},        {"\"a b\"@b.c", false}, // a plain space inside quotes
        {"\"a\\ b\"@b.c", true},                         // a backslash and a space
        {"x.\"y\"@b.c", true},   {"abc", false},         {"", false},
        {"a@", false},           {"\"ab@b.c", false}, // the quoted string never ends
        {"\"a\\", false},                             // the text ends after a backslash
        {"\"a\"b@b.c", false},                        // neither "@" nor "." after the closing quote
        {"\"a\".b@b.c", true},   // "." after the closing quote, scanning goes on
        {"a\"b@b.c", false},     // a quote that opens nothing
        {"\"a@b\"@b.c", true},   // "@" inside quotes is part of the local part
        {"a@b,c.d", false},      // a special in the domain
        {"\xC3\xA9@b.c", false}, // bytes above 126
        {"a@b.c\x7f", false},
    };
    for (const Case& c : cases) {
        // The address is streamed into the message because the rows have no names; without it a
        // failure would not tell which one broke.
        EXPECT_EQ(Accounts::spc_email_isvalid(c.address), c.valid) << c.address;
    }
    // A null address counts as invalid and must be caught before the scan reads its first
    // character.
    EXPECT_FALSE(Accounts::spc_email_isvalid(nullptr));
}

// Collects what the asynchronous account calls report. A test passes record() to one operation and
// then calls outcome(), which waits and checks that the callback ran once. A test that runs
// several operations must set calls back to 0 before each.
class AccountTest : public OnlineTest {
protected:
    // Stays empty until the first callback and is not cleared between operations. In a loop it may
    // still hold the previous case's result, so the check of calls is what reveals a callback that
    // never came.
    std::optional<AccountResult> result;
    int calls = 0;

    Accounts::Callback record() {
        // The callback captures this, so it must run before the fixture is destroyed; waiting with
        // settle() sees to that.
        return [this](AccountResult r) {
            ++calls;
            result = r;
        };
    }
    // Waits for the outcome; the callback must have run exactly once.
    AccountOutcome outcome() {
        // Waiting comes first, since calls and result are only meaningful once the pending work is
        // done.
        EXPECT_TRUE(settle());
        EXPECT_EQ(calls, 1);
        // The fallback only avoids reading an empty optional. In that case calls is still 0 and
        // the check above has already failed the test.
        return result ? result->outcome : AccountOutcome::NETWORK_ERROR;
    }
    // Parses the file anew at each call, so the checks see what was written to disk and not just
    // the settings in memory.
    static Json savedSettings() { return Json(FileIO::readFromFile("settings.json")); }
};

TEST_F(AccountTest, RegistrationStoresTheIdAndTheFlagAndSavesTheSettings) {
    // The reply ends with a newline, yet the id is expected as plain "17", so white space around
    // the number must not reach the settings.
    server.reply(registerPath, 200, "17\n");
    // A refused call returns false and never runs the callback, so the test stops here instead of
    // failing again in outcome().
    ASSERT_TRUE(Accounts::registerWithEmail("ada@example.org", "secret", "Ada", record()));
    EXPECT_EQ(outcome(), AccountOutcome::REGISTERED);
    EXPECT_EQ(result->bannerKey(), "");

    Settings& settings = Settings::getInstance();
    EXPECT_EQ(settings.player.userid, "17");
    EXPECT_EQ(settings.player.pass, sha256("secret"));
    EXPECT_TRUE(settings.registered);
    EXPECT_FALSE(settings.tutorialDone); // a new account starts with the tutorial
    EXPECT_EQ(savedSettings().get("player", "userid", 0), "17");
    EXPECT_EQ(savedSettings().get("settings", "registered", 0), "1");
    EXPECT_TRUE(logged("user created on server "));
    EXPECT_TRUE(logged("the user id =  17"));

    std::vector<RecordedRequest> seen = server.received();
    ASSERT_EQ(seen.size(), 1u);
    // Both "@" and "." are percent-encoded, so the address becomes ada%40example%2Eorg. The type
    // is 1 for e-mail, 2 for a guest and 3 for a social account, and fid is sent even when it is
    // empty.
    EXPECT_EQ(seen[0].body,
              "email=ada%40example%2Eorg&pass=" + sha256("secret") + "&user=Ada&type=1&fid=");
}

TEST_F(AccountTest, RegistrationRepliesThatFail) {
    struct Case {
        int status;
        std::string body;
        AccountOutcome outcome;
        std::string banner; // in a language without the keys: the key's empty text
        std::string key;
    };
    // Only 409 and 400 have outcomes of their own. Status 200 is not enough for success: the body
    // must be a single id, so "17 18" fails like an HTML page. A network error's banner is the
    // key's text, empty here, then a colon and the status, as in ":503".
    const std::vector<Case> cases = {
        {409, "exists", AccountOutcome::USER_EXISTS, "", "userexist"},
        {400, "bad", AccountOutcome::INVALID_ENTRIES, "", "invalidentries"},
        {503, "down", AccountOutcome::NETWORK_ERROR, ":503", "ntwkerrr"},
        {200, "", AccountOutcome::NETWORK_ERROR, ":200", "ntwkerrr"}, // no id in the reply
        {200, "<html>oops</html>", AccountOutcome::NETWORK_ERROR, ":200", "ntwkerrr"},
        {200, "17 18", AccountOutcome::NETWORK_ERROR, ":200", "ntwkerrr"},
    };
    Language language;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        // Fresh settings keep the values of one case from satisfying or breaking the checks of the
        // next.
        Settings::getInstance() = Settings();
        calls = 0;
        server.reply(registerPath, c.status, c.body);
        ASSERT_TRUE(Accounts::registerWithEmail("ada@example.org", "secret", "Ada", record()));
        EXPECT_EQ(outcome(), c.outcome);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->bannerKey(), c.key);
        EXPECT_EQ(result->bannerText(language), c.banner);
        EXPECT_FALSE(Settings::getInstance().registered);
        EXPECT_EQ(Settings::getInstance().player.userid, "");
        // The file is never removed inside the loop, so a write by one failing reply would also
        // fail the cases after it.
        EXPECT_FALSE(FileIO::fileExist("settings.json"));
    }
}

TEST_F(AccountTest, UnreachableServiceIsANetworkErrorWithStatusZero) {
    // Nothing is expected to listen on port 1 of the loopback address, so the connection fails
    // without any HTTP reply. Status 0 marks that, as opposed to an error status sent by a server.
    Network::setServiceUrl("http://127.0.0.1:1/");
    ASSERT_TRUE(Accounts::registerGuest("Ada", record()));
    EXPECT_EQ(outcome(), AccountOutcome::NETWORK_ERROR);
    EXPECT_EQ(result->status, 0);
}

// One call goes through three requests: registration is answered with 409, which leads to a login
// with the same social account, and the login to a download of the save. The caller hears only the
// final outcome, once.
TEST_F(AccountTest, SocialRegistrationOfAnExistingAccountLogsInAndFetchesTheSave) {
    server.reply(registerPath, 409, "exists");
    server.reply(loginPath, 200,
                 R"({"users":[{"id":"31","user":"Ada B","token":")" + testToken + R"("}]})");
    server.reply(loadPath, 200, R"({"airport":[{"name":"Gatwick"}]})");
    Accounts::registerSocial("Ada", "ada@example.org", "fb99", record());
    EXPECT_EQ(outcome(), AccountOutcome::LOGGED_IN);

    Settings& settings = Settings::getInstance();
    EXPECT_EQ(settings.player.userid, "31");
    EXPECT_EQ(settings.player.user, "Ada B");
    EXPECT_EQ(settings.player.token, testToken);
    // This compares with the setting, whereas the request body further down is compared with the
    // digest of "social". Together they pin the default value of socialPassword.
    EXPECT_EQ(settings.player.pass, sha256(settings.socialPassword));
    EXPECT_TRUE(settings.registered && settings.tutorialDone);
    EXPECT_EQ(FileIO::readFromFile("game.data"), R"({"airport":[{"name":"Gatwick"}]})");
    // The token is kept encrypted and never logged.
    EXPECT_EQ(FileIO::readFromFile("settings.json").find(testToken), std::string::npos);
    EXPECT_FALSE(loggedAnywhere(testToken));
    // A second object loaded from the file shows that the encrypted token can be turned back into
    // the original, not just that it is hidden.
    Settings reloaded;
    reloaded.load();
    EXPECT_EQ(reloaded.player.token, testToken);

    // Loading the settings of a registered player also asks for the friend list.
    ASSERT_TRUE(settle());

    std::vector<RecordedRequest> seen = server.received();
    // In order: register, login, load, and the friend list caused by the reload above. Without the
    // second settle() the last one might not have been recorded yet.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].target, loginPath);
    EXPECT_EQ(seen[1].body,
              "email=ada%40example%2Eorg&pass=" + sha256("social") + "&type=3&fid=fb99");
    EXPECT_EQ(seen[2].target, loadPath + "?userid=31");
    // rfind with position 0 is a prefix test, so more parameters may follow the user id.
    EXPECT_EQ(seen[3].target.rfind("/games/brevanta/friends/friends.php?user_id=31", 0), 0u);
}

TEST_F(AccountTest, AClearTokenIsTakenOverAndSavedEncrypted) {
    ASSERT_TRUE(FileIO::writeToFile("settings.json", R"({"player":[{"userid":"7","token":")" +
                                                         testToken + R"("}]})"));
    Settings settings;
    settings.load();
    EXPECT_EQ(settings.player.token, testToken);
    // The test never saves by itself, so an encrypted token in the file shows that load() rewrote
    // it.
    std::string stored = Json(FileIO::readFromFile("settings.json")).get("player", "token", 0);
    EXPECT_EQ(stored.rfind("enc1:", 0), 0u);
    // This load starts from the encrypted form, while the first one started from the clear token;
    // both must give the same value.
    Settings again;
    again.load();
    EXPECT_EQ(again.player.token, testToken);
}

TEST_F(AccountTest, LoginReplies) {
    struct Case {
        int status;
        std::string body;
        int loadStatus;
        AccountOutcome outcome;
        bool registered; // the flags set by a login
    };
    // There is no token in this reply, and the login still has to succeed without one.
    const std::string good = R"({"users":[{"id":"31","user":"Ada"}]})";
    // The load status matters only after a good login. With 404 the player is logged in and both
    // flags are set, but no save is stored. A reply of 200 without a usable user entry, such as an
    // empty list, is a network error and leaves the settings alone.
    const std::vector<Case> cases = {
        {200, good, 200, AccountOutcome::LOGGED_IN, true},
        {200, good, 404, AccountOutcome::LOGGED_IN_WITHOUT_SAVE, true},
        {401, "no", 200, AccountOutcome::WRONG_PASSWORD, false},
        {400, "no", 200, AccountOutcome::INVALID_ENTRIES, false},
        {500, "no", 200, AccountOutcome::NETWORK_ERROR, false},
        {200, "not json", 200, AccountOutcome::NETWORK_ERROR, false},
        {200, R"({"users":[]})", 200, AccountOutcome::NETWORK_ERROR, false},
        {200, R"({"users":[{"id":31}]})", 200, AccountOutcome::NETWORK_ERROR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body + " " + std::to_string(c.loadStatus));
        Settings::getInstance() = Settings();
        // A save left by the previous case would make the file check at the end of the loop
        // meaningless.
        std::filesystem::remove(root / "game.data");
        calls = 0;
        server.reply(loginPath, c.status, c.body);
        server.reply(loadPath, c.loadStatus, c.loadStatus == 200 ? "SAVED GAME" : "none");
        Accounts::loginWithEmail("ada@example.org", "secret", "", record());
        EXPECT_EQ(outcome(), c.outcome);
        Settings& settings = Settings::getInstance();
        EXPECT_EQ(settings.registered, c.registered);
        EXPECT_EQ(settings.tutorialDone, c.registered);
        EXPECT_EQ(settings.player.userid, c.registered ? "31" : "");
        EXPECT_EQ(FileIO::fileExist("game.data"), c.outcome == AccountOutcome::LOGGED_IN);
    }
    EXPECT_TRUE(logged("no file of that user on server"));
}

TEST_F(AccountTest, AnEmptySaveDoesNotReplaceTheLocalOne) {
    ASSERT_TRUE(FileIO::writeToFile("game.data", "LOCAL"));
    server.reply(loginPath, 200, R"({"users":[{"id":"31","user":"Ada"}]})");
    // Status 200 with an empty body is treated as having no save, so the login stands and the file
    // on disk is not touched.
    server.reply(loadPath, 200, "");
    Accounts::loginWithEmail("ada@example.org", "secret", "", record());
    EXPECT_EQ(outcome(), AccountOutcome::LOGGED_IN_WITHOUT_SAVE);
    EXPECT_EQ(FileIO::readFromFile("game.data"), "LOCAL");
}

TEST_F(AccountTest, ALoginKeepsTheLocalSaveItReplaces) {
    server.reply(loginPath, 200, R"({"users":[{"id":"31","user":"Ada"}]})");
    // The quotes and the line break make sure that the copy is compared byte for byte, not as a
    // single simple word.
    const std::string local = "{\"settings\":[{\"name\":\"Home\"}]}\nsecond line";
    const std::string older = "AN OLDER COPY";
    struct Case {
        const char* what;
        bool localSave;         // a save of this device exists before the login
        std::string download;   // the account's save download (status 200)
        AccountOutcome outcome; // of the login
        std::string gameData;   // game.data afterwards
        std::string kept;       // game.data.before-login afterwards (before: the older copy)
    };
    // In the first case the local save moves to the kept copy and overwrites the older one. With
    // no local save there is nothing to keep, so the older copy must survive. An empty download
    // replaces nothing, so both files stay as they were.
    const std::vector<Case> cases = {
        {"a local airport", true, "CLOUD", AccountOutcome::LOGGED_IN, "CLOUD", local},
        {"no local save", false, "CLOUD", AccountOutcome::LOGGED_IN, "CLOUD", older},
        {"an empty download", true, "", AccountOutcome::LOGGED_IN_WITHOUT_SAVE, local, older},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(root / "game.data");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the login starts. Binary mode keeps the line break from being translated on Windows.
        std::ofstream(root / "game.data.before-login", std::ios::binary) << older;
        if (c.localSave) {
            std::ofstream(root / "game.data", std::ios::binary) << local;
        }
        server.reply(loadPath, 200, c.download);
        Settings::getInstance() = Settings();
        calls = 0;
        Accounts::loginWithEmail("ada@example.org", "secret", "", record());
        EXPECT_EQ(outcome(), c.outcome);
        EXPECT_EQ(readWholeFile((root / "game.data").string()), c.gameData);
        EXPECT_EQ(readWholeFile((root / "game.data.before-login").string()), c.kept);
    }
    EXPECT_TRUE(logged("the local save was kept as game.data.before-login"));

    // A copy that cannot be written (a folder in its place) leaves the local save in play.
    std::filesystem::remove(root / "game.data.before-login");
    // A folder of that name makes opening the file for writing fail, whatever the user's rights
    // are.
    std::filesystem::create_directory(root / "game.data.before-login");
    std::ofstream(root / "game.data", std::ios::binary) << local;
    server.reply(loadPath, 200, "CLOUD");
    Settings::getInstance() = Settings();
    calls = 0;
    Accounts::loginWithEmail("ada@example.org", "secret", "", record());
    // The login itself still counts; only the download is dropped, because storing it would
    // destroy the sole copy of the local save.
    EXPECT_EQ(outcome(), AccountOutcome::LOGGED_IN_WITHOUT_SAVE);
    EXPECT_EQ(readWholeFile((root / "game.data").string()), local);
    EXPECT_TRUE(logged("the local save could not be kept; the account's save is not loaded"));
}

TEST_F(AccountTest, RefusalsSendNothing) {
    EXPECT_FALSE(Accounts::registerWithEmail("not an address", "secret", "Ada", record()));
    // Two letters are too few for a guest name, while "Ada" with three is accepted in the other
    // tests.
    EXPECT_FALSE(Accounts::registerGuest("Ad", record()));
    // Waiting first gives a request sent by mistake the time to arrive; otherwise the empty list
    // would prove nothing.
    EXPECT_TRUE(settle());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(server.received().empty());
    // The refusal must come before the player is filled in, or the rejected address would remain
    // in the settings.
    EXPECT_EQ(Settings::getInstance().player.email, "");
}

TEST_F(AccountTest, GuestAndSocialPasswordsAreSettings) {
    server.reply(registerPath, 200, "5");
    // Changed before the call, so the digest in the request shows that the setting is used and not
    // a built-in word.
    Settings::getInstance().guestPassword = "hangar";
    ASSERT_TRUE(Accounts::registerGuest("Ada", record()));
    EXPECT_EQ(outcome(), AccountOutcome::REGISTERED);
    std::vector<RecordedRequest> seen = server.received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, "email=guestemail&pass=" + sha256("hangar") + "&user=Ada&type=2&fid=");
    // Fresh settings are used here because the guest password of the shared ones was changed
    // above.
    EXPECT_NE(sha256(Settings().guestPassword), sha256(Settings().socialPassword));
}

TEST_F(AccountTest, UpdateCarriesTheTokenAndSavesOnSuccess) {
    signedIn();
    server.reply(updatePath, 200, "ok");
    Accounts::linkSocial("Ada F", "ada@fb.example", "fb7", record());
    EXPECT_EQ(outcome(), AccountOutcome::UPDATED);
    EXPECT_EQ(Settings::getInstance().player.user, "Ada F");
    EXPECT_EQ(savedSettings().get("player", "user", 0), "Ada F");
    // An update has the same fields as a registration, followed by the user id and the token. The
    // space in the name is sent as %20, not as a plus sign.
    EXPECT_EQ(server.received().at(0).body,
              "email=ada%40fb%2Eexample&pass=" + sha256("social") +
                  "&user=Ada%20F&type=3&fid=fb7&userid=17&token=" + testToken);
}

TEST_F(AccountTest, RefusedUpdatePutsTheAccountBack) {
    Player& player = signedIn();
    // These values differ from those passed to linkSocial, so the checks below can tell a restored
    // account from one left half changed.
    player.email = "ada@example.org";
    player.setPassword("secret");
    // The account is not set up again between rounds, so each refusal must restore it fully for
    // the next round to pass.
    for (int status : {409, 400, 500}) {
        SCOPED_TRACE(status);
        calls = 0;
        server.reply(updatePath, status, "no");
        Accounts::linkSocial("Ada F", "ada@fb.example", "fb7", record());
        // 409 and 400 are both a refusal without a banner key; 500 counts as a network error and
        // has one. The account is put back in all three cases and nothing is saved.
        EXPECT_EQ(outcome(),
                  status == 500 ? AccountOutcome::NETWORK_ERROR : AccountOutcome::UPDATE_REFUSED);
        EXPECT_EQ(result->bannerKey(), status == 500 ? "ntwkerrr" : "");
        EXPECT_EQ(player.email, "ada@example.org");
        EXPECT_EQ(player.pass, sha256("secret"));
        EXPECT_EQ(player.user, "Ada");
        EXPECT_FALSE(FileIO::fileExist("settings.json"));
    }
}

} // namespace
