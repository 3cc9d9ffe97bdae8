// The fixture of the online client's tests: a scratch data directory, the libcurl transport
// talking to a loopback server whose replies each test chooses, fresh settings, and the log
// lines the client wrote.
#pragma once

#include "LoopbackServer.h"
#include "online/CurlTransport.h"
#include "online/Friends.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A session token as the service hands them out: letters and digits, so it goes on the wire
// unchanged.
inline const std::string testToken =
    "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";

class OnlineTest : public testing::Test {
protected:
    LoopbackServer server;
    std::filesystem::path root;

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvalis-online-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ASSERT_TRUE(FileIO::setWritablePath(root.string()));
        Log::setSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex); // the transport's worker logs too
            logLines.push_back(line);
        });
        Network::setTransport(std::make_unique<CurlTransport>());
        FriendList::setRequest(&Friends::getFriends);
        Network::setServiceUrl(server.url());
        Settings::getInstance() = Settings();
    }
    void TearDown() override {
        Network::setTransport(nullptr);
        FriendList::setRequest({});
        Network::setServiceUrl("");
        Settings::getInstance() = Settings();
        Log::setSink({});
        std::filesystem::remove_all(root);
    }

    // Runs replies until no request is outstanding; false on time-out.
    static bool settle() {
        return deliverUntil([] { Network::deliverReplies(); },
                            [] { return Network::getTransport().pendingCount() == 0; });
    }

    // The settings' player as a registered account with a session.
    static Player& signedIn() {
        Player& player = Settings::getInstance().player;
        player.userid = "17";
        player.user = "Ada";
        player.token = testToken;
        return player;
    }

    bool logged(const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex);
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }
    bool loggedAnywhere(const std::string& text) {
        std::lock_guard<std::mutex> lock(logMutex);
        return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

private:
    std::mutex logMutex;
    std::vector<std::string> logLines;
};
