// A save killed at any instant leaves the old or the new "game.data", never a broken one: a child
// process saves a crowded airport over and over, two versions in turn, and is killed (SIGKILL)
// after a random delay, many times; each time the file must be one of the two versions whole.
#include "model/Airport.h"
#include "persistence/CrowdedAirport.h"
#include "persistence/FileManagerFixture.h"

#include <csignal>
#include <random>
#include <sys/wait.h>

namespace {

using FileManagerKillTest = SaveTest;

TEST_F(FileManagerKillTest, AKilledSaveLeavesTheOldOrTheNewSave) {
    GameSession game(START_CONTINUE, realCatalogue());
    CrowdedAirport crowd(game, realCatalogue(), 120, 150);
    ASSERT_TRUE(crowd.complete);
    std::string versions[2];
    for (int v = 0; v < 2; ++v) {
        game.getAirport().name = v == 0 ? "First" : "Second";
        versions[v] = withoutIdsAndTimes(game.saveDocument());
    }
    ASSERT_TRUE(game.writeSave(FileManager::GAME_FILE));

    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> delay(0, 40000); // µs
    int sawFirst = 0, sawSecond = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20); // never outlives a broken parent
            Log::setSink([](const std::string&) {});
            for (int i = 0;; ++i) {
                game.getAirport().name = i % 2 == 0 ? "Second" : "First";
                game.writeSave(FileManager::GAME_FILE);
            }
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string saved = withoutIdsAndTimes(FileIO::readFromFile(FileManager::GAME_FILE));
        ASSERT_TRUE(saved == versions[0] || saved == versions[1]) << "round " << round;
        sawFirst += saved == versions[0] ? 1 : 0;
        sawSecond += saved == versions[1] ? 1 : 0;
        // And it loads.
        GameSession check(START_VIEW_AIRPORT, realCatalogue());
        EXPECT_EQ(check.loadDocument(FileIO::readFromFile(FileManager::GAME_FILE)).skipped, 0);
    }
    // The children were killed both before and after finishing saves.
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
}

} // namespace
