// Friends, gifts, chat, leaderboard and cloud saves against a loopback server with chosen
// replies: what each operation puts on the wire (the session token last, where the request acts
// for the player), what it makes of good, failed and hostile replies, the settings' friend
// list, the rank alert and the visit event.
#include "OnlineFixture.h"
#include "core/EventTypes.h"
#include "online/CloudSave.h"
#include "online/Friends.h"
#include "online/Gifts.h"
#include "online/Leaderboard.h"
#include "online/Messages.h"
#include "persistence/Json.h"
#include "progression/Language.h"
#include "support/EventRecorder.h"

#include <array>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// Drives the social operations through the real transport to a loopback server and checks the
// requests sent, the values read from replies and the outcome on failure. Starting an operation
// only queues a request; settle then delivers replies until none is pending, so results are
// checked after it and whatever a callback captures must live that long. One table of operations
// serves both the wire test and the hostile-reply test. The Settings singleton supplies the acting
// player, and the fixture resets it around each test. The prefix begins with a slash because the
// server looks its replies up by request path.
const std::string base = "/games/brevanta/";

// One call of every operation, each recording that its callback ran.
struct Operation {
    const char* name;
    // The callback keeps a reference to calls, so the counter must outlive the settle that
    // follows.
    std::function<void(int& calls)> start;
};

// The order is part of the contract: EveryRequestOnTheWire pairs these entries with its expected
// rows by index, so a new operation needs a row at the same place there.
std::vector<Operation> everyOperation() {
    // Builds a callback that takes any arguments and only counts, so one helper fits callbacks
    // given a list, a bool, a rank or nothing.
    auto count = [](int& calls) { return [&calls](auto&&...) { ++calls; }; };
    // Each entry copies the helper and fetches the player when it is started, not when the table
    // is built. getRank gets the counter for both its callbacks, so a total of 1 means that
    // exactly one of them ran.
    return {
        {"getFriends",
         [=](int& n) { Friends::getFriends(Settings::getInstance().player, count(n)); }},
        {"searchNewFriends", [=](int& n) { Friends::searchNewFriends("Ada B", count(n)); }},
        {"getFriendsRequest",
         [=](int& n) { Friends::getFriendsRequest(Settings::getInstance().player, count(n)); }},
        {"requestFriend",
         [=](int& n) { Friends::requestFriend(Settings::getInstance().player, "23", count(n)); }},
        {"acceptFriend", [=](int& n) { Friends::acceptFriend("5", count(n)); }},
        {"declineFriend", [=](int& n) { Friends::declineFriend("6", count(n)); }},
        {"getGifts", [=](int& n) { Gifts::getGifts(Settings::getInstance().player, count(n)); }},
        {"send",
         [=](int& n) { Gifts::send(Settings::getInstance().player, "23", 16, 5, count(n)); }},
        {"request",
         [=](int& n) { Gifts::request(Settings::getInstance().player, "23", 16, 1, count(n)); }},
        {"accept", [=](int& n) { Gifts::accept("9", count(n)); }},
        {"decline", [=](int& n) { Gifts::decline("10", count(n)); }},
        {"getMessages", [=](int& n) { Messages::getMessages(count(n)); }},
        {"sendMessage", [=](int& n) { Messages::sendMessage("hi there", count(n)); }},
        {"postScore", [=](int& n) { Leaderboard::postScore(1234, 2, count(n)); }},
        {"getLeaders", [=](int& n) { Leaderboard::getLeaders(3, count(n)); }},
        {"getRank", [=](int& n) { Leaderboard::getRank(count(n), count(n)); }},
        {"upload", [=](int& n) { CloudSave::upload("{}", "Gatwick", count(n)); }},
        {"downloadSave", [=](int& n) { CloudSave::downloadSave("23", count(n)); }},
    };
}

class SocialTest : public OnlineTest {
protected:
    void SetUp() override {
        // Must come before signedIn, because the base SetUp replaces the settings with fresh ones
        // and would wipe the player.
        OnlineTest::SetUp();
        signedIn();
    }
};

