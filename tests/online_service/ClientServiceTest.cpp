// The game's own online client — Accounts, Friends, Gifts, Messages, Leaderboard, CloudSave and
// the settings' friend list, over the libcurl transport with replies run by
// Network::deliverReplies() as in the frame loop — against a real orvalis-service on a loopback
// port with a fresh SQLite file per test.
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "online/Accounts.h"
#include "online/CloudSave.h"
#include "online/CurlTransport.h"
#include "online/Friends.h"
#include "online/Gifts.h"
#include "online/Leaderboard.h"
#include "online/Messages.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "service/Harness.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Hears the visit event.
class VisitListener : public bb::IEventListener {
public:
    VisitListener() { bb::EventDispatcher::getInstance()->addListener(this, EVENT_VISIT_AIRPORT); }
    ~VisitListener() override { bb::EventDispatcher::getInstance()->removeListener(this); }
    void onEvent(bb::Event event) override { documents.push_back(event.text); }
    std::vector<std::string> documents; // the text of each visit event heard
};

class ClientServiceTest : public testing::Test {
protected:
    fs::path root;
    servicetest::ServiceProcess service;

    void SetUp() override {
        root = servicetest::makeTempDir("orvalis-client-service-");
        ASSERT_FALSE(root.empty());
        std::string error;
        ASSERT_TRUE(service.start({"--threads", "16", "--data-dir", (root / "service").string()},
                                  (root / "service.log").string(), error))
            << error;
        ASSERT_TRUE(FileIO::setWritablePath((root / "game").string()));
        Log::setSink([](const std::string&) {});
        Network::setTransport(std::make_unique<CurlTransport>());
        FriendList::setRequest(&Friends::getFriends);
        Network::setServiceUrl("http://127.0.0.1:" + std::to_string(service.port()) + "/");
        Settings::getInstance() = Settings();
        bb::EventDispatcher::getInstance()->cleanUpEvents();
    }
    void TearDown() override {
        Network::setTransport(nullptr);
        FriendList::setRequest({});
        Network::setServiceUrl("");
        Settings::getInstance() = Settings();
        Log::setSink({});
        EXPECT_EQ(service.stop(), 0);
        fs::remove_all(root);
    }

    // Runs replies as the frame loop does until no request is outstanding.
    static void settle() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Network::getTransport().pendingCount() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a reply never came";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Network::deliverReplies();
        }
    }

    // What an operation hands its callback, once the callback ran.
    template <typename T>
    static T outcome(const std::function<void(std::function<void(T)>)>& start) {
        std::optional<T> result;
        start([&](T r) { result = std::move(r); });
        settle();
        EXPECT_TRUE(result.has_value());
        return result.value_or(T{});
    }

    // The outcome of an account operation.
    static AccountResult account(const std::function<void(Accounts::Callback)>& start) {
        return outcome<AccountResult>(start);
    }

    // A new e-mail account; the settings' player afterwards, with user id and session token.
    static Player registerPlayer(const std::string& name) {
        Settings::getInstance() = Settings();
        AccountResult result = account([&](Accounts::Callback done) {
            EXPECT_TRUE(Accounts::registerWithEmail(name + "@example.org", "pw-" + name, name,
                                                    std::move(done)));
        });
        EXPECT_EQ(result.outcome, AccountOutcome::REGISTERED) << name << " " << result.status;
        return Settings::getInstance().player;
    }

    // The settings' player becomes `player`, as on that player's device.
    static void actAs(const Player& player) { Settings::getInstance().player = player; }

    static bool done(const std::function<void(std::function<void(bool)>)>& start) {
        return outcome<bool>(start);
    }

    template <typename T>
    static std::vector<T>
    list(const std::function<void(std::function<void(std::vector<T>)>)>& start) {
        return outcome<std::vector<T>>(start);
    }

    static std::vector<Friend> friendsOf(const Player& player) {
        return list<Friend>([&](auto cb) { Friends::getFriends(player, cb); });
    }
    static std::vector<FriendRequest> requestsTo(const Player& player) {
        return list<FriendRequest>([&](auto cb) { Friends::getFriendsRequest(player, cb); });
    }
    static std::vector<Gift> giftsOf(const Player& player) {
        return list<Gift>([&](auto cb) { Gifts::getGifts(player, cb); });
    }

    // a asks, b accepts.
    static void befriend(const Player& a, const Player& b) {
        actAs(a);
        ASSERT_TRUE(done([&](auto cb) { Friends::requestFriend(a, b.userid, cb); }));
        std::vector<FriendRequest> open = requestsTo(b);
        ASSERT_EQ(open.size(), 1u);
        actAs(b);
        ASSERT_TRUE(done([&](auto cb) { Friends::acceptFriend(open[0].request_id, cb); }));
    }
};

