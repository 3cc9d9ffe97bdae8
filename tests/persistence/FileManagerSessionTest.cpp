// The game session's saves: the four start modes and the files they read and write, the
// fall-back from a save that cannot be read (kept aside, never overwritten), the autosave clock,
// the events that save and the catch-up of the time away.
#include "core/EventTypes.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "persistence/CrowdedAirport.h"
#include "persistence/FileManagerFixture.h"
#include "sim/BuildingCommands.h"
#include "support/EventRecorder.h"

namespace {

using FileManagerSessionTest = SaveTest;

// A save of a crowded airport, as "game.data" would hold it.
std::string crowdedSave() {
    // initScenary is not called, so the mode has no file read here. The session ends with the
    // function and only the text leaves it, which keeps it from listening beside the session that
    // the test starts.
    GameSession game(START_CONTINUE, realCatalogue());
    CrowdedAirport crowd(game, realCatalogue());
    return game.saveDocument();
}

TEST_F(FileManagerSessionTest, ANewGameWritesTheSnapshotThatARestartReloads) {
    // With no "game.data" there is nothing to continue, so both modes must lead to the same new
    // game.
    for (AIRPORT_START_MODES mode : {START_CONTINUE, START_NEW_GAME}) {
        // The first round has left a snapshot; without this the second could pass on the old file.
        std::filesystem::remove(root / FileManager::LEVEL_FILE);
        // Made before the session so that it hears the events sent during the start.
        EventRecorder events;
        GameSession& game = start(mode);
        std::vector<Heard> heard = events.drain();
        EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                                [](const Heard& h) { return h.type == EVENT_NEW_GAME_LOADED; }),
                  1);
        EXPECT_EQ(report.origin, GameOrigin::NEW_GAME);
        // A missing save is an ordinary new game; only one that exists and cannot be read counts
        // as a fall-back.
        EXPECT_FALSE(report.fellBack);
        ASSERT_TRUE(exists(FileManager::LEVEL_FILE));
        EXPECT_FALSE(exists(FileManager::GAME_FILE));
        // Kept as text, because the session itself is gone once the restart below replaces it.
        const std::string level = game.saveDocument();
        EXPECT_EQ(withoutIdsAndTimes(readWholeFile(dataFile(FileManager::LEVEL_FILE))),
                  withoutIdsAndTimes(level));

        // A change that is in no file. If it showed up after the restart, the state would have
        // come from somewhere other than the snapshot.
        game.getAirport().setMoney(1); // played on...
        GameSession& restarted = start(START_RESTART_LEVEL);
        EXPECT_EQ(report.origin, GameOrigin::LEVEL_SNAPSHOT);
        EXPECT_TRUE(logged("restarting LEVEL"));
        EXPECT_EQ(withoutIdsAndTimes(restarted.saveDocument()), withoutIdsAndTimes(level));
    }
}

TEST_F(FileManagerSessionTest, ResumingWritesAMissingSnapshotFromTheResumedGame) {
    const std::string saved = crowdedSave();
    writeDataFile(FileManager::GAME_FILE, saved);
    GameSession& game = start(START_CONTINUE);
    EXPECT_EQ(report.origin, GameOrigin::SAVE);
    EXPECT_EQ(report.load.skipped, 0);
    ASSERT_TRUE(exists(FileManager::LEVEL_FILE));
    // The snapshot holds the resumed airport and not the starting level, so a later restart goes
    // back to this point.
    EXPECT_EQ(withoutIdsAndTimes(readWholeFile(dataFile(FileManager::LEVEL_FILE))),
              withoutIdsAndTimes(saved));
    EXPECT_EQ(withoutIdsAndTimes(game.saveDocument()), withoutIdsAndTimes(saved));
    EXPECT_TRUE(exists("dailies.json")) << "the daily-reward check ran";

    // A snapshot that exists is left as it is.
    writeDataFile(FileManager::LEVEL_FILE, "kept");
    // "kept" is no valid save, yet the start succeeds: with a good "game.data" the snapshot is
    // neither needed nor replaced.
    start(START_CONTINUE);
    EXPECT_EQ(readWholeFile(dataFile(FileManager::LEVEL_FILE)), "kept");
}

