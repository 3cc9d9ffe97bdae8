// Analytics over its local log: the events it reports (game start, purchase, the level-up's
// delays and crashes counted from the level snapshot or from 0 without one), one JSON line each
// in "analytics.log" of the data directory, and the rotation that keeps the log under its limit.
#include "platform/Analytics.h"

#include "core/EventTypes.h"
#include "model/Airport.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that does not exist gives an empty list, not an error. The cases that expect no lines
// rely on this, since they delete the log first.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The airport, the log and the analytics are built before SetUp runs. The tests therefore depend
// on the analytics seeing later changes to the airport, such as level 7 set in SetUp.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvalis-analytics-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_TRUE(FileIO::setWritablePath(dir));
        airport.level = 7;
        airport.stats.delays = 10;
        airport.stats.crashes = 4;
    }
    void TearDown() override { fs::remove_all(dir); }

    bb::Event event(int type, const std::string& text = "", int value = 0) {
        bb::Event e;
        e.type = type;
        e.text = text;
        e.value = value;
        return e;
    }
    std::vector<std::string> logged() { return linesOf(dir + "/analytics.log"); }

    std::string dir;
    Airport airport;
    // Constructed before SetUp sets the writable path, yet its lines are expected in dir, so the
    // folder must be looked up later than in the constructor.
    AnalyticsLog log;
    // Built from the two members above and so has to stay below them: members are initialised in
    // the order of their declaration.
    Analytics analytics{airport, log};
};

} // namespace

// Each row pairs an event with the exact lines it must add. An empty list means that the event is
// not reported at all.
TEST_F(AnalyticsTest, ReportedEventsAreOneJsonLineEach) {
    const struct {
        bb::Event event;
        std::vector<std::string> lines;
    } cases[] = {
        {event(EVENT_GAME_STARTED),
         {R"({"category":"gameEvent","action":"gamestarted","label":"level","value":7})"}},
        {event(EVENT_ITEM_BOUGHT, "Coffee \"Bar\"", 250),
         {R"({"category":"itembaught","action":"7","label":"Coffee \"Bar\"","value":250})"}},
        // No level snapshot: the whole counts.
        {event(EVENT_LEVEL_UP),
         {R"({"category":"levelUpEvent","action":"7","label":"delays","value":10})",
          R"({"category":"levelUpEvent","action":"7","label":"crashes","value":4})"}},
        {event(EVENT_MONEY_CHANGED), {}},
        {event(EVENT_PLANE_CRASHED), {}},
    };
    for (const auto& c : cases) {
        // Lines are appended, so the log is removed first and logged() holds the lines of this
        // event alone.
        fs::remove(dir + "/analytics.log");
        analytics.onEvent(c.event);
        EXPECT_EQ(logged(), c.lines) << c.event.type;
    }
}

TEST_F(AnalyticsTest, ALevelUpCountsFromTheLevelSnapshot) {
    // The temporary stream closes at the end of the statement, so the snapshot is complete on disk
    // before the event is sent. The expected values are differences: 10 - 3 = 7 delays and 4 - 1 =
    // 3 crashes. The action is the airport's level 7, not the snapshot's 6.
    std::ofstream(dir + "/" + FileManager::LEVEL_FILE)
        << R"({"settings": [{"delays": "3", "crashes": "1", "level": "6"}]})";
    analytics.onEvent(event(EVENT_LEVEL_UP));
    EXPECT_EQ(logged(),
              (std::vector<std::string>{
                  R"({"category":"levelUpEvent","action":"7","label":"delays","value":7})",
                  R"({"category":"levelUpEvent","action":"7","label":"crashes","value":3})"}));

    // A damaged snapshot counts what it can read and never overflows.
    fs::remove(dir + "/analytics.log");
    // 10 minus -2147483648 would be 2147483658, more than an int holds, so the result stops at
    // 2147483647. The "x" reads as 0, which leaves the whole 4 crashes.
    std::ofstream(dir + "/" + FileManager::LEVEL_FILE)
        << R"({"settings": [{"delays": "-2147483648", "crashes": "x"}]})";
    analytics.onEvent(event(EVENT_LEVEL_UP));
    EXPECT_EQ(logged(),
              (std::vector<std::string>{
                  R"({"category":"levelUpEvent","action":"7","label":"delays","value":2147483647})",
                  R"({"category":"levelUpEvent","action":"7","label":"crashes","value":4})"}));
}