TEST_F(ClientServiceTest, Accounts) {
    // Register: 200 with the id and a session; 409 the second time; 400 on a bad address.
    Player ada = registerPlayer("Ada");
    EXPECT_FALSE(ada.userid.empty());
    EXPECT_EQ(ada.token.size(), 64u);
    EXPECT_TRUE(Settings::getInstance().registered);

    AccountResult again = account([](Accounts::Callback cb) {
        Accounts::registerWithEmail("ADA@example.org", "other", "Ada2", std::move(cb));
    });
    EXPECT_EQ(again.outcome, AccountOutcome::USER_EXISTS);
    EXPECT_EQ(again.status, 409);

    Player bad;
    bad.email = "not-an-address";
    bad.setPassword("pw");
    bad.user = "Bad";
    AccountResult refused = account(
        [&](Accounts::Callback cb) { Accounts::registerUser(&bad, ACCOUNT_EMAIL, "", cb); });
    EXPECT_EQ(refused.outcome, AccountOutcome::INVALID_ENTRIES);
    EXPECT_EQ(refused.status, 400);

    // Login: 200 (no save yet), 401 on a wrong password, 400 on a malformed request.
    Settings::getInstance() = Settings();
    AccountResult login = account([](Accounts::Callback cb) {
        Accounts::loginWithEmail("ada@example.org", "pw-Ada", "", std::move(cb));
    });
    EXPECT_EQ(login.outcome, AccountOutcome::LOGGED_IN_WITHOUT_SAVE);
    Player adaAgain = Settings::getInstance().player;
    EXPECT_EQ(adaAgain.userid, ada.userid);
    EXPECT_EQ(adaAgain.user, "Ada");
    EXPECT_EQ(adaAgain.token.size(), 64u);
    EXPECT_NE(adaAgain.token, ada.token);
    EXPECT_TRUE(Settings::getInstance().registered && Settings::getInstance().tutorialDone);

    AccountResult wrong = account([](Accounts::Callback cb) {
        Accounts::loginWithEmail("ada@example.org", "nope", "", std::move(cb));
    });
    EXPECT_EQ(wrong.outcome, AccountOutcome::WRONG_PASSWORD);
    EXPECT_EQ(wrong.status, 401);

    Player malformed;
    malformed.email = "ada@example.org";
    malformed.pass = "not a digest";
    AccountResult badLogin = account(
        [&](Accounts::Callback cb) { Accounts::loginUser(&malformed, ACCOUNT_EMAIL, "", cb); });
    EXPECT_EQ(badLogin.outcome, AccountOutcome::INVALID_ENTRIES);

    // Update: both sessions of the account work; the new name is what others find.
    actAs(adaAgain);
    Settings::getInstance().player.user = "Ada Lovelace";
    AccountResult updated = account([](Accounts::Callback cb) {
        Player* me = &Settings::getInstance().player;
        Accounts::updateUser(me, ACCOUNT_EMAIL, "", std::move(cb));
    });
    EXPECT_EQ(updated.outcome, AccountOutcome::UPDATED);
    std::vector<Player> found =
        list<Player>([](auto cb) { Friends::searchNewFriends("lovelace", cb); });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].userid, ada.userid);
    EXPECT_EQ(found[0].user, "Ada Lovelace");

    // The settings kept the session: a restart reads it back and it still acts for Ada.
    ASSERT_TRUE(Settings::getInstance().save());
    Settings restarted;
    restarted.load();
    EXPECT_EQ(restarted.player.token, adaAgain.token);
    actAs(restarted.player);
    EXPECT_TRUE(done([](auto cb) { Leaderboard::postScore(10, REGION_EUROPE, cb); }));
}

