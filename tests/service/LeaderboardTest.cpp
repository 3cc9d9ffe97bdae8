// The leaderboard and cloud saves.
#include "Harness.h"

namespace servicetest {
namespace {

const std::string leadersPath = "/games/brevanta/leaderboard/load.php";
const std::string rankPath = "/games/brevanta/leaderboard/rank.php";
const std::string savePath = "/games/brevanta/files/save.php";
// Here the player field is called userid; the other three paths take user_id.
const std::string loadPath = "/games/brevanta/files/load.php";

using LeaderboardTest = ServiceTest;

// "name:score:region" for each leader, in reply order.
std::vector<std::string> leaders(const std::string& body) {
    // Text that does not parse counts no leaders and gives an empty list.
    Json j(body);
    std::vector<std::string> out;
    for (size_t i = 0; i < j.count("leaders"); ++i) {
        out.push_back(j.get("leaders", "username", i) + ":" + j.get("leaders", "score", i) + ":" +
                      j.get("leaders", "region", i));
    }
    return out;
}

TEST_F(LeaderboardTest, LeadersAreRankedWorldWideAndPerRegion) {
    Player ann = registerPlayer("Ann");
    Player bob = registerPlayer("Bob");
    Player cid = registerPlayer("Cid");
    Player dee = registerPlayer("Dee");
    Player eve = registerPlayer("Eve"); // never posts a score: on no board
    // Ann and Cid tie at 500 in different regions, and Ann's account is the older. The order of
    // equal scores and the shared rank below rest on this.
    postScore(ann, 500, 1);
    postScore(bob, 900, 2);
    postScore(cid, 500, 2);
    postScore(dee, 100, 2);
    postScore(dee, 700, 2); // the latest score counts

    // Region 0 is the world board; other values pick a single region.
    Response world = get(leadersPath, {{"user_id", ann.id}, {"region", "0"}});
    ASSERT_EQ(world.status, 200);
    // Equal scores are listed by account age.
    EXPECT_EQ(leaders(world.body),
              (std::vector<std::string>{"Bob:900:2", "Dee:700:2", "Ann:500:1", "Cid:500:2"}));
    EXPECT_EQ(Json(world.body).get("leaders", "id", 0), bob.id);
    EXPECT_EQ(leaders(get(leadersPath, {{"user_id", ann.id}, {"region", "2"}}).body),
              (std::vector<std::string>{"Bob:900:2", "Dee:700:2", "Cid:500:2"}));
    EXPECT_EQ(leaders(get(leadersPath, {{"user_id", ann.id}, {"region", "1"}}).body),
              (std::vector<std::string>{"Ann:500:1"}));
    // Region 5 is a valid board that merely has no scores, while 6 is refused below.
    EXPECT_TRUE(leaders(get(leadersPath, {{"user_id", ann.id}, {"region", "5"}}).body).empty());

    // A player without a row on the board gets an empty list, turned into "none" so that it
    // compares like a rank.
    auto rank = [&](const Player& p, const std::string& region) {
        Response r = get(rankPath, {{"user_id", p.id}, {"region", region}});
        EXPECT_EQ(r.status, 200);
        Json j(r.body);
        return j.count("leaders") == 0 ? std::string("none") : j.get("leaders", "rank", 0);
    };
    EXPECT_EQ(rank(bob, "0"), "1");
    EXPECT_EQ(rank(dee, "0"), "2");
    EXPECT_EQ(rank(ann, "0"), "3"); // a tie shares the rank
    EXPECT_EQ(rank(cid, "0"), "3");
    // Bob with 900 and Dee with 700 are ahead in region 2. Ann's equal score is on another board
    // and plays no part.
    EXPECT_EQ(rank(cid, "2"), "3");
    EXPECT_EQ(rank(ann, "1"), "1");
    EXPECT_EQ(rank(ann, "2"), "none"); // not on that board
    EXPECT_EQ(rank(eve, "0"), "none");

    // Moving to another region moves the player's row.
    postScore(ann, 1000, 2);
    // 1000 passes Bob's 900, and region 1 loses its only row.
    EXPECT_EQ(rank(ann, "0"), "1");
    EXPECT_TRUE(leaders(get(leadersPath, {{"user_id", ann.id}, {"region", "1"}}).body).empty());

    // The refusals cover a region past either end of 0 to 5, a missing player and a score with a
    // fraction.
    EXPECT_EQ(get(leadersPath, {{"user_id", ann.id}, {"region", "6"}}).status, 400);
    EXPECT_EQ(get(leadersPath, {{"region", "0"}}).status, 400);
    EXPECT_EQ(get(rankPath, {{"user_id", ann.id}, {"region", "-1"}}).status, 400);
    EXPECT_EQ(post("/games/brevanta/leaderboard/save.php",
                   {{"user_id", ann.id}, {"score", "12.5"}, {"region", "1"}, {"token", ann.token}})
                  .status,
              400);
}

TEST_F(LeaderboardTest, ASaveUploadedByOnePlayerIsDownloadedByAnother) {
    Player ann = registerPlayer("Ann");
    Player bob = registerPlayer("Bob");
    // Every byte value, NUL and bytes that are not UTF-8 among them, and form metacharacters.
    std::string document = "{\"map\":[{\"col\":\"1\"}],\"settings\":[{\"name\":\"A&B=C%\"}]}";
    // 800 rounds of 256 bytes add 204,800 bytes. On the wire a round takes 644, since 62 letters
    // and digits stay single and the other 194 bytes become three each.
    for (int round = 0; round < 800; ++round) {
        for (int b = 0; b < 256; ++b) {
            document += static_cast<char>(b);
        }
    }
    Response up = post(savePath, {{"user_id", ann.id},
                                  {"data", document},
                                  {"airportname", "Ann's Field"},
                                  {"token", ann.token}});
    ASSERT_EQ(up.status, 200) << up.body;
    // The download names only the owner and carries no token, so any player can fetch it.
    Response down = get(loadPath, {{"userid", ann.id}});
    ASSERT_EQ(down.status, 200);
    EXPECT_EQ(down.body.size(), document.size());
    // Compared inside EXPECT_TRUE, so that a failure does not print two binary texts of 200 kB.
    EXPECT_TRUE(down.body == document) << "the download differs from the upload";

    // A later save replaces the earlier one.
    ASSERT_EQ(post(savePath, {{"user_id", ann.id},
                              {"data", "{\"map\":[]}"},
                              {"airportname", ""},
                              {"token", ann.token}})
                  .status,
              200);
    EXPECT_EQ(get(loadPath, {{"userid", ann.id}}).body, "{\"map\":[]}");

    // A valid id with nothing saved is 404; a malformed or missing id is 400.
    EXPECT_EQ(get(loadPath, {{"userid", bob.id}}).status, 404); // Bob never saved
    EXPECT_EQ(get(loadPath, {{"userid", "abc"}}).status, 400);
    EXPECT_EQ(get(loadPath, {}).status, 400);
    // Empty data is refused, while the empty airport name was accepted in the save before.
    EXPECT_EQ(post(savePath,
                   {{"user_id", ann.id}, {"data", ""}, {"airportname", ""}, {"token", ann.token}})
                  .status,
              400);
}

TEST_F(LeaderboardTest, SavesHaveASizeLimit) {
    Player ann = registerPlayer("Ann");
    // 4,194,304 bytes, the longest value accepted. The letter a is sent unescaped, so the value is
    // no longer on the wire.
    const size_t limit = 4 << 20;
    std::string atLimit(limit, 'a');
    EXPECT_EQ(
        post(savePath,
             {{"user_id", ann.id}, {"data", atLimit}, {"airportname", "x"}, {"token", ann.token}})
            .status,
        200);
    EXPECT_EQ(get(loadPath, {{"userid", ann.id}}).body.size(), limit);
    // One byte more gives 400 and not 413, because the whole body is still far below 16 MiB.
    EXPECT_EQ(post(savePath, {{"user_id", ann.id},
                              {"data", atLimit + "a"},
                              {"airportname", "x"},
                              {"token", ann.token}})
                  .status,
              400);
    // A body past 16 MiB is refused before it is read whole.
    Response huge = postBody(savePath, "data=" + std::string((16 << 20) + 1, 'a'));
    // The body has neither player nor token, yet the answer is 413: the size is judged before the
    // fields.
    EXPECT_EQ(huge.status, 413);
    // Neither refused upload replaced the stored save.
    EXPECT_EQ(get(loadPath, {{"userid", ann.id}}).body.size(), limit);
}

} // namespace
} // namespace servicetest
