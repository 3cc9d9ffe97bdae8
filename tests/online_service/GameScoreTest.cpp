// The game session's save with the score, against a real orvalis-service on a loopback port: the
// very session the window game and orvalis-sim play. Every save posts the airport's worth as the
// player's score (the service's leaderboard shows it, the settings keep it); one autosave in five
// asks the world rank, whose change reaches the scene's alert hook.
#include "content/Config.h"
#include "core/CTools.h"
#include "core/EventDispatcher.h"
#include "model/Airport.h"
#include "online/Accounts.h"
#include "online/CurlTransport.h"
#include "online/Leaderboard.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "service/Harness.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"
#include "sim/HeadlessGame.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readCatalogue() {
    std::ifstream in(std::string(ORVALIS_SOURCE_DIR) + "/assets/res_core/brevanta_config.json");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GameScoreTest : public testing::Test {
protected:
    fs::path root;
    servicetest::ServiceProcess service;

    void SetUp() override {
        root = servicetest::makeTempDir("orvalis-game-score-");
        ASSERT_FALSE(root.empty());
        std::string error;
        ASSERT_TRUE(service.start({"--threads", "8", "--data-dir", (root / "service").string()},
                                  (root / "service.log").string(), error))
            << error;
        ASSERT_TRUE(FileIO::setWritablePath((root / "game").string()));
        FileIO::setSearchPaths({std::string(ORVALIS_SOURCE_DIR) + "/assets"});
        Log::setSink([](const std::string&) {});
        Network::setTransport(std::make_unique<CurlTransport>());
        Network::setServiceUrl("http://127.0.0.1:" + std::to_string(service.port()) + "/");
        Settings::getInstance() = Settings();
        bb::EventDispatcher::getInstance()->cleanUpEvents();
        srand48(20);
    }
    void TearDown() override {
        Network::setTransport(nullptr);
        Network::setServiceUrl("");
        Settings::getInstance() = Settings();
        Log::setSink({});
        EXPECT_EQ(service.stop(), 0);
        fs::remove_all(root);
    }

    static void settle() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Network::getTransport().pendingCount() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a reply never came";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Network::deliverReplies();
        }
    }

    // A new e-mail account in the region; the settings' player afterwards.
    static Player registerPlayer(const std::string& name, int region) {
        Settings::getInstance() = Settings();
        Settings::getInstance().player.region = region;
        bool registered = false;
        EXPECT_TRUE(Accounts::registerWithEmail(
            name + "@example.org", "pw-" + name, name,
            [&](AccountResult r) { registered = r.outcome == AccountOutcome::REGISTERED; }));
        settle();
        EXPECT_TRUE(registered) << name;
        return Settings::getInstance().player;
    }

    // The world leaderboard as "user:score:region".
    static std::vector<std::string> leaders() {
        std::vector<std::string> out;
        Leaderboard::getLeaders(REGION_WORLD, [&](std::vector<Player> list) {
            for (const Player& p : list) {
                out.push_back(p.user + ":" + std::to_string(p.score) + ":" +
                              std::to_string(p.region));
            }
        });
        settle();
        return out;
    }

    // Plays until the session's next autosave, running replies as the frame loop does.
    static void playToAutosave(GameSession& session) {
        const int before = session.lastSaveTime;
        session.lastSaveTime = before - 1; // tells this save from an earlier one this second
        const int marker = session.lastSaveTime;
        for (int frame = 0; frame < 100000 && session.lastSaveTime == marker; ++frame) {
            session.frame(0.5f);
        }
        settle();
    }
};