TEST_F(ClientServiceTest, GuestAndSocialAccounts) {
    // Guests share one address and password: each registration is a new account whose
    // session comes with the registration.
    Settings::getInstance() = Settings();
    ASSERT_EQ(account([](Accounts::Callback cb) { Accounts::registerGuest("Guest", cb); }).outcome,
              AccountOutcome::REGISTERED);
    Player guest = Settings::getInstance().player;
    EXPECT_EQ(guest.token.size(), 64u);
    EXPECT_TRUE(done([](auto cb) { Messages::sendMessage("hello from a guest", cb); }));
    Settings::getInstance() = Settings();
    ASSERT_EQ(account([](Accounts::Callback cb) { Accounts::registerGuest("Guest", cb); }).outcome,
              AccountOutcome::REGISTERED);
    EXPECT_NE(Settings::getInstance().player.userid, guest.userid);

    // A social-network account registered twice logs in the second time.
    Settings::getInstance() = Settings();
    ASSERT_EQ(account([](Accounts::Callback cb) {
                  Accounts::registerSocial("Fay", "fay@example.org", "fb-100", cb);
              }).outcome,
              AccountOutcome::REGISTERED);
    std::string fay = Settings::getInstance().player.userid;
    Settings::getInstance() = Settings();
    AccountResult second = account([](Accounts::Callback cb) {
        Accounts::registerSocial("Fay", "fay@example.org", "fb-100", cb);
    });
    EXPECT_EQ(second.outcome, AccountOutcome::LOGGED_IN_WITHOUT_SAVE);
    EXPECT_EQ(Settings::getInstance().player.userid, fay);

    // The guest links the social network from the options screen; a link to an id that is
    // another account's is refused and the guest's account stays as it was.
    actAs(guest);
    AccountResult taken = account([](Accounts::Callback cb) {
        Accounts::linkSocial("Guest F", "g@example.org", "fb-100", cb);
    });
    EXPECT_EQ(taken.outcome, AccountOutcome::UPDATE_REFUSED);
    EXPECT_EQ(Settings::getInstance().player.email, "guestemail");
    EXPECT_EQ(Settings::getInstance().player.pass, guest.pass);
    AccountResult linked = account([](Accounts::Callback cb) {
        Accounts::linkSocial("Guest F", "g@example.org", "fb-200", cb);
    });
    EXPECT_EQ(linked.outcome, AccountOutcome::UPDATED);
    Settings::getInstance() = Settings();
    ASSERT_EQ(account([](Accounts::Callback cb) {
                  Accounts::registerSocial("Guest F", "g@example.org", "fb-200", cb);
              }).outcome,
              AccountOutcome::LOGGED_IN_WITHOUT_SAVE);
    EXPECT_EQ(Settings::getInstance().player.userid, guest.userid);
}