TEST_F(SocialTest, EveryRequestOnTheWire) {
    // The operations in everyOperation's order: method, path and query, body.
    const std::string t = "&token=" + testToken;
    // Values are percent-encoded: the space in "Ada B" becomes %20 and the save {} becomes %7B%7D.
    // Sending and requesting a gift share one path and differ in gift_type, 1 for a gift sent and
    // 0 for one asked for. The message list keeps a bare question mark although it has no
    // parameters.
    const std::vector<std::array<std::string, 3>> expected = {
        {"GET", base + "friends/friends.php?user_id=17" + t, ""},
        {"GET", base + "friends/search.php?username=Ada%20B", ""},
        {"GET", base + "friends/requests.php?user_id=17" + t, ""},
        {"POST", base + "friends/request.php", "requester_id=17&friend_id=23" + t},
        {"POST", base + "friends/accept.php", "request_id=5" + t},
        {"POST", base + "friends/decline.php", "request_id=6" + t},
        {"GET", base + "gifts/gifts.php?user_id=17" + t, ""},
        {"POST", base + "gifts/send.php",
         "gift_from=17&gift_to=23&gift_type=1&quantity=5&resource_type=16" + t},
        {"POST", base + "gifts/send.php",
         "gift_from=17&gift_to=23&gift_type=0&quantity=1&resource_type=16" + t},
        {"POST", base + "gifts/consume.php", "gift_id=9" + t},
        {"POST", base + "gifts/decline.php", "gift_id=10" + t},
        {"GET", base + "chat/messages.php?", ""},
        {"POST", base + "chat/send.php", "sender_id=17&msg=hi%20there" + t},
        {"POST", base + "leaderboard/save.php", "user_id=17&score=1234&region=2" + t},
        {"GET", base + "leaderboard/load.php?user_id=17&region=3", ""},
        {"GET", base + "leaderboard/rank.php?user_id=17&region=0", ""},
        {"POST", base + "files/save.php", "user_id=17&data=%7B%7D&airportname=Gatwick" + t},
        {"GET", base + "files/load.php?userid=23", ""},
    };
    std::vector<Operation> operations = everyOperation();
    // Guards the indexing below, where both tables are read with the same index.
    ASSERT_EQ(operations.size(), expected.size());
    for (size_t i = 0; i < operations.size(); ++i) {
        int calls = 0;
        operations[i].start(calls);
        // Settling after each start keeps one request in flight at a time, so the server's arrival
        // order is the table's order. Started together, requests could arrive in another order and
        // be compared with the wrong rows.
        ASSERT_TRUE(settle());
        EXPECT_EQ(calls, 1) << operations[i].name;
    }
    std::vector<RecordedRequest> seen = server.received();
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(operations[i].name);
        EXPECT_EQ(seen[i].method, expected[i][0]);
        EXPECT_EQ(seen[i].target, expected[i][1]);
        EXPECT_EQ(seen[i].body, expected[i][2]);
    }
}

