// The HUD's social marker in the window game, played headless against a real orvalis-service on
// a loopback port: a gift waiting for the player lights it, so does a friend request when no
// gift waits, and with neither it stays dark. Judged by the script's dump.
#include "core/EventDispatcher.h"
#include "online/Accounts.h"
#include "online/CurlTransport.h"
#include "online/Friends.h"
#include "online/Gifts.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "service/Harness.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef ORVALIS_PROGRAM

namespace {

namespace fs = std::filesystem;

class HudSocialTest : public testing::Test {
protected:
    fs::path root;
    servicetest::ServiceProcess service;

    void SetUp() override {
        root = servicetest::makeTempDir("orvalis-hud-social-");
        ASSERT_FALSE(root.empty());
        std::string error;
        ASSERT_TRUE(service.start({"--threads", "8", "--data-dir", (root / "service").string()},
                                  (root / "service.log").string(), error))
            << error;
        Log::setSink([](const std::string&) {});
        Network::setTransport(std::make_unique<CurlTransport>());
        Network::setServiceUrl("http://127.0.0.1:" + std::to_string(service.port()) + "/");
        Settings::getInstance() = Settings();
        bb::EventDispatcher::getInstance()->cleanUpEvents();
    }
    void TearDown() override {
        Network::setTransport(nullptr);
        Network::setServiceUrl("");
        Settings::getInstance() = Settings();
        Log::setSink({});
        EXPECT_EQ(service.stop(), 0);
        if (!HasFailure())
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

    // A new e-mail account, written as the settings of the data directory in use.
    static Player registerPlayer(const std::string& name) {
        Settings::getInstance() = Settings();
        bool registered = false;
        EXPECT_TRUE(Accounts::registerWithEmail(
            name + "@example.org", "pw-" + name, name,
            [&](AccountResult r) { registered = r.outcome == AccountOutcome::REGISTERED; }));
        settle();
        EXPECT_TRUE(registered) << name;
        return Settings::getInstance().player;
    }

    static bool done(const std::function<void(std::function<void(bool)>)>& start) {
        bool ok = false;
        start([&](bool result) { ok = result; });
        settle();
        return ok;
    }

    // Plays a new game in the data directory for a few seconds of frames; the dump's text.
    std::string playAndDump(const fs::path& dataDir) {
        const fs::path script = dataDir / "session.txt";
        const fs::path dump = dataDir / "dump.json";
        std::ofstream(script) << "wait 600\ndump " << dump.string() << "\nquit\n";
        const std::string command =
            "ORVALIS_SERVICE_URL='" + Network::getServiceUrl() + "' '" + ORVALIS_PROGRAM +
            "' --headless --seed 1 --fixed-dt 0.0166667 --start new --data-dir '" +
            dataDir.string() + "' --script '" + script.string() + "' > '" +
            (dataDir / "window.log").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(dump);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

} // namespace

TEST_F(HudSocialTest, AGiftOrElseAFriendRequestLightsTheSocialMarker) {
    ASSERT_TRUE(FileIO::setWritablePath((root / "senders").string()));
    const Player ada = registerPlayer("Ada");
    const Player cy = registerPlayer("Cy");

    const struct {
        const char* receiver;
        // What the others do for the receiver before the game starts.
        std::function<void(const Player& receiver)> before;
        bool lit;
    } cases[] = {
        {"Bo",
         [&](const Player& bo) {
             // Gifts go between friends: Ada and Bo become friends, then she sends him gold.
             ASSERT_TRUE(done([&](auto cb) { Friends::requestFriend(ada, bo.userid, cb); }));
             std::vector<FriendRequest> open;
             Friends::getFriendsRequest(bo, [&](std::vector<FriendRequest> r) { open = r; });
             settle();
             ASSERT_EQ(open.size(), 1u);
             Settings::getInstance().player = bo;
             ASSERT_TRUE(done([&](auto cb) { Friends::acceptFriend(open[0].request_id, cb); }));
             ASSERT_TRUE(done([&](auto cb) { Gifts::send(ada, bo.userid, 16, 5, cb); }));
         },
         true},
        {"Di",
         [&](const Player& di) {
             ASSERT_TRUE(done([&](auto cb) { Friends::requestFriend(cy, di.userid, cb); }));
         },
         true},
        {"Ed", [](const Player&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.receiver);
        const fs::path dataDir = root / c.receiver;
        ASSERT_TRUE(FileIO::setWritablePath(dataDir.string()));
        const Player receiver = registerPlayer(c.receiver);
        c.before(receiver);
        Settings::getInstance().player = receiver;
        ASSERT_TRUE(Settings::getInstance().save());

        const std::string dump = playAndDump(dataDir);
        ASSERT_NE(dump.find("\"HudView\""), std::string::npos) << "no HUD in the dump";
        // The dump lists visible nodes only.
        EXPECT_EQ(dump.find("/chartAlert\"") != std::string::npos, c.lit);
    }
}

#endif