TEST_F(ClientServiceTest, SaveUploadAndDownloadByAnotherPlayer) {
    const std::string document = "{\"airport\":[{\"name\":\"Ada's \\\"Field\\\" \xC3\xA9\","
                                 "\"money\":\"1500.5\"}],\"note\":\"a&b=c d%20\"}";
    Player ada = registerPlayer("Ada");
    EXPECT_TRUE(done([&](auto cb) { CloudSave::upload(document, "Ada's Field", cb); }));

    // Another player downloads it to visit: event 64 with the document, byte for byte.
    Player bo = registerPlayer("Bo");
    VisitListener visits;
    EXPECT_TRUE(done([&](auto cb) { CloudSave::downloadSave(ada.userid, cb); }));
    bb::EventDispatcher::getInstance()->update(0);
    ASSERT_EQ(visits.documents.size(), 1u);
    EXPECT_EQ(visits.documents[0], document);

    // A player without a save: nothing to visit.
    EXPECT_FALSE(done([&](auto cb) { CloudSave::downloadSave(bo.userid, cb); }));
    bb::EventDispatcher::getInstance()->update(0);
    EXPECT_EQ(visits.documents.size(), 1u);

    // Bo cannot overwrite Ada's save, not even with Ada's id: the session is Bo's.
    actAs(bo);
    Settings::getInstance().player.userid = ada.userid;
    EXPECT_FALSE(done([&](auto cb) { CloudSave::upload("{}", "mine now", cb); }));

    // Ada logs in on another device and gets her save as the local game.
    Settings::getInstance() = Settings();
    AccountResult login = account([](Accounts::Callback cb) {
        Accounts::loginWithEmail("ada@example.org", "pw-Ada", "", std::move(cb));
    });
    EXPECT_EQ(login.outcome, AccountOutcome::LOGGED_IN);
    EXPECT_EQ(FileIO::readFromFile("game.data"), document);
}

TEST_F(ClientServiceTest, Friends) {
    Player ada = registerPlayer("Ada");
    Player bo = registerPlayer("Bo");
    Player cy = registerPlayer("Cy");

    actAs(ada);
    std::vector<Player> found = list<Player>([](auto cb) { Friends::searchNewFriends("bo", cb); });
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].userid, bo.userid);
    EXPECT_EQ(found[0].user, "Bo");

    // Ada asks Bo: her list holds the open request.
    ASSERT_TRUE(done([&](auto cb) { Friends::requestFriend(ada, bo.userid, cb); }));
    Settings::getInstance().updateFriends();
    settle();
    EXPECT_TRUE(Settings::getInstance().isFriendRequested(bo));
    EXPECT_FALSE(Settings::getInstance().isFriend(bo));

    // Bo sees it; Cy cannot answer it for him.
    std::vector<FriendRequest> open = requestsTo(bo);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].requester.userid, ada.userid);
    EXPECT_EQ(open[0].requester.user, "Ada");
    actAs(cy);
    EXPECT_FALSE(done([&](auto cb) { Friends::acceptFriend(open[0].request_id, cb); }));
    actAs(bo);
    ASSERT_TRUE(done([&](auto cb) { Friends::acceptFriend(open[0].request_id, cb); }));

    actAs(ada);
    Settings::getInstance().updateFriends();
    settle();
    EXPECT_TRUE(Settings::getInstance().isFriend(bo));
    EXPECT_FALSE(Settings::getInstance().isFriendRequested(bo));
    std::vector<Friend> bosFriends = friendsOf(bo);
    ASSERT_EQ(bosFriends.size(), 1u);
    EXPECT_EQ(bosFriends[0].player.userid, ada.userid);
    EXPECT_TRUE(bosFriends[0].confirmed);

    // Cy asks Bo, Bo declines: no friendship, no open request.
    actAs(cy);
    ASSERT_TRUE(done([&](auto cb) { Friends::requestFriend(cy, bo.userid, cb); }));
    open = requestsTo(bo);
    ASSERT_EQ(open.size(), 1u);
    actAs(bo);
    ASSERT_TRUE(done([&](auto cb) { Friends::declineFriend(open[0].request_id, cb); }));
    EXPECT_TRUE(requestsTo(bo).empty());
    EXPECT_TRUE(friendsOf(cy).empty());

    // Lists of another player are not for Cy's session.
    actAs(cy);
    EXPECT_TRUE(requestsTo(bo).empty());
    Player boWithCysSession = bo;
    boWithCysSession.token = cy.token;
    EXPECT_TRUE(friendsOf(boWithCysSession).empty());
}