TEST_F(AnalyticsTest, TheLogRotatesBeforeItPassesItsLimitKeepingOneOldGeneration) {
    AnalyticsLog small(dir, 200);
    const std::string line = R"({"category":"c","action":"a","label":"l","value":1})";
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(small.logEvent("c", "a", "l", 1));
        // Measured after every write, because a check at the end alone would miss a log that
        // passed the limit for a moment: a fourth line would make 208 bytes.
        EXPECT_LE(fs::file_size(small.path()), 200u);
    }
    // 52 bytes a line with its newline: three fit in 200, so after 20 lines the log holds the last
    // two and the old generation the three before them.
    EXPECT_EQ(linesOf(small.path()).size(), 2u);
    EXPECT_EQ(linesOf(small.oldPath()), std::vector<std::string>(3, line));
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        files.push_back(e.path().filename().string());
    }
    // A directory iterator gives its entries in no fixed order, so they are sorted before the
    // comparison. The full list also shows that no third file is left behind.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"analytics.log", "analytics.log.1"}));
}

TEST_F(AnalyticsTest, AnUnwritableLogDropsTheEventAndSaysSo) {
    // The parent folder does not exist, so the log cannot be opened. The failure must come back as
    // false and not as an exception.
    AnalyticsLog nowhere(dir + "/missing/folder");
    EXPECT_FALSE(nowhere.logEvent("c", "a", "l", 1));
}

TEST_F(AnalyticsTest, InTheSessionALevelUpIsCountedBeforeTheNewSnapshotReplacesTheOld) {
    std::ifstream in(ORVALIS_SOURCE_DIR "/assets/res_core/brevanta_config.json");
    // The empty braces stand for a default iterator, which marks the end of the stream, so the
    // whole file is read.
    const Json catalogue(std::string(std::istreambuf_iterator<char>(in), {}));
    FileIO::setSearchPaths({ORVALIS_SOURCE_DIR "/assets"});
    GameSession session(START_NEW_GAME, catalogue);
    session.initScenary(); // writes the level snapshot of the starting level
    ASSERT_TRUE(fs::exists(dir + "/" + FileManager::LEVEL_FILE));
    AnalyticsLog sessionLog;
    Analytics heard(session.getAirport(), sessionLog);
    // The session reaches the analytics through this pointer.
    session.analytics = &heard;
    Airport& played = session.getAirport();
    const int delaysAtStart = played.stats.delays;
    // Delays and crashes grow by different amounts, so a mix-up of the two would show.
    played.stats.delays += 5;
    played.stats.crashes += 2;
    fs::remove(dir + "/analytics.log");
    // The order inside the session matters here: if it wrote the new snapshot before reporting,
    // both counts would be 0 instead of 5 and 2.
    session.onEvent(event(EVENT_LEVEL_UP));
    // Taken after the first level-up and used for the second as well, so the event itself must not
    // change the level.
    const std::string level = std::to_string(played.level);
    EXPECT_EQ(logged(),
              (std::vector<std::string>{R"({"category":"levelUpEvent","action":")" + level +
                                            R"(","label":"delays","value":5})",
                                        R"({"category":"levelUpEvent","action":")" + level +
                                            R"(","label":"crashes","value":2})"}));
    // The snapshot now holds the new level's start: a second level-up counts from there.
    fs::remove(dir + "/analytics.log");
    session.onEvent(event(EVENT_LEVEL_UP));
    EXPECT_EQ(logged()[0], R"({"category":"levelUpEvent","action":")" + level +
                               R"(","label":"delays","value":0})");
    // Only the snapshot moves on. The running total in the airport is not reset by a level-up.
    EXPECT_EQ(played.stats.delays, delaysAtStart + 5);
}