TEST_F(GameScoreTest, EverySavePostsTheWorthAndOneAutosaveInFiveAsksTheRank) {
    const Json catalogue(readCatalogue());
    Player rival = registerPlayer("Rival", REGION_AMERICA);
    Player ada = registerPlayer("Ada", REGION_EUROPE);

    GameSession session(START_NEW_GAME, catalogue);
    session.settings = &Settings::getInstance();
    std::vector<std::pair<std::string, int>> alerts;
    session.rankAlert = [&](const std::string& key, int rank) { alerts.emplace_back(key, rank); };
    ASSERT_EQ(session.initScenary().origin, GameOrigin::NEW_GAME);
    const int worth = session.getWorth();
    ASSERT_GT(worth, 0);

    // An event save posts the score, keeps it in the settings and writes the game.
    session.saveGame();
    settle();
    EXPECT_EQ(leaders(), (std::vector<std::string>{"Ada:" + std::to_string(worth) + ":1"}));
    EXPECT_EQ(Settings::getInstance().player.score, worth);
    Settings reread;
    reread.load();
    EXPECT_EQ(reread.player.score, worth);
    EXPECT_TRUE(FileIO::fileExist(FileManager::GAME_FILE));

    // Autosaves post it each time; one in five asks the rank: the first answer is stored
    // without an alert.
    int autosaves = 0;
    while (session.getAirport().currentRank == 0 && autosaves < 60) {
        playToAutosave(session);
        ++autosaves;
    }
    EXPECT_EQ(session.getAirport().currentRank, 1);
    EXPECT_TRUE(alerts.empty());
    EXPECT_GE(autosaves, 1);

    // The rival outscores Ada: the next rank asked is 2, and the scene hears "rankDown".
    Settings::getInstance().player = rival;
    bool posted = false;
    Leaderboard::postScore(worth * 100, REGION_AMERICA, [&](bool ok) { posted = ok; });
    settle();
    ASSERT_TRUE(posted);
    Settings::getInstance().player = ada;
    for (int more = 0; alerts.empty() && more < 60; ++more) {
        playToAutosave(session);
    }
    EXPECT_EQ(alerts, (std::vector<std::pair<std::string, int>>{{"rankDown", 2}}));
    EXPECT_EQ(session.getAirport().currentRank, 2);
    const std::vector<std::string> board = leaders();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[1].rfind("Ada:", 0), 0u) << board[1];
}

TEST_F(GameScoreTest, TheHeadlessGamePostsItsScoreAtTheAutosave) {
    registerPlayer("Sim", REGION_ASIA);
    HeadlessGame game(HeadlessGame::Start::NEW, false);
    const int worth = game.getSession().getWorth();
    game.run(GameSession::AUTOSAVE_PERIOD + 5, 1.0 / 60);
    settle();
    EXPECT_EQ(leaders(), (std::vector<std::string>{"Sim:" + std::to_string(worth) + ":4"}));
}

#ifdef ORVALIS_PROGRAM
TEST_F(GameScoreTest, TheWindowGamePostsItsScoreAtTheAutosave) {
    registerPlayer("Win", REGION_AFRICA); // settings.json of the game's data directory
    const std::string command =
        "ORVALIS_SERVICE_URL='" + Network::getServiceUrl() + "' '" + ORVALIS_PROGRAM +
        "' --headless --start continue --fixed-dt 1 --frames 400 --data-dir '" +
        (root / "game").string() + "' > '" + (root / "window.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::string> board = leaders();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].rfind("Win:", 0), 0u) << board[0];
    EXPECT_NE(board[0], "Win:0:5");
    EXPECT_EQ(board[0].substr(board[0].size() - 2), ":5");
}
#endif

TEST_F(GameScoreTest, TheViewingModeNeitherPostsNorSaves) {
    const Json catalogue(readCatalogue());
    registerPlayer("Ada", REGION_EUROPE);
    GameSession session(START_VIEW_AIRPORT, catalogue);
    session.settings = &Settings::getInstance();
    session.initScenary(FileIO::readStringFromInternalFile(FileManager::NEW_GAME_ASSET));
    session.saveGame();
    settle();
    EXPECT_TRUE(leaders().empty());
    EXPECT_EQ(Settings::getInstance().player.score, 0);
    EXPECT_FALSE(FileIO::fileExist(FileManager::GAME_FILE));
}

} // namespace
