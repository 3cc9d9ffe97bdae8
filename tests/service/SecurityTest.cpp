// Safety: a player acts only with their own session token; hostile values in every field are
// refused or stored harmlessly and read back exactly; no reply shows another player's e-mail
// address or password digest, and the log shows no secret.
#include "Harness.h"

namespace servicetest {
namespace {

using SecurityTest = ServiceTest;

// An empty token adds no field at all, so the request arrives without a token and not with an
// empty one. The fields are taken by value, so an attempt can be used again with the next token.
Fields withToken(Fields fields, const std::string& token) {
    if (!token.empty()) {
        fields.emplace_back("token", token);
    }
    return fields;
}

// First gives Ann and Bob things to lose: a friendship, a save, a score and a gift. Then each
// attempt is made with four wrong tokens, and at the end the state is read back with the owners'
// tokens, because the right status alone would not show that nothing was written.
TEST_F(SecurityTest, WritingForAnotherPlayerWithoutTheirTokenIsRefused) {
    Player ann = registerPlayer("Ann");
    Player bob = registerPlayer("Bob");
    Player eve = registerPlayer("Eve");
    befriend(ann, bob);
    const std::string savedByAnn = "{\"saved\":[{\"by\":\"Ann\"}]}";
    ASSERT_EQ(post("/games/brevanta/files/save.php",
                   withToken({{"user_id", ann.id}, {"data", savedByAnn}, {"airportname", "A"}},
                             ann.token))
                  .status,
              200);
    postScore(ann, 300, 1);
    ASSERT_EQ(post("/games/brevanta/gifts/send.php", withToken({{"gift_from", ann.id},
                                                                {"gift_to", bob.id},
                                                                {"gift_type", "1"},
                                                                {"quantity", "1"},
                                                                {"resource_type", "5"}},
                                                               ann.token))
                  .status,
              200);
    // The gift is listed for Bob, its receiver. Consuming and declining name a gift by this id, so
    // the attempts cannot be built without it.
    std::string giftId =
        Json(get("/games/brevanta/gifts/gifts.php", withToken({{"user_id", bob.id}}, bob.token))
                 .body)
            .get("gifts", "gift_id", 0);
    ASSERT_FALSE(giftId.empty());

    // Eve tries to act for Ann or Bob: with no token, a made-up one, and her own.
    struct Attempt {
        // A request complete except for its token, which the inner loop adds. The flag is needed
        // because a GET sends its fields in the query and a POST in the body.
        std::string path;
        Fields fields;
        bool isGet;
    };
    // Each entry names Ann, Bob or Bob's gift as what is acted on, so none of the tokens tried
    // below is the right one.
    const std::vector<Attempt> attempts = {
        {"/games/brevanta/files/save.php",
         {{"user_id", ann.id}, {"data", "{\"saved\":[{\"by\":\"Eve\"}]}"}, {"airportname", "E"}},
         false},
        {"/games/brevanta/leaderboard/save.php",
         {{"user_id", ann.id}, {"score", "1"}, {"region", "1"}},
         false},
        {"/games/brevanta/chat/send.php", {{"sender_id", ann.id}, {"msg", "I am Ann"}}, false},
        {"/games/brevanta/gifts/send.php",
         {{"gift_from", bob.id},
          {"gift_to", ann.id},
          {"gift_type", "0"},
          {"quantity", "999"},
          {"resource_type", "16"}},
         false},
        {"/games/brevanta/gifts/consume.php", {{"gift_id", giftId}}, false},
        {"/games/brevanta/gifts/decline.php", {{"gift_id", giftId}}, false},
        {"/games/brevanta/friends/request.php",
         {{"requester_id", ann.id}, {"friend_id", eve.id}},
         false},
        {"/games/brevanta/users/update.php",
         {{"email", "eve@evil.example"},
          {"pass", sha256Hex("mine now")},
          {"user", "Ann"},
          {"type", "1"},
          {"fid", ""},
          {"userid", ann.id}},
         false},
        {"/games/brevanta/gifts/gifts.php", {{"user_id", bob.id}}, true},
        {"/games/brevanta/friends/friends.php", {{"user_id", ann.id}}, true},
        {"/games/brevanta/friends/requests.php", {{"user_id", ann.id}}, true},
    };
    // As long as a real token, so only its value is wrong.
    const std::string madeUp(64, 'a');
    // 11 attempts with 4 tokens each make 44 requests, and all must be refused.
    for (const Attempt& a : attempts) {
        for (const std::string& token :
             {std::string(), madeUp, std::string("1 OR 1=1"), eve.token}) {
            Fields fields = withToken(a.fields, token);
            Response r = a.isGet ? get(a.path, fields) : post(a.path, fields);
            // A gift addressed to someone else is 403 to a signed-in player, 401 otherwise.
            bool record = a.path.find("consume") != std::string::npos ||
                          a.path.find("gifts/decline") != std::string::npos;
            // These two requests name a gift and no player, so Eve's valid token identifies her
            // before the gift proves not to be hers: 403. Elsewhere the named player does not
            // match the token, and her own token earns 401 like a made-up one.
            int expected = record && token == eve.token ? 403 : 401;
            EXPECT_EQ(r.status, expected) << a.path << " with token \"" << token << "\"";
        }
    }

    // Nothing changed.
    EXPECT_EQ(get("/games/brevanta/files/load.php", {{"userid", ann.id}}).body, savedByAnn);
    Json board(
        get("/games/brevanta/leaderboard/load.php", {{"user_id", ann.id}, {"region", "0"}}).body);
    // Ann is the only player with a score, so the first row is hers. Had an attempt succeeded, it
    // would read 1.
    EXPECT_EQ(board.get("leaders", "score", 0), "300");
    // No genuine message was sent in this test, so a single one would be a forgery.
    EXPECT_EQ(Json(get("/games/brevanta/chat/messages.php", {}).body).count("messages"), 0u);
    Json bobGifts(
        get("/games/brevanta/gifts/gifts.php", withToken({{"user_id", bob.id}}, bob.token)).body);
    // The one gift is still there, neither consumed nor declined.
    EXPECT_EQ(bobGifts.count("gifts"), 1u);
    // A gift of 999 forged in Bob's name would be listed for Ann.
    EXPECT_EQ(
        Json(get("/games/brevanta/gifts/gifts.php", withToken({{"user_id", ann.id}}, ann.token))
                 .body)
            .count("gifts"),
        0u);
    // The friend request forged in Ann's name was addressed to Eve, so it would show in her list.
    EXPECT_EQ(Json(get("/games/brevanta/friends/requests.php",
                       withToken({{"user_id", eve.id}}, eve.token))
                       .body)
                  .count("requesters"),
              0u);
    // Ann's old address and digest still log her in, so the attempted update did not take over her
    // account.
    EXPECT_EQ(post("/games/brevanta/users/login.php",
                   {{"email", ann.email}, {"pass", ann.digest}, {"type", "1"}, {"fid", ""}})
                  .status,
              200);
}

// Text the service must keep exactly as sent: SQL and LIKE metacharacters, quotes, escapes,
// markup, control characters other than NUL, and text beyond ASCII.
const std::vector<std::string> harmlessTexts = {
    "Robert'); DROP TABLE users;--",
    "x' OR '1'='1",
    "100% _real_ \\name\\",
    "\"quoted\" \\\" {\"json\":[]}",
    "<script>alert(1)</script>",
    "tab\tnew\nline\r",
    "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x9A\x80",
    "$1 ?1 :name @x",
};

// Bytes the service must refuse in text fields.
const std::vector<std::string> refusedTexts = {
    std::string("nul\0byte", 8),
    "\xC3\x28",         // a lead byte without its continuation
    "\xFF\xFE",         // never UTF-8
    "\xC0\xAF",         // an overlong "/"
    "\xED\xA0\x80",     // a UTF-16 surrogate
    "\xF4\x90\x80\x80", // past U+10FFFF
};

// Sends each harmless text through names, search, the leaderboard, chat and airport names, then
// checks that the refused ones get 400 in the text fields and leave the chat as it was.
TEST_F(SecurityTest, HostileTextIsStoredExactlyOrRefused) {
    Player ann = registerPlayer("Ann");
    // User names: stored exactly, found by search, shown on the leaderboard exactly.
    int n = 0;
    for (const std::string& name : harmlessTexts) {
        // A separate address for each text (h0, h1 and so on), so that no two registrations share
        // one.
        std::string email = "h" + std::to_string(n++) + "@example.com";
        Response r = post("/games/brevanta/users/register.php", {{"email", email},
                                                                 {"pass", sha256Hex("p")},
                                                                 {"user", name},
                                                                 {"type", "1"},
                                                                 {"fid", ""}});
        ASSERT_EQ(r.status, 200) << name;
        // Put together by hand from the reply, because postScore takes a Player and needs its id
        // and token.
        Player p{r.body, r.token, name, email, sha256Hex("p")};
        // n has already been raised, so the scores run from 1001 to 1008. Each new player
        // therefore leads region 3, and index 0 of the board below is the name just registered.
        postScore(p, 1000 + n, 3);
        Json found(get("/games/brevanta/friends/search.php", {{"username", name}}).body);
        // Further matches are allowed, but the exact name must come first, as the next two checks
        // require.
        ASSERT_GE(found.count("friends"), 1u) << name;
        EXPECT_EQ(found.get("friends", "friend_username", 0), name);
        EXPECT_EQ(found.get("friends", "friend_id", 0), p.id);
        Json board(
            get("/games/brevanta/leaderboard/load.php", {{"user_id", p.id}, {"region", "3"}}).body);
        EXPECT_EQ(board.get("leaders", "username", 0), name);
        // Chat messages and airport names alike.
        EXPECT_EQ(post("/games/brevanta/chat/send.php",
                       {{"sender_id", ann.id}, {"msg", name}, {"token", ann.token}})
                      .status,
                  200);
        Json chat(get("/games/brevanta/chat/messages.php", {}).body);
        // The newest message is at index 0, so each pass reads back the text it has just sent.
        EXPECT_EQ(chat.get("messages", "msg", 0), name);
        EXPECT_EQ(
            post("/games/brevanta/files/save.php",
                 {{"user_id", ann.id}, {"data", "{}"}, {"airportname", name}, {"token", ann.token}})
                .status,
            200);
    }
    // A LIKE wildcard in a search matches itself only.
    Json percent(get("/games/brevanta/friends/search.php", {{"username", "%"}}).body);
    // Only one of the registered names contains a percent sign. Taken as a wildcard, it would
    // match the others as well.
    ASSERT_EQ(percent.count("friends"), 1u);
    EXPECT_EQ(percent.get("friends", "friend_username", 0), "100% _real_ \\name\\");
    // The same name is also the only one with an underscore, which as a wildcard stands for any
    // one character.
    EXPECT_EQ(
        Json(get("/games/brevanta/friends/search.php", {{"username", "_"}}).body).count("friends"),
        1u);

    // NUL bytes and broken UTF-8 in any text field: 400, nothing stored.
    for (const std::string& bad : refusedTexts) {
        std::vector<std::pair<std::string, Fields>> requests = {
            {"/games/brevanta/users/register.php",
             {{"email", "z@example.com"},
              {"pass", sha256Hex("p")},
              {"user", bad},
              {"type", "1"},
              {"fid", ""}}},
            {"/games/brevanta/users/register.php",
             {{"email", "z@example.com" + bad},
              {"pass", sha256Hex("p")},
              {"user", "z"},
              {"type", "3"},
              {"fid", "f"}}},
            {"/games/brevanta/users/register.php",
             {{"email", "z@example.com"},
              {"pass", sha256Hex("p")},
              {"user", "z"},
              {"type", "3"},
              {"fid", bad}}},
            {"/games/brevanta/chat/send.php",
             {{"sender_id", ann.id}, {"msg", bad}, {"token", ann.token}}},
            {"/games/brevanta/files/save.php",
             {{"user_id", ann.id}, {"data", "{}"}, {"airportname", bad}, {"token", ann.token}}},
        };
        for (const auto& [path, fields] : requests) {
            // The failure message prints the fields through formText, which makes broken bytes
            // readable: C3 28 shows as %C3%28.
            EXPECT_EQ(post(path, fields).status, 400) << path << " " << formText(fields);
        }
        EXPECT_EQ(get("/games/brevanta/friends/search.php", {{"username", bad}}).status, 400);
    }
    // The last harmless text is still the newest message, so no refused one was stored.
    EXPECT_EQ(Json(get("/games/brevanta/chat/messages.php", {}).body).get("messages", "msg", 0),
              harmlessTexts.back());
}

TEST_F(SecurityTest, MalformedNumbersOversizedFieldsAndBrokenFormsAreRefused) {
    Player ann = registerPlayer("Ann");
    // Each breaks the rule that an id is plain decimal digits, above zero and in range. The 20
    // nines exceed even an unsigned 64-bit number, whose largest value is 18446744073709551615.
    // "1\0" is given its length of 2, because a string built from the bare literal would end
    // before the NUL.
    const std::vector<std::string> badIds = {"",
                                             "0",
                                             "-1",
                                             "1 OR 1=1",
                                             "1;DROP TABLE users",
                                             "1e3",
                                             "+1",
                                             " 1",
                                             "0x10",
                                             "99999999999999999999",
                                             std::string("1\0", 2),
                                             "1\xFF"};
    for (const std::string& id : badIds) {
        EXPECT_EQ(get("/games/brevanta/files/load.php", {{"userid", id}}).status, 400) << id;
        EXPECT_EQ(
            get("/games/brevanta/leaderboard/rank.php", {{"user_id", id}, {"region", "0"}}).status,
            400)
            << id;
        // Ann's valid token goes along, so the answer is about the id and not a 401.
        EXPECT_EQ(
            post("/games/brevanta/friends/accept.php", {{"request_id", id}, {"token", ann.token}})
                .status,
            400)
            << id;
    }
    // The first two lie one past the ends of a signed 32-bit integer, 2147483647 and -2147483648.
    // The others are a fraction, trailing letters and nothing at all.
    for (const char* score : {"2147483648", "-2147483649", "1.5", "12abc", ""}) {
        EXPECT_EQ(
            post("/games/brevanta/leaderboard/save.php",
                 {{"user_id", ann.id}, {"score", score}, {"region", "1"}, {"token", ann.token}})
                .status,
            400)
            << score;
    }

    // Every text field one byte past its limit: 400; at the limit: stored.
    struct Limit {
        std::string path;
        // The field under test is left out of `others`, because the loop appends it itself; sent
        // twice, it would be refused for being repeated.
        std::string field;
        size_t bytes;
        Fields others;
    };
    std::string pass = sha256Hex("p");
    const std::vector<Limit> limits = {
        {"/games/brevanta/users/register.php",
         "user",
         64,
         {{"email", "l1@example.com"}, {"pass", pass}, {"type", "1"}, {"fid", ""}}},
        {"/games/brevanta/users/register.php",
         "fid",
         128,
         {{"email", "x"}, {"pass", pass}, {"user", "u"}, {"type", "3"}}},
        {"/games/brevanta/chat/send.php",
         "msg",
         500,
         {{"sender_id", ann.id}, {"token", ann.token}}},
        {"/games/brevanta/files/save.php",
         "airportname",
         64,
         {{"user_id", ann.id}, {"data", "{}"}, {"token", ann.token}}},
    };
    for (const Limit& l : limits) {
        Fields over = l.others;
        // The letter w is one byte, so length and byte count agree: for a limit of 64, 65 letters
        // must give 400 and 64 must give 200.
        over.emplace_back(l.field, std::string(l.bytes + 1, 'w'));
        EXPECT_EQ(post(l.path, over).status, 400) << l.field;
        Fields at = l.others;
        at.emplace_back(l.field, std::string(l.bytes, 'w'));
        EXPECT_EQ(post(l.path, at).status, 200) << l.field;
    }
    // 250 letters and "@x.yz" make an address of 255 bytes, which must be refused.
    std::string longLocal(250, 'e');
    EXPECT_EQ(post("/games/brevanta/users/register.php", {{"email", longLocal + "@x.yz"},
                                                          {"pass", pass},
                                                          {"user", "u"},
                                                          {"type", "1"},
                                                          {"fid", ""}})
                  .status,
              400);
    // The search text of 65 bytes is one longer than the longest user name accepted above.
    EXPECT_EQ(
        get("/games/brevanta/friends/search.php", {{"username", std::string(65, 's')}}).status,
        400);

    // Broken form text.
    const std::string chat = "/games/brevanta/chat/send.php";
    // These bodies bypass formText, which could not produce them. They hold a percent sign before
    // a character that is no hex digit, an escape cut short by the next "&", and a field given
    // twice. The id and token are valid, so the 400 concerns the form alone.
    EXPECT_EQ(postBody(chat, "sender_id=" + ann.id + "&msg=%G1&token=" + ann.token).status, 400);
    EXPECT_EQ(postBody(chat, "sender_id=" + ann.id + "&msg=abc%2&token=" + ann.token).status, 400);
    EXPECT_EQ(postBody(chat, "sender_id=" + ann.id + "&msg=one&msg=two&token=" + ann.token).status,
              400);
    // "+" is a space in form text, as in every form decoder.
    EXPECT_EQ(postBody(chat, "sender_id=" + ann.id + "&msg=plus+sign&token=" + ann.token).status,
              200);
    EXPECT_EQ(Json(get("/games/brevanta/chat/messages.php", {}).body).get("messages", "msg", 0),
              "plus sign");
    // A million unknown fields are read and ignored like a few.
    std::string crowded = "sender_id=" + ann.id + "&msg=crowded&token=" + ann.token;
    // The names f0 to f999999 with their separators add 8,888,890 bytes, which stays below the 16
    // MiB limit on a body; a larger count could end in 413 before any field is read.
    for (int i = 0; i < 1000000; ++i) {
        crowded += "&f" + std::to_string(i) + "=";
    }
    // Decoding whose work grew with the square of the field count would take far longer here, and
    // past the client's 60 seconds the status would be 0.
    EXPECT_EQ(postBody(chat, crowded).status, 200);
    EXPECT_EQ(Json(get("/games/brevanta/chat/messages.php", {}).body).get("messages", "msg", 0),
              "crowded");
    // The service still answers after all the malformed input.
    EXPECT_EQ(get("/healthz", {}).status, 200);
}

// Fills the service with data of two players, then searches the replies of the reading requests
// and the log for their addresses, digests and session tokens.
TEST_F(SecurityTest, NoReplyShowsAnEmailOrADigestAndTheLogShowsNoSecret) {
    Player ann = registerPlayer("Ann");
    Player bob = registerPlayer("Bob");
    befriend(ann, bob);
    // The marker occurs only in this save, so finding it in the log would mean that a request body
    // was written there.
    const std::string secretSave = "{\"secret\":[{\"marker\":\"save-body-7f3a\"}]}";
    post("/games/brevanta/files/save.php", {{"user_id", ann.id},
                                            {"data", secretSave},
                                            {"airportname", "Field"},
                                            {"token", ann.token}});
    postScore(ann, 10, 1);
    postScore(bob, 20, 1);
    post("/games/brevanta/chat/send.php",
         {{"sender_id", ann.id}, {"msg", "hi"}, {"token", ann.token}});
    post("/games/brevanta/gifts/send.php", {{"gift_from", ann.id},
                                            {"gift_to", bob.id},
                                            {"gift_type", "1"},
                                            {"quantity", "1"},
                                            {"resource_type", "5"},
                                            {"token", ann.token}});
    Response login = post("/games/brevanta/users/login.php",
                          {{"email", bob.email}, {"pass", bob.digest}, {"type", "1"}, {"fid", ""}});
    // A login returns its token inside the JSON body, while registration gives it in a header.
    std::string bobSession = Json(login.body).get("users", "token", 0);
    // This must be fatal: an empty string is found in any text, so an empty token would make every
    // search below report a leak.
    ASSERT_EQ(bobSession.size(), 64u);
    replies.clear(); // from here on, only replies that concern other players
    get("/games/brevanta/friends/search.php", {{"username", "a"}});
    get("/games/brevanta/friends/search.php", {{"username", "example"}});
    get("/games/brevanta/friends/friends.php", {{"user_id", bob.id}, {"token", bob.token}});
    get("/games/brevanta/gifts/gifts.php", {{"user_id", bob.id}, {"token", bob.token}});
    get("/games/brevanta/chat/messages.php", {});
    get("/games/brevanta/leaderboard/load.php", {{"user_id", bob.id}, {"region", "0"}});
    get("/games/brevanta/leaderboard/rank.php", {{"user_id", ann.id}, {"region", "0"}});
    // With no replies collected, the loop would pass without having checked anything.
    ASSERT_FALSE(replies.empty());
    for (const std::string& body : replies) {
        for (const std::string& secret :
             {ann.email, ann.digest, ann.token, bob.email, bob.digest, bobSession}) {
            EXPECT_EQ(body.find(secret), std::string::npos) << body;
        }
    }

    std::string log = serviceLog();
    // Proves that requests are logged at all; the searches below would find nothing in an empty
    // log either.
    ASSERT_NE(log.find("\"event\":\"request\""), std::string::npos);
    // Unlike the replies, the log is also searched for the marker from the save.
    for (const std::string& secret : {ann.email, ann.digest, ann.token, bob.email, bob.digest,
                                      bobSession, std::string("save-body-7f3a")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds " << secret;
    }
}

} // namespace
} // namespace servicetest