TEST_F(SocialTest, ListsReadInReplyOrder) {
    // Numbers arrive as strings in these replies. The third friend's score, x, cannot be read as a
    // number and must become 0 without costing the entry.
    server.reply(base + "friends/friends.php", 200,
                 R"({"friends":[{"friend_username":"Bo","friend_id":"2","score":"40"},
                               {"friend_username":"Cy","friend_id":"3","score":"-5"}],
                    "requests":[{"friend_username":"Di","friend_id":"4","score":"x"}]})");
    server.reply(base + "friends/requests.php", 200,
                 R"({"requesters":[{"request_id":"8","requester_username":"Ed",
                                    "requester_id":"5","score":"12"}]})");
    server.reply(base + "gifts/gifts.php", 200,
                 R"({"gifts":[{"gift_type":"0","gift_id":"11","gift_from":"5","gift_to":"17",
                               "resource_type":"16","quantity":"3","username":"Ed"}]})");
    server.reply(base + "chat/messages.php", 200,
                 R"({"messages":[{"msg":"new","msg_id":"9","sender_username":"Bo","sender_id":"2"},
                                 {"msg":"old","msg_id":"7","sender_username":"Ada","sender_id":"17"}]})");
    server.reply(base + "leaderboard/load.php", 200,
                 R"({"leaders":[{"username":"Bo","score":"900","id":"2","region":"3"}]})");

    std::vector<Friend> friends;
    std::vector<FriendRequest> requests;
    std::vector<Gift> gifts;
    std::vector<Message> messages;
    std::vector<Player> leaders;
    Player& me = Settings::getInstance().player;
    // All five requests are in flight together. Each callback fills its own vector, so the order
    // in which the replies come back does not matter.
    Friends::getFriends(me, [&](std::vector<Friend> v) { friends = std::move(v); });
    Friends::getFriendsRequest(me, [&](std::vector<FriendRequest> v) { requests = std::move(v); });
    Gifts::getGifts(me, [&](std::vector<Gift> v) { gifts = std::move(v); });
    Messages::getMessages([&](std::vector<Message> v) { messages = std::move(v); });
    Leaderboard::getLeaders(3, [&](std::vector<Player> v) { leaders = std::move(v); });
    ASSERT_TRUE(settle());

    // The two friends come first and the one pending request is appended after them, which makes
    // three entries. The confirmed flag is what separates the two kinds.
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[0].player.user, "Bo");
    EXPECT_EQ(friends[0].player.score, 40);
    EXPECT_EQ(friends[1].player.score, -5);
    EXPECT_TRUE(friends[0].confirmed && friends[1].confirmed);
    EXPECT_FALSE(friends[2].confirmed);
    EXPECT_EQ(friends[2].player.userid, "4");
    EXPECT_EQ(friends[2].player.score, 0); // not a number
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].request_id, "8");
    EXPECT_EQ(requests[0].requester.user, "Ed");
    EXPECT_EQ(requests[0].requester.userid, "5");
    EXPECT_EQ(requests[0].requester.score, 12);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].gift_type, 0);
    EXPECT_EQ(gifts[0].gift_id, "11");
    EXPECT_EQ(gifts[0].gift_from, "5");
    EXPECT_EQ(gifts[0].gift_to, "17");
    EXPECT_EQ(gifts[0].resource_type, 16);
    EXPECT_EQ(gifts[0].quantity, 3);
    EXPECT_EQ(gifts[0].username, "Ed");
    // The reply has the newer message first, and the list keeps that order without sorting.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].msg, "new");
    EXPECT_EQ(messages[0].msg_id, "9");
    EXPECT_EQ(messages[0].sender.user, "Bo");
    EXPECT_EQ(messages[1].sender.userid, "17");
    ASSERT_EQ(leaders.size(), 1u);
    EXPECT_EQ(leaders[0].user, "Bo");
    EXPECT_EQ(leaders[0].score, 900);
    EXPECT_EQ(leaders[0].userid, "2");
    EXPECT_EQ(leaders[0].region, 3);
}

// Every operation, under failed statuses and hostile bodies: its callback runs once, lists are
// empty or hold what the dialect allows, nothing crashes.
TEST_F(SocialTest, FailedAndHostileRepliesNeverHangOrCrash) {
    // Arrays opened and never closed: a parser that recurses without a depth limit would run out
    // of stack on this.
    std::string deep(100000, '[');
    std::string huge = R"({"friends":[)";
    for (int i = 0; i < 20000; ++i) {
        // The score has twenty digits and does not fit in 64 bits, so the conversion has to cope
        // with overflow 20,000 times in one reply.
        huge += R"({"friend_id":"1","score":"99999999999999999999"},)";
    }
    // Each element above ends in a comma, so this empty object completes the array and keeps the
    // text valid JSON.
    huge += "{}]}";
    // A hundred thousand junk members at the root before every list the client reads, and a
    // hundred thousand elements in each list: a reader that searched the root again for every
    // value would spend minutes on it.
    std::string junk = "{";
    for (int i = 0; i < 100000; ++i) {
        junk += "\"j" + std::to_string(i) + "\":0,";
    }
    // Six lists follow, each made of one empty object and 99,999 more, which is 100,000 elements
    // without a single expected field.
    for (const char* list : {"friends", "requests", "requesters", "gifts", "messages", "leaders"}) {
        junk += "\"" + std::string(list) + "\":[{}";
        for (int i = 1; i < 100000; ++i) {
            junk += ",{}";
        }
        junk += "],";
    }
    // Supplies the member that the last trailing comma calls for. It makes leaders appear twice in
    // the same object, so the reader also meets a duplicate key.
    junk += R"("leaders":[{"rank":"3"}]})";
    // Between them the replies cover error statuses, an empty body, text that is not JSON, values
    // of the wrong type under the right names, numbers out of range, bytes that are not valid
    // UTF-8 and the three big texts built above.
    const std::vector<std::pair<int, std::string>> replies = {
        {500, "error"},
        {404, ""},
        {200, ""},
        {200, "not json"},
        {200, R"({"friends":5,"gifts":{"a":"b"},"leaders":[1,2,3],"messages":[[]]})"},
        {200, R"({"friends":[{"friend_id":7,"score":true}]})"},
        {200, R"({"leaders":[{"rank":"0"}],"gifts":[{"quantity":"-99999999999"}])"},
        {200, std::string("{\"messages\":[{\"msg\":\"\xff\xfe\"}]}")},
        {200, deep},
        {200, huge},
        {200, junk},
    };
    for (const auto& [status, body] : replies) {
        // Only the first 60 characters go into the trace, as some bodies run to megabytes.
        SCOPED_TRACE(std::to_string(status) + " " + body.substr(0, 60));
        // The 17 paths serve all 18 operations, because sending and requesting a gift use the same
        // one. A path missing here would get the server's default answer, ok, and its operation
        // would not meet the bad reply.
        for (const char* path :
             {"friends/friends.php", "friends/search.php", "friends/requests.php",
              "friends/request.php", "friends/accept.php", "friends/decline.php", "gifts/gifts.php",
              "gifts/send.php", "gifts/consume.php", "gifts/decline.php", "chat/messages.php",
              "chat/send.php", "leaderboard/save.php", "leaderboard/load.php",
              "leaderboard/rank.php", "files/save.php", "files/load.php"}) {
            server.reply(base + path, status, body);
        }
        // Every operation runs against every reply, 11 times 18 or 198 calls, each settled before
        // the next. A callback that is lost or run twice therefore shows up under the operation's
        // own name.
        for (const Operation& operation : everyOperation()) {
            int calls = 0;
            operation.start(calls);
            ASSERT_TRUE(settle()) << operation.name;
            EXPECT_EQ(calls, 1) << operation.name;
        }
    }
}

