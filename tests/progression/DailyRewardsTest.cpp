// Daily rewards over simulated visits: the clock is set to a day, the check runs as on loading
// a game, and the offered step is collected or the screen closed. The chain comes from a small
// catalogue; "dailies.json" lives in a scratch data directory.
#include "progression/DailyRewards.h"

#include "core/Time.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const catalogueText = R"({"dailyrewards":[
    {"rewardID":"5","quantity":"100"},
    {"rewardID":"16","quantity":"2"},
    {"rewardID":"13","quantity":"1"}
]})";

class DailyRewardsTest : public testing::Test {
protected:
    Json catalogue{catalogueText};
    fs::path root;
    std::vector<std::pair<int, float>> paid; // (resource id, quantity) per collect

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvalis-dailies-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Log::setSink([](const std::string&) {});
        ASSERT_TRUE(FileIO::setWritablePath(root.string()));
    }
    void TearDown() override {
        bb::Time::setClockForTests({});
        Log::setSink({});
        fs::remove_all(root);
    }

    static void setDay(int month, int day) {
        std::tm fields{};
        fields.tm_year = 2024 - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = 12;
        fields.tm_isdst = -1;
        const std::time_t at = std::mktime(&fields);
        bb::Time::setClockForTests([at] { return at; });
    }

    // One game load on that day: the step offered (-1 for none), collected when `take`.
    int visit(int month, int day, bool take = true) {
        setDay(month, day);
        std::unique_ptr<DailyRewards> offer = DailyRewards::checkOnGameLoad(catalogue);
        if (!offer) {
            return -1;
        }
        int step = offer->getCurrent();
        if (take) {
            EXPECT_TRUE(offer->collect([this](int id, float n) { paid.emplace_back(id, n); }));
            EXPECT_FALSE(offer->collect([this](int id, float n) { paid.emplace_back(id, n); }));
        }
        return step; // the screen closes: the object is destroyed and writes the file
    }
};

TEST_F(DailyRewardsTest, DayFollowsDayRule) {
    struct Case {
        int d, e;
        bool follows;
    };
    const std::vector<Case> cases = {
        {5, 4, true},
        {1, 0, true},
        {1, 28, true},
        {1, 31, true},
        {1, 27, false},
        {2, 1, true},
        {4, 4, false},
        {6, 4, false},
        {28, 27, true},
        {2, 31, false},
        {0, -1, true},
        {1, 2147483647, true},
        {-2147483648, 2147483647, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyRewards::followsDay(c.d, c.e), c.follows) << c.d << " after " << c.e;
    }
}

TEST_F(DailyRewardsTest, ConsecutiveVisitsWalkTheChainAndStartANewCycle) {
    EXPECT_EQ(visit(3, 3), -1); // first run, not the 1st: nothing, but the visit is recorded
    EXPECT_EQ(visit(3, 4), 0);
    EXPECT_EQ(visit(3, 5), 1);
    EXPECT_EQ(visit(3, 6), 2); // the last step
    EXPECT_EQ(paid, (std::vector<std::pair<int, float>>{{5, 100}, {16, 2}, {13, 1}}));
    EXPECT_EQ(visit(3, 7), 0); // every step collected: a new cycle

    DailyRewards state;
    state.load(catalogue);
    EXPECT_EQ(state.getChain()[0].when, 7);
    EXPECT_FALSE(state.getChain()[1].achieved);
}

TEST_F(DailyRewardsTest, MonthBoundary) {
    EXPECT_EQ(visit(1, 1), 0); // first run on the 1st: step 0
    EXPECT_EQ(visit(1, 27, false), -1);
    EXPECT_EQ(visit(2, 1), -1); // 27 -> 1 does not follow
    EXPECT_EQ(visit(2, 28, false), -1);
    EXPECT_EQ(visit(3, 1), -1); // 28 -> 1 follows, but step 0 was collected in this cycle

    fs::remove(root / "dailies.json");
    EXPECT_EQ(visit(3, 1), 0);
    EXPECT_EQ(visit(3, 2), 1);
    EXPECT_EQ(visit(3, 28, false), -1);
    FileIO::writeToFile("dailies.json",
                        R"({"dailyrewards":[{"when":"28","achieved":"1"},)"
                        R"({"when":"0","achieved":"0"},{"when":"0","achieved":"0"}],)"
                        R"("day":[{"lastday":"28"}]})");
    EXPECT_EQ(visit(4, 1), 1); // a streak goes on over the month's end
}

TEST_F(DailyRewardsTest, MissedAndClosedDays) {
    EXPECT_EQ(visit(5, 3, false), -1);
    EXPECT_EQ(visit(5, 4, false), 0); // closed without collecting: the step stays open
    EXPECT_EQ(visit(5, 5), 0);        // ... and is offered the next day
    EXPECT_EQ(visit(5, 7), -1);       // a day skipped: nothing on the day of return
    EXPECT_EQ(visit(5, 8), -1);       // step 0 was already collected in this cycle
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(DailyRewardsTest, AnOfferLeftUnansweredIsOfferedAgain) {
    EXPECT_EQ(visit(5, 3), -1);
    const std::string before = FileIO::readFromFile("dailies.json");
    setDay(5, 4);
    {
        std::unique_ptr<DailyRewards> offer = DailyRewards::checkOnGameLoad(catalogue);
        ASSERT_NE(offer, nullptr);
        offer->leaveUnanswered(); // the game ended with the screen open
    }
    EXPECT_EQ(FileIO::readFromFile("dailies.json"), before);
    EXPECT_EQ(visit(5, 4), 0); // the same day's next launch offers it again
    EXPECT_EQ(visit(5, 5), 1);
    EXPECT_EQ(paid.size(), 2u);
}

TEST_F(DailyRewardsTest, FileWithMoreStepsThanTheChain) {
    // Five steps on file, three in the chain; the third was collected yesterday.
    FileIO::writeToFile(
        "dailies.json",
        R"({"dailyrewards":[{"when":"8","achieved":"1"},{"when":"9","achieved":"1"},)"
        R"({"when":"10","achieved":"1"},{"when":"10","achieved":"0"},)"
        R"({"when":"10","achieved":"1"}],"day":[{"lastday":"10"}]})");
    setDay(6, 11);
    DailyRewards rewards;
    rewards.load(catalogue);
    EXPECT_EQ(rewards.getChain().size(), 3u);
    EXPECT_EQ(rewards.getCurrent(), 0); // wraps at the chain's end, never past it
    EXPECT_TRUE(rewards.getChain()[2].achieved);
    EXPECT_FALSE(rewards.isThereReward());
    EXPECT_EQ(visit(6, 11), 0); // the check starts a new cycle
    EXPECT_EQ(Json(FileIO::readFromFile("dailies.json")).getCount("dailyrewards"), 3);
}

TEST_F(DailyRewardsTest, DamagedFileOrCatalogue) {
    const std::vector<std::string> files = {
        "garbage",
        R"({"dailyrewards":[{"when":"99999999999","achieved":"7"}],"day":[{"lastday":"-5"}]})",
        R"({"dailyrewards":"x","day":[]})",
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        FileIO::writeToFile("dailies.json", text);
        setDay(7, 1);
        DailyRewards rewards;
        rewards.load(catalogue);
        EXPECT_EQ(rewards.getCurrent(), 0);
    }
    setDay(7, 1);
    fs::remove(root / "dailies.json");
    EXPECT_EQ(DailyRewards::checkOnGameLoad(Json("{}")), nullptr); // no chain: nothing offered
    EXPECT_EQ(Json(FileIO::readFromFile("dailies.json")).get("day", "lastday", 0), "1");
}

} // namespace