TEST_F(FileManagerSessionTest, AnUnreadableSaveIsKeptAsideAndTheGameFallsBack) {
    const std::string level = crowdedSave();
    // Half of a real save: it begins like a good one but its brackets never close.
    const std::string truncated = level.substr(0, level.size() / 2);
    struct Case {
        const char* name;
        std::string game;     // "game.data"
        std::string snapshot; // "gamelevel.data"; empty for none
        AIRPORT_START_MODES mode;
        GameOrigin origin;
    } cases[] = {
        {"garbage, snapshot there", "\x01garbage{", level, START_CONTINUE,
         GameOrigin::LEVEL_SNAPSHOT},
        {"truncated, no snapshot", truncated, "", START_CONTINUE, GameOrigin::NEW_GAME},
        {"empty, snapshot truncated", "", truncated, START_CONTINUE, GameOrigin::NEW_GAME},
        {"not a save", "{\"map\":[]}", "", START_CONTINUE, GameOrigin::NEW_GAME},
        {"snapshot unreadable on a restart", "", "]]", START_RESTART_LEVEL, GameOrigin::NEW_GAME},
        {"snapshot unreadable on a new game", "", "]]", START_NEW_GAME, GameOrigin::NEW_GAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old session goes before its files do, so it cannot write into the folder that is
        // being cleared for the next case.
        session.reset();
        for (const char* name : {FileManager::GAME_FILE, FileManager::LEVEL_FILE,
                                 "game.data.unreadable", "gamelevel.data.unreadable"}) {
            std::filesystem::remove(root / name);
        }
        // logged() searches all lines since the last clear, so a message from an earlier case
        // would count for this one.
        logLines.clear();
        // An empty c.game still creates the file. That is the case of a save that exists but holds
        // nothing, which has to be set aside and not treated as missing.
        if (c.mode == START_CONTINUE) {
            writeDataFile(FileManager::GAME_FILE, c.game);
        }
        // A snapshot that is there but did not become the origin must have been unreadable, as all
        // the cases that end in NEW_GAME have a broken one or none.
        const bool snapshotUnreadable =
            !c.snapshot.empty() && c.origin != GameOrigin::LEVEL_SNAPSHOT;
        if (!c.snapshot.empty()) {
            writeDataFile(FileManager::LEVEL_FILE, c.snapshot);
        }

        GameSession& game = start(c.mode);
        EXPECT_EQ(report.origin, c.origin);
        // Asking for a new game and getting one is no fall-back, even if a broken snapshot was
        // found on the way.
        EXPECT_EQ(report.fellBack, c.mode != START_NEW_GAME);
        EXPECT_TRUE(report.load.readable);
        EXPECT_TRUE(logged("could not be read"));
        if (c.mode == START_CONTINUE) {
            // Compared byte for byte: the copy is the player's file as it was, not a repaired or
            // rewritten one.
            EXPECT_EQ(readWholeFile(dataFile("game.data.unreadable")), c.game);
            EXPECT_FALSE(exists(FileManager::GAME_FILE)) << "nothing written before play";
        }
        if (snapshotUnreadable) {
            EXPECT_EQ(readWholeFile(dataFile("gamelevel.data.unreadable")), c.snapshot);
        }
        if (c.origin == GameOrigin::NEW_GAME) {
            // The message belongs to the fall-back, so it must be absent when the player chose a
            // new game.
            EXPECT_EQ(logged("a new game starts"), c.mode != START_NEW_GAME);
            EXPECT_TRUE(
                FileManager::isReadable(Json(readWholeFile(dataFile(FileManager::LEVEL_FILE)))));
        } else {
            // The snapshot that rescued the game is itself left untouched.
            EXPECT_EQ(readWholeFile(dataFile(FileManager::LEVEL_FILE)), c.snapshot);
        }

        // Once the player plays on, a good save takes the file's place; the copy stays.
        game.writeSave(FileManager::GAME_FILE);
        EXPECT_TRUE(FileManager::isReadable(Json(readWholeFile(dataFile(FileManager::GAME_FILE)))));
        // The good save written just above must not clear away the copy that was set aside.
        if (c.mode == START_CONTINUE) {
            EXPECT_TRUE(exists("game.data.unreadable"));
        }
    }
}

TEST_F(FileManagerSessionTest, AnotherPlayersAirportIsShownAndNothingIsWritten) {
    GameSession& game = start(START_VIEW_AIRPORT, crowdedSave());
    EXPECT_EQ(report.origin, GameOrigin::VIEWED);
    // Both events write "game.data" in an own game, as
    // PlaySavesEveryTwoMinutesAndOnTheEventsThatSave shows; here they must write nothing.
    bb::EventDispatcher::getInstance()->notify(EVENT_LEVEL_UP);
    bb::EventDispatcher::getInstance()->notify(EVENT_UPGRADE_FINISHED);
    // 200 steps of 1 s go well past the two minutes of the autosave.
    for (int i = 0; i < 200; ++i) {
        game.update(1);
        deliver();
    }
    game.onEnterBackground();
    // The clock is frozen for the tests, so time away is made by moving the last save back, here
    // by ten minutes.
    game.lastSaveTime -= 600;
    game.onEnterForeground();
    // Even a direct call is refused, so the rule sits in writeSave and not just in the events and
    // timers that lead to it.
    EXPECT_FALSE(game.writeSave(FileManager::GAME_FILE));
    EXPECT_FALSE(exists(FileManager::GAME_FILE));
    EXPECT_FALSE(exists(FileManager::LEVEL_FILE));

    // This replaces the session, so the checks below go through session and no longer through
    // game.
    start(START_VIEW_AIRPORT, "not an airport");
    EXPECT_EQ(report.origin, GameOrigin::NONE);
    EXPECT_TRUE(logged("the airport to view could not be read"));
    EXPECT_EQ(session->getAirport().objects.size(), 9u); // the airlines only
}

TEST_F(FileManagerSessionTest, PlaySavesEveryTwoMinutesAndOnTheEventsThatSave) {
    GameSession& game = start(START_NEW_GAME);
    ASSERT_FALSE(exists(FileManager::GAME_FILE));
    // Paused play counts toward a save but does not save; the next frame of play saves, also
    // while the map is edited (the save holds the airport as it was before the edit).
    for (int i = 0; i < 130; ++i) {
        // 130 s paused, more than the 120 s between saves: the save is due but has to wait for a
        // frame of play.
        game.update(1, true);
    }
    EXPECT_FALSE(exists(FileManager::GAME_FILE));
    game.getAirport().setState(AIRPORT_STATE_ROAD);
    game.update(1);
    ASSERT_TRUE(exists(FileManager::GAME_FILE));
    // The save starts the two minutes over, and the surplus of the paused time is not carried
    // along.
    EXPECT_EQ(game.autosaveClock, 0);
    game.getAirport().setState(AIRPORT_STATE_PLAY);

    struct Case {
        int event;
        bool snapshot; // "gamelevel.data" is written too
    } cases[] = {
        {EVENT_UPGRADE_FINISHED, false}, {EVENT_LEVEL_UP, true}, {EVENT_VISIT_AIRPORT, false}};
    // Both files are removed for each event, so what exists afterwards was written by that event
    // alone.
    for (const Case& c : cases) {
        std::filesystem::remove(root / FileManager::GAME_FILE);
        std::filesystem::remove(root / FileManager::LEVEL_FILE);
        Building* building = nullptr;
        for (GameObject* object : game.getAirport().objects) {
            // Keeps the first building found; later ones do not replace it. It goes along with the
            // event as the object concerned.
            building = building != nullptr ? building : dynamic_cast<Building*>(object);
        }
        bb::EventDispatcher::getInstance()->notify(c.event, building);
        // The saves are looked for only after the queue has been worked off.
        deliver();
        EXPECT_TRUE(exists(FileManager::GAME_FILE)) << c.event;
        EXPECT_EQ(exists(FileManager::LEVEL_FILE), c.snapshot) << c.event;
    }

    // Back from the background: the time since the last save is caught up, then saved.
    std::filesystem::remove(root / FileManager::GAME_FILE);
    game.lastSaveTime -= 600;
    game.onEnterForeground();
    EXPECT_TRUE(exists(FileManager::GAME_FILE));
}

TEST_F(FileManagerSessionTest, OnlyTimeAwayFromTheOwnAirportIsCaughtUp) {
    // The upgrade serves as the measure of caught-up time: with 30 s to go, 600 s away must finish
    // it and 0 s must leave it as it was.
    const struct {
        const char* name;
        AIRPORT_START_MODES mode;
        long long away; // s between the last save and the return
        bool finished;  // the upgrade, 30 s from done, finished during the catch-up
    } cases[] = {
        {"ten minutes away", START_NEW_GAME, 600, true},
        // The last save lies 1000 s in the future: the time away counts as 0, not as -1000.
        {"a clock that went back", START_NEW_GAME, -1000, false},
        // Another player's airport: time stands still and nothing is written.
        {"a viewed airport", START_VIEW_AIRPORT, 600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(root / FileManager::GAME_FILE);
        // Only the viewed airport comes from a text; a new game needs none.
        GameSession& game =
            c.mode == START_VIEW_AIRPORT ? start(c.mode, crowdedSave()) : start(c.mode);
        Airport& airport = game.getAirport();
        // Enough money that no upgrade fails on its price.
        airport.setMoney(1e6f);
        BuildingCommands commands(airport);
        Building* upgraded = nullptr;
        for (GameObject* object : airport.objects) {
            auto* building = dynamic_cast<Building*>(object);
            // The order of the tests matters, because upgradeBuilding really starts an upgrade.
            // The first test stops the search after one success, and the quote is asked for before
            // anything is changed.
            if (upgraded == nullptr && building != nullptr && !building->upgrading &&
                commands.getUpgradeQuote(*building) &&
                commands.upgradeBuilding(*building).isDone()) {
                upgraded = building;
            }
        }
        ASSERT_NE(upgraded, nullptr);
        // Set after the start of the upgrade to replace its real duration with a known one.
        upgraded->upgradeTime = 30;
        // With away = -1000 this moves the last save 1000 s ahead of the frozen clock.
        game.lastSaveTime -= c.away;
        game.onEnterForeground();
        EXPECT_EQ(upgraded->upgrading, !c.finished);
        if (!c.finished) {
            // Not only unfinished but unchanged: a negative time away must not lengthen the
            // upgrade.
            EXPECT_FLOAT_EQ(upgraded->upgradeTime, 30);
        }
        // The return to an own airport saves even when no time was caught up, as after the clock
        // went back.
        EXPECT_EQ(exists(FileManager::GAME_FILE), c.mode != START_VIEW_AIRPORT);
    }
}

} // namespace