TEST_F(SocialTest, FailuresGiveEmptyListsAndFalse) {
    // Replaces the fixture's address for this test only; TearDown clears it.
    Network::setServiceUrl("http://127.0.0.1:1/"); // nothing listens
    // Each result starts at a value the failure must change, such as 99 for a size or true for an
    // outcome. A callback that never ran would therefore fail the checks too.
    size_t friends = 99, found = 99, messages = 99, leaders = 99;
    bool sent = true, accepted = true;
    bool ranked = false, noRank = false;
    Player& me = Settings::getInstance().player;
    Friends::getFriends(me, [&](std::vector<Friend> v) { friends = v.size(); });
    Friends::searchNewFriends("Bo", [&](std::vector<Player> v) { found = v.size(); });
    Messages::getMessages([&](std::vector<Message> v) { messages = v.size(); });
    Leaderboard::getLeaders(0, [&](std::vector<Player> v) { leaders = v.size(); });
    Gifts::send(me, "23", 16, 1, [&](bool ok) { sent = ok; });
    Gifts::accept("9", [&](bool ok) { accepted = ok; });
    // The first callback takes a rank and the second reports that there is none. A failed request
    // must use the second.
    Leaderboard::getRank([&](long) { ranked = true; }, [&] { noRank = true; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(friends + found + messages + leaders, 0u);
    EXPECT_FALSE(sent || accepted || ranked);
    EXPECT_TRUE(noRank);
    // logged compares whole lines, so the trailing spaces and the spelling must match what the
    // client writes.
    EXPECT_TRUE(logged("no friends "));
    EXPECT_TRUE(logged("somethins went wrong"));
    EXPECT_TRUE(logged("no msgs "));
}

TEST_F(SocialTest, RankReplies) {
    struct Case {
        int status;
        std::string body;
        long rank; // 0: no rank
    };
    // An empty list, an empty text and a negative number all count as no rank. The last row has a
    // valid rank of 120 in its body, but its status 503 overrules it.
    const std::vector<Case> cases = {
        {200, R"({"leaders":[{"rank":"120"}]})", 120}, {200, R"({"leaders":[]})", 0},
        {200, R"({"leaders":[{"rank":""}]})", 0},      {200, R"({"leaders":[{"rank":"-3"}]})", 0},
        {503, R"({"leaders":[{"rank":"120"}]})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.reply(base + "leaderboard/rank.php", c.status, c.body);
        long rank = 0;
        int calls = 0;
        // Both callbacks raise the same counter, so 1 means that exactly one ran. Only the first
        // writes rank, which stays 0 when there is none.
        Leaderboard::getRank(
            [&](long r) {
                rank = r;
                ++calls;
            },
            [&] { ++calls; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(rank, c.rank);
    }
}

// Needs neither server nor player: rankNews works from two numbers and the language's texts, so a
// small language file is written to a directory of its own.
TEST(RankNewsTest, AlertOnlyWhenAKnownRankMoves) {
    // Per process: two runs of the test program at once must not share (and remove) it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("orvalis-rank-news-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "res_core/languages");
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before initLanguage reads it.
    std::ofstream(dir / "res_core/languages/en.xml")
        << "<resources><string name=\"globalRankin\">World rank</string>"
           "<string name=\"rankUp\">Up to %!</string>"
           "<string name=\"rankDown\">Down to %.</string></resources>";
    // The language file is found relative to the search path, which is why it was written under
    // res_core/languages.
    FileIO::setSearchPaths({dir.string()});
    Language language;
    // The id 1 passed here picks the entry of the list with that id, and so the file en.xml.
    language.initLanguage(Json(R"({"languages":[{"name":"English","file":"en.xml","id":"1"}]})"),
                          1);
    struct Case {
        long known, fresh;
        bool show;
        std::string text;
    };
    // A smaller rank is better, so 150 to 120 is a rise and 120 to 150 a fall, and the percent
    // sign in the text gives way to the new rank. A known rank of 0 means there was none before,
    // so there is nothing to compare.
    const std::vector<Case> cases = {
        {150, 120, true, "Up to 120!"},
        {120, 150, true, "Down to 150."},
        {0, 150, false, ""}, // the first rank ever
        {120, 120, false, ""},
    };
    for (const Case& c : cases) {
        RankNews news = Leaderboard::rankNews(c.known, c.fresh, language);
        EXPECT_EQ(news.show, c.show) << c.known << " " << c.fresh;
        EXPECT_EQ(news.text, c.text);
        EXPECT_EQ(news.title, c.show ? "World rank" : "");
    }
    std::filesystem::remove_all(dir);
}

TEST_F(SocialTest, DownloadedSaveRaisesTheVisitEvent) {
    // Created before the download so that it is listening when the event is raised.
    EventRecorder events;
    // Replies are matched by path alone, so this one answers whatever user id the query holds.
    server.reply(base + "files/load.php", 200, R"({"airport":[{"name":"Bo's"}]})");
    bool ok = false;
    CloudSave::downloadSave("2", [&](bool result) { ok = result; });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ok);
    ASSERT_EQ(events.drain(), (std::vector<Heard>{{EVENT_VISIT_AIRPORT, nullptr, 0}}));
    // The event carries the body exactly as it was received, not a parsed form.
    EXPECT_EQ(events.heard[0].text, R"({"airport":[{"name":"Bo's"}]})");

    // A save that cannot be fetched changes nothing.
    for (auto [status, body] : std::vector<std::pair<int, std::string>>{{404, "no"}, {200, ""}}) {
        server.reply(base + "files/load.php", status, body);
        CloudSave::downloadSave("2", [&](bool result) { ok = result; });
        ASSERT_TRUE(settle());
        EXPECT_FALSE(ok);
        EXPECT_TRUE(events.drain().empty());
    }
    EXPECT_TRUE(logged("cant get to the server"));
}

TEST_F(SocialTest, APlayerWithoutAnAccountUploadsNothingAndHearsSoLater) {
    struct Case {
        const char* what;
        std::string userid;
        std::string token;
    };
    // An upload needs both the user id and the token; the rows leave out both, then each in turn.
    const std::vector<Case> cases = {
        {"no account", "", ""}, {"no session", "17", ""}, {"no id", "", testToken}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the player that SetUp signed in, so that nothing but the row's values remains.
        Settings::getInstance().player = Player();
        Settings::getInstance().player.userid = c.userid;
        Settings::getInstance().player.token = c.token;
        int calls = 0;
        bool ok = true;
        CloudSave::upload("{}", "Gatwick", [&](bool result) {
            ++calls;
            ok = result;
        });
        EXPECT_EQ(calls, 0); // not before upload returns: callers finish setting up first
        // The failure is queued like an outstanding request although nothing goes to the server,
        // so settle has something to wait for and to deliver.
        EXPECT_EQ(Network::getTransport().pendingCount(), 1u);
        ASSERT_TRUE(settle());
        // One more delivery after everything has settled, to catch a callback that would run a
        // second time.
        Network::deliverReplies();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(ok);
    }
    EXPECT_TRUE(server.received().empty());
}

TEST_F(SocialTest, ChatRefusesTextsShorterThanThreeBytes) {
    // The return value tells at once whether the text was taken. Two bytes are refused before any
    // request is made; three are the shortest that pass.
    EXPECT_FALSE(Messages::sendFromChat("ab"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.received().empty());
    EXPECT_TRUE(Messages::sendFromChat("abc"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.received().size(), 1u);
}

TEST_F(SocialTest, SettingsFriendList) {
    server.reply(base + "friends/friends.php", 200,
                 R"({"friends":[{"friend_username":"Bo","friend_id":"2","score":"1"},
                               {"friend_username":"Cy","friend_id":"3","score":"1"}],
                    "requests":[{"friend_username":"Di","friend_id":"4","score":"1"}]})");
    Settings& settings = Settings::getInstance();
    settings.updateFriends();
    // Both requests are answered with the same three entries, so a list that took in both replies
    // would hold six.
    settings.updateFriends(); // both replies arrive; only the newer one is kept
    ASSERT_TRUE(settle());
    EXPECT_EQ(settings.friends.entries().size(), 3u);
    // The four players differ only in their id: a confirmed friend, a pending one, one who is not
    // in the list and one whose id is never set. A pending friend must count as requested and not
    // as a friend, and the other way round.
    Player bo, di, stranger, nobody;
    bo.userid = "2";
    di.userid = "4";
    stranger.userid = "9";
    EXPECT_TRUE(settings.isFriend(bo));
    EXPECT_FALSE(settings.isFriendRequested(bo));
    EXPECT_FALSE(settings.isFriend(di));
    EXPECT_TRUE(settings.isFriendRequested(di));
    EXPECT_FALSE(settings.isFriend(stranger) || settings.isFriendRequested(stranger));
    EXPECT_FALSE(settings.isFriend(nobody));

    // The list empties at once; a failed update leaves it empty.
    server.reply(base + "friends/friends.php", 500, "");
    settings.updateFriends();
    // Looked at before settle, so the emptiness comes from updateFriends itself and not from the
    // failed reply.
    EXPECT_TRUE(settings.friends.entries().empty());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(settings.friends.entries().empty());

    // A list that is gone before its reply arrives is left alone.
    server.reply(base + "friends/friends.php", 200, R"({"friends":[{"friend_id":"2"}]})");
    {
        // Destroyed at the end of the block with its request still outstanding, so the late reply
        // must find out that its list is gone and not write to it.
        Settings shortLived;
        // Gives the new settings the signed-in id and token, so that the request is made for a
        // real player.
        shortLived.player = settings.player;
        shortLived.updateFriends();
        Settings copy = shortLived; // a copy is a list of its own, not filled by that reply
    }
    // Delivers the reply whose list no longer exists. There is nothing left to inspect, so getting
    // through this step is the check.
    ASSERT_TRUE(settle());
}

TEST_F(SocialTest, SettingsLoadAsksForTheFriendListOnce) {
    // Writes the signed-in player to the fixture's scratch directory, from where the separate
    // settings below load the id and token that then show up in the request.
    ASSERT_TRUE(Settings::getInstance().save());
    Settings loaded;
    loaded.load();
    loaded.load(); // start-up loads through getInstance() and then once more
    ASSERT_TRUE(settle());
    // Two loads, one request: the second must not ask again. The count is asserted first because
    // the next line reads element 0.
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].target,
              base + "friends/friends.php?user_id=17&token=" + testToken);
}

TEST_F(SocialTest, ReplyHeadersReachTheCaller) {
    HttpHeaders headers;
    int status = 0;
    // No reply was set for this path, so the server gives its default answer of 200 and ok as
    // text/plain, and that is the content type expected below. A header that is not there reads as
    // an empty text.
    Network::postReadingHeaders(Network::urlFor("games/brevanta/users/register.php"), {},
                                [&](int s, std::string, HttpHeaders h) {
                                    status = s;
                                    headers = std::move(h);
                                });
    ASSERT_TRUE(settle());
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Network::headerValue(headers, "Content-Type"), "text/plain");
    EXPECT_EQ(Network::headerValue(headers, "X-Missing"), "");
}

} // namespace