TEST_F(ClientServiceTest, Gifts) {
    Player ada = registerPlayer("Ada");
    Player bo = registerPlayer("Bo");
    Player cy = registerPlayer("Cy");
    befriend(ada, bo);

    actAs(ada);
    ASSERT_TRUE(done([&](auto cb) { Gifts::send(ada, bo.userid, 16, 5, cb); }));
    ASSERT_TRUE(done([&](auto cb) { Gifts::request(ada, bo.userid, 13, 1, cb); }));
    // Only between friends.
    EXPECT_FALSE(done([&](auto cb) { Gifts::send(ada, cy.userid, 16, 1, cb); }));

    std::vector<Gift> gifts = giftsOf(bo);
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0].gift_type, 1);
    EXPECT_EQ(gifts[0].gift_from, ada.userid);
    EXPECT_EQ(gifts[0].gift_to, bo.userid);
    EXPECT_EQ(gifts[0].resource_type, 16);
    EXPECT_EQ(gifts[0].quantity, 5);
    EXPECT_EQ(gifts[0].username, "Ada");
    EXPECT_EQ(gifts[1].gift_type, 0);
    EXPECT_EQ(gifts[1].resource_type, 13);
    EXPECT_EQ(gifts[1].quantity, 1);

    // Only Bo takes his gift, and only once; he declines the request.
    actAs(ada);
    EXPECT_FALSE(done([&](auto cb) { Gifts::accept(gifts[0].gift_id, cb); }));
    actAs(bo);
    EXPECT_TRUE(done([&](auto cb) { Gifts::accept(gifts[0].gift_id, cb); }));
    EXPECT_FALSE(done([&](auto cb) { Gifts::accept(gifts[0].gift_id, cb); }));
    EXPECT_TRUE(done([&](auto cb) { Gifts::decline(gifts[1].gift_id, cb); }));
    EXPECT_TRUE(giftsOf(bo).empty());
}

TEST_F(ClientServiceTest, Chat) {
    const std::string hostile = "'; DROP TABLE messages; -- & <b>\"hi\"</b> \xE2\x9C\x88";
    Player ada = registerPlayer("Ada");
    ASSERT_TRUE(Messages::sendFromChat(hostile, {}));
    settle();
    EXPECT_FALSE(Messages::sendFromChat("ab"));
    Player bo = registerPlayer("Bo");
    ASSERT_TRUE(done([](auto cb) { Messages::sendMessage("hello Ada", cb); }));

    std::vector<Message> messages = list<Message>([](auto cb) { Messages::getMessages(cb); });
    ASSERT_EQ(messages.size(), 2u);
    // The service lists the newest first.
    EXPECT_EQ(messages[0].msg, "hello Ada");
    EXPECT_EQ(messages[0].sender.userid, bo.userid);
    EXPECT_EQ(messages[0].sender.user, "Bo");
    EXPECT_EQ(messages[1].msg, hostile);
    EXPECT_EQ(messages[1].sender.userid, ada.userid);
    EXPECT_FALSE(messages[0].msg_id.empty());
    EXPECT_NE(messages[0].msg_id, messages[1].msg_id);

    // Without Ada's session nobody writes in her name.
    Player forged = bo;
    forged.userid = ada.userid;
    actAs(forged);
    EXPECT_FALSE(done([](auto cb) { Messages::sendMessage("I am Ada", cb); }));
}

