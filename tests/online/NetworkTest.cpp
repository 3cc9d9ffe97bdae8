// The web client: the form encoding, the URLs and bodies it sends (seen by a real loopback
// server through the libcurl transport), statuses handed back as they came, and the offline
// transport that runs until one is installed.
#include "online/Network.h"

#include "OnlineFixture.h"
#include "persistence/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks the form and URL strings first, then real requests as a server receives them, then
// requests made with no transport. Network works through static functions, so its transport and
// service URL are shared by the whole program, and the tests that set them clear them again at the
// end. A request returns before its callback has run; the callback comes from
// Network::deliverReplies, which wait() and settle() repeat until the reply is in.
TEST(NetworkForm, ValuesAreEncodedBytewise) {
    struct Case {
        std::string value;
        std::string encoded;
    };
    // ASCII letters and digits pass unchanged, while the other bytes become % and two upper-case
    // hex digits, even - _ . and ~, which common URL encoders leave alone. The work is done per
    // byte, so the two UTF-8 bytes C3 A9 give %C3%A9. The explicit length 3 keeps the leading zero
    // byte, which would otherwise end the string.
    const std::vector<Case> cases = {
        {"a&b=c d", "a%26b%3Dc%20d"},
        {"\xC3\xA9", "%C3%A9"},
        {"pilot@example.org", "pilot%40example%2Eorg"},
        {"5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8",
         "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8"},
        {"AZaz09", "AZaz09"},
        {"-_.~+%/?#", "%2D%5F%2E%7E%2B%25%2F%3F%23"},
        {std::string("\0\n\xFF", 3), "%00%0A%FF"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Network::encodeValue(c.value), c.encoded) << c.value;
    }
}

TEST(NetworkForm, FieldsInListOrder) {
    EXPECT_EQ(Network::encodeForm({{"user_id", "17"}, {"region", "2"}}), "user_id=17&region=2");
    EXPECT_EQ(Network::encodeForm({{"request_id", "5"}}), "request_id=5");
    EXPECT_EQ(Network::encodeForm({}), "");
    EXPECT_EQ(Network::encodeForm({{"msg", ""}, {"sender_id", "3"}}), "msg=&sender_id=3");
    // The question mark is added even when there are no fields to follow it.
    EXPECT_EQ(Network::getUrl("https://s/games/brevanta/chat/messages.php", {}),
              "https://s/games/brevanta/chat/messages.php?");
    EXPECT_EQ(Network::getUrl("https://s/x", {{"userid", "9"}}), "https://s/x?userid=9");
}

TEST(NetworkForm, ServiceUrlIsASetting) {
    // Both sources of the URL are cleared first, so a variable set in the shell that runs the
    // tests cannot upset the check of the default.
    Network::setServiceUrl("");
    unsetenv("ORVALIS_SERVICE_URL");
    EXPECT_EQ(Network::getServiceUrl(), "http://127.0.0.1:8088/");
    // This value has no slash at its end, yet the URL built from it has one before the path.
    setenv("ORVALIS_SERVICE_URL", "https://play.example.org", 1);
    EXPECT_EQ(Network::urlFor(Endpoint::USERS_LOGIN),
              "https://play.example.org/games/brevanta/users/login.php");
    // The environment variable is still set here, so the next check shows that a URL set in code
    // wins over it.
    Network::setServiceUrl("https://other.example.org/base/");
    EXPECT_EQ(Network::getServiceUrl(), "https://other.example.org/base/");
    Network::setServiceUrl("");
    unsetenv("ORVALIS_SERVICE_URL");
}

class NetworkOverCurl : public OnlineTest {
protected:
    // Waits for one particular reply, whereas settle() waits until nothing at all is pending.
    static bool wait(ReplyLog& log) {
        return deliverUntil([] { Network::deliverReplies(); }, [&log] { return log.calls > 0; });
    }
};

TEST_F(NetworkOverCurl, RequestsAsTheServiceSeesThem) {
    ReplyLog leaders;
    Network::get(Network::urlFor(Endpoint::LEADERBOARD_LOAD), {{"user_id", "17"}, {"region", "2"}},
                 leaders.handler());
    // Waiting before the next request is sent fixes the arrival order, which lets the checks below
    // pick the recorded requests by index.
    ASSERT_TRUE(wait(leaders));

    ReplyLog login;
    Network::post(Network::urlFor(Endpoint::USERS_LOGIN),
                  {{"email", "pilot@example.org"}, {"pass", "a&b=c d"}, {"type", "1"}, {"fid", ""}},
                  login.handler());
    ASSERT_TRUE(wait(login));

    ReplyLog messages;
    Network::get(Network::urlFor(Endpoint::CHAT_MESSAGES), {}, messages.handler());
    ASSERT_TRUE(wait(messages));

    std::vector<RecordedRequest> seen = server.received();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/games/brevanta/leaderboard/load.php?user_id=17&region=2");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].target, "/games/brevanta/users/login.php");
    EXPECT_EQ(seen[1].body, "email=pilot%40example%2Eorg&pass=a%26b%3Dc%20d&type=1&fid=");
    EXPECT_EQ(seen[1].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[2].target, "/games/brevanta/chat/messages.php?");
}

TEST_F(NetworkOverCurl, StatusAndBodyArriveOnceOnTheGameThread) {
    server.reply("/games/brevanta/users/register.php", 409, "user exists");
    ReplyLog log;
    Network::post(Network::urlFor(Endpoint::USERS_REGISTER), {{"email", "a@b.c"}}, log.handler());
    ASSERT_TRUE(wait(log));
    EXPECT_EQ(log.status, 409);
    EXPECT_EQ(log.body, "user exists");
    // The handler noted the thread it ran on; a match shows it ran inside deliverReplies and not
    // on the transport's worker.
    EXPECT_EQ(log.thread, std::this_thread::get_id());
    // Further rounds would expose a reply that is handed over twice.
    for (int i = 0; i < 20; ++i) {
        Network::deliverReplies();
    }
    EXPECT_EQ(log.calls, 1);

    // A fire-and-forget request: no callback, nothing left pending.
    Network::post(Network::urlFor(Endpoint::CHAT_SEND), {{"sender_id", "1"}, {"msg", "hi"}}, {});
    // With no callback to watch, the pending count is what tells that the request is over, and by
    // then the server has recorded it.
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.received().back().body, "sender_id=1&msg=hi");
}

TEST(NetworkOffline, WithoutATransportEveryRequestFailsOnce) {
    Log::setSink([](const std::string&) {});
    Network::setTransport(nullptr);
    ReplyLog log;
    Network::get(Network::urlFor(Endpoint::FRIENDS_LIST), {{"user_id", "1"}}, log.handler());
    // An empty callback has to be skipped at delivery, since calling an empty std::function
    // throws.
    Network::post(Network::urlFor(Endpoint::GIFTS_SEND), {}, {});
    EXPECT_EQ(log.calls, 0); // never from inside the request
    Network::deliverReplies();
    Network::deliverReplies();
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.status, 0);
    Log::setSink({});
}

} // namespace
