// Going to the background and coming back: which reminder the work left calls for, what the
// lifecycle does with the airport and the reminder on either side, and the local reminders'
// file, delivery and cancelling on a clock the test moves.
#include "core/Time.h"
#include "engine/Director.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "platform/AppLifecycle.h"
#include "platform/LocalNotifications.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// Stands in for the airport on the lifecycle's side: the test sets the two times left, and the
// counters show how often the lifecycle asked for a save or a catch-up.
struct FakeAirport : BackgroundAirport {
    float building = 0, crashes = 0;
    int saves = 0, catchUps = 0;
    void saveGame() override { ++saves; }
    float getMAxTimeLeftToFinishUpradinBuilding() const override { return building; }
    float getMaxTimeLeftToCleanPlanesOnQuee() const override { return crashes; }
    void catchUpAndSave() override { ++catchUps; }
};

// The reminders, the Director and the clock are shared by the whole program, so SetUp and TearDown
// bring them back to a known state around each test.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvalis-lifecycle-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
        ASSERT_TRUE(FileIO::setWritablePath(dataDir));
        // The lambda reads now at each call, so a test moves time by changing that field. It
        // captures this and must be removed in TearDown before the fixture is gone.
        bb::Time::setClockForTests([this] { return static_cast<std::time_t>(now); });
        // Comes after the writable path is set, so that whatever cancelling writes goes to the
        // scratch folder.
        LocalNotifications::getInstance().cancelPending();
    }
    void TearDown() override {
        LocalNotifications::getInstance().cancelPending();
        // A test that stops while the app is in the background would otherwise leave the Director
        // paused for the next one.
        eng::Director::getInstance().resume();
        bb::Time::setClockForTests(nullptr);
        std::filesystem::remove_all(dataDir);
    }
    std::string file() const { return FileIO::readFromFile(LocalNotifications::FILE_NAME); }

    std::string dataDir;
    long long now = 1'700'000'000;
};

} // namespace

// The rows fix the borders of the choice. Exactly 5 seconds is not enough, while 5.5 is and gives
// a delay of 5, because the fraction is cut off. On a tie, such as 6 and 6, the planes win.
TEST_F(LifecycleTest, TheLongerWorkAboveFiveSecondsChoosesTheReminder) {
    const struct {
        float building, crashes;
        int delay; // 0: none
        const char* key;
    } cases[] = {
        {30, 12, 30, "ntfctn_buildingdone"},
        {4, 3, 0, ""},
        {5, 5, 0, ""},
        {5.5f, 0, 5, "ntfctn_buildingdone"},
        {3, 12, 12, "ntfctn_planesdone"},
        {6, 6, 6, "ntfctn_planesdone"},
        {30.9f, 0, 30, "ntfctn_buildingdone"},
        {0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        const auto choice = AppLifecycle::chooseReminder(c.building, c.crashes);
        // Has to stop the test on a mismatch, while the block below still guards the access for
        // rows that expect no reminder.
        ASSERT_EQ(choice.has_value(), c.delay > 0) << c.building << " " << c.crashes;
        if (choice) {
            EXPECT_EQ(choice->delaySeconds, c.delay) << c.building << " " << c.crashes;
            EXPECT_EQ(choice->textKey, c.key) << c.building << " " << c.crashes;
        }
    }
}

TEST_F(LifecycleTest, BackgroundSavesAndSchedulesOneReminderAndTheReturnCatchesUp) {
    FakeAirport airport;
    airport.building = 30;
    airport.crashes = 12;
    AppLifecycle lifecycle([&]() -> BackgroundAirport* { return &airport; }, nullptr);
    lifecycle.applicationDidEnterBackground();
    // The save count of 1 below depends on this call being ignored.
    lifecycle.applicationDidEnterBackground(); // a second notice changes nothing
    EXPECT_TRUE(lifecycle.isInBackground());
    EXPECT_TRUE(eng::Director::getInstance().isPaused());
    EXPECT_EQ(airport.saves, 1);
    const auto& reminder = LocalNotifications::getInstance().getReminder();
    ASSERT_TRUE(reminder.has_value());
    // The file stores an absolute time, the clock's present second plus the delay. The 30 seconds
    // of building outlast the 12 of the crashes and so set the delay.
    const long long due = bb::Time::getCurrentTimeInSec() + 30;
    EXPECT_EQ(reminder->due, due);
    // The file must match the reminder in memory as soon as it is scheduled.
    EXPECT_EQ(file(), LocalNotifications::fileText(reminder));
    EXPECT_NE(file().find("\"due\":\"" + std::to_string(due) + "\""), std::string::npos) << file();

    // Back before it was due: the reminder is cancelled, the airport catches up.
    now += 10;
    // As with the background, the second call must do nothing, so the airport catches up once.
    lifecycle.applicationWillEnterForeground();
    lifecycle.applicationWillEnterForeground();
    EXPECT_FALSE(eng::Director::getInstance().isPaused());
    EXPECT_EQ(airport.catchUps, 1);
    EXPECT_FALSE(LocalNotifications::getInstance().getReminder().has_value());
    EXPECT_EQ(file(), LocalNotifications::fileText(std::nullopt));
}

TEST_F(LifecycleTest, ShortWorkOrNoAirportSchedulesNothing) {
    FakeAirport airport;
    airport.building = 4;
    airport.crashes = 3;
    AppLifecycle lifecycle([&]() -> BackgroundAirport* { return &airport; }, nullptr);
    lifecycle.applicationDidEnterBackground();
    // The save does not depend on a reminder: with 4 and 3 seconds left none is scheduled, but the
    // game is still saved.
    EXPECT_EQ(airport.saves, 1);
    EXPECT_FALSE(LocalNotifications::getInstance().getReminder().has_value());
    lifecycle.applicationWillEnterForeground();

    // The function may return null when there is no airport. Saving and reminders are then
    // skipped, but pausing and resuming must still work.
    AppLifecycle splash([]() -> BackgroundAirport* { return nullptr; }, nullptr);
    splash.applicationDidEnterBackground();
    EXPECT_TRUE(eng::Director::getInstance().isPaused());
    splash.applicationWillEnterForeground();
    EXPECT_FALSE(eng::Director::getInstance().isPaused());
    EXPECT_FALSE(LocalNotifications::getInstance().getReminder().has_value());
}

TEST_F(LifecycleTest, AReminderIsDeliveredOnceWhenDueAndKeptAfterTheReturn) {
    LocalNotifications& notifications = LocalNotifications::getInstance();
    notifications.schedule(30, "Done \"soon\"");
    now += 29;
    // One second early is not due, while exactly 30 seconds is, so the border belongs to the due
    // side.
    EXPECT_FALSE(notifications.deliverDue());
    now += 1;
    EXPECT_TRUE(notifications.deliverDue());
    // The reminder is still there but marked as delivered, which keeps it from being shown twice.
    EXPECT_FALSE(notifications.deliverDue());
    EXPECT_NE(file().find("\"delivered\":\"1\""), std::string::npos) << file();
    // The text keeps its quotes through the file's escaping.
    Json read(file());
    EXPECT_EQ(read.get("notifications", "text", 0), "Done \"soon\"");
    // Cancelling removes a reminder that is still waiting. One already delivered stays, with its
    // mark.
    notifications.cancelPending();
    ASSERT_TRUE(notifications.getReminder().has_value());
    EXPECT_TRUE(notifications.getReminder()->delivered);
}