TEST_F(ClientServiceTest, Leaderboard) {
    struct Entry {
        const char* name;
        int score;
        int region;
    };
    const std::vector<Entry> entries = {
        {"Ada", 500, REGION_EUROPE}, {"Bo", 900, REGION_AMERICA}, {"Cy", 700, REGION_EUROPE}};
    std::vector<Player> players;
    for (const Entry& e : entries) {
        players.push_back(registerPlayer(e.name));
    }
    // No score yet: no rank.
    bool noRank = false;
    Leaderboard::getRank([](long) { ADD_FAILURE() << "a rank without a score"; },
                         [&] { noRank = true; });
    settle();
    EXPECT_TRUE(noRank);

    for (size_t i = 0; i < entries.size(); ++i) {
        actAs(players[i]);
        ASSERT_TRUE(done(
            [&](auto cb) { Leaderboard::postScore(entries[i].score, entries[i].region, cb); }));
    }

    auto names = [](int region) {
        std::vector<std::string> out;
        for (const Player& p :
             list<Player>([&](auto cb) { Leaderboard::getLeaders(region, cb); })) {
            out.push_back(p.user + ":" + std::to_string(p.score) + ":" + std::to_string(p.region));
        }
        return out;
    };
    EXPECT_EQ(names(REGION_WORLD), (std::vector<std::string>{"Bo:900:2", "Cy:700:1", "Ada:500:1"}));
    EXPECT_EQ(names(REGION_EUROPE), (std::vector<std::string>{"Cy:700:1", "Ada:500:1"}));
    EXPECT_TRUE(names(REGION_AFRICA).empty());

    // World ranks, and the alert they make against the airport's last known rank.
    auto rankOf = [](const Player& p) {
        actAs(p);
        long rank = 0;
        Leaderboard::getRank([&](long r) { rank = r; });
        settle();
        return rank;
    };
    EXPECT_EQ(rankOf(players[0]), 3);
    EXPECT_EQ(rankOf(players[1]), 1);
    actAs(players[0]);
    ASSERT_TRUE(done([](auto cb) { Leaderboard::postScore(1000, REGION_EUROPE, cb); }));
    EXPECT_EQ(rankOf(players[0]), 1);
    EXPECT_EQ(rankOf(players[1]), 2);

    // A score is posted only for the player whose session it is.
    Player forged = players[2];
    forged.userid = players[1].userid;
    actAs(forged);
    EXPECT_FALSE(done([](auto cb) { Leaderboard::postScore(5000, REGION_AMERICA, cb); }));
    EXPECT_EQ(rankOf(players[1]), 2);
}

} // namespace

TEST_F(ClientServiceTest, LogoutEndsTheSessionAndA401LogsInAgainOnce) {
    Player ada = registerPlayer("Ada");
    const std::string ended = ada.token;
    Player* me = &Settings::getInstance().player;
    EXPECT_TRUE(done([&](auto cb) { Accounts::logout(me, cb); }));
    EXPECT_TRUE(Settings::getInstance().player.token.empty());
    EXPECT_EQ(Settings::getInstance().player.userid, ada.userid);

    // A device still holding the ended session and Ada's password: the request is refused
    // with 401, the client logs in again and the request goes through with the new session.
    actAs(ada);
    EXPECT_TRUE(done([](auto cb) { Messages::sendMessage("after the session ended", cb); }));
    std::string renewed = Settings::getInstance().player.token;
    EXPECT_EQ(renewed.size(), 64u);
    EXPECT_NE(renewed, ended);
    EXPECT_TRUE(done([](auto cb) { Leaderboard::postScore(5, REGION_EUROPE, cb); }));
    EXPECT_EQ(Settings::getInstance().player.token, renewed);

    // A wrong password (changed on another device): one login, refused, and the 401 stands.
    Player stale = Settings::getInstance().player;
    stale.token = ended;
    stale.setPassword("an old password");
    actAs(stale);
    EXPECT_FALSE(done([](auto cb) { Messages::sendMessage("refused", cb); }));
    EXPECT_EQ(Settings::getInstance().player.token, ended);

    // A guest has no password of its own: no login is tried.
    Settings::getInstance() = Settings();
    ASSERT_EQ(account([](Accounts::Callback cb) { Accounts::registerGuest("Guest", cb); }).outcome,
              AccountOutcome::REGISTERED);
    Player guest = Settings::getInstance().player;
    EXPECT_TRUE(done([&](auto cb) { Accounts::logout(&Settings::getInstance().player, cb); }));
    Settings::getInstance().player.token = guest.token;
    EXPECT_FALSE(done([](auto cb) { Messages::sendMessage("guest after logout", cb); }));
    std::vector<Message> chat =
        outcome<std::vector<Message>>([](auto cb) { Messages::getMessages(cb); });
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].msg, "after the session ended");
}
