// The fixture of the screen tests against a real orvalis-service on a loopback port: the
// offscreen screen fixture, the service in a fresh temporary directory (kept when the test
// failed), the game's network pointed at it over libcurl, fresh settings and a quiet log.
#pragma once

#ifdef ORVALIS_SCREENS

#include "UiFixture.h"
#include "online/Accounts.h"
#include "online/CurlTransport.h"
#include "online/Network.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "service/Harness.h"

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class ServiceScreenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        root = servicetest::makeTempDir("orvalis-service-screen-");
        ASSERT_FALSE(root.empty());
        std::string error;
        ASSERT_TRUE(service.start({"--threads", "4", "--data-dir", (root / "service").string()},
                                  (root / "service.log").string(), error))
            << error;
        Log::setSink([](const std::string&) {});
        Network::setTransport(std::make_unique<CurlTransport>());
        Network::setServiceUrl(serviceUrl());
        Settings::getInstance() = Settings();
    }
    void TearDown() override {
        if (silentListener >= 0) {
            close(silentListener);
        }
        Network::setTransport(nullptr);
        Network::setServiceUrl("");
        Settings::getInstance() = Settings();
        Log::setSink({});
        EXPECT_EQ(service.stop(), 0);
        if (!HasFailure()) {
            std::filesystem::remove_all(root);
        }
        UiTest::TearDown();
    }

    std::string serviceUrl() const {
        return "http://127.0.0.1:" + std::to_string(service.port()) + "/";
    }
    // The libcurl transport with short time-outs, so that a silent service fails in seconds.
    static std::unique_ptr<CurlTransport> quickTransport() {
        CurlTransport::Options quick;
        quick.connectTimeoutSeconds = 2;
        quick.stallTimeoutSeconds = 2;
        quick.totalTimeoutSeconds = 3;
        return std::make_unique<CurlTransport>(quick);
    }
    // Points the network, over the quick transport, at a loopback port that takes connections
    // and never answers (`silentUrl`); the port stays open until the tear-down.
    void useSilentService() {
        silentListener = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(silentListener, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(silentListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(listen(silentListener, 16), 0);
        socklen_t length = sizeof(address);
        ASSERT_EQ(getsockname(silentListener, reinterpret_cast<sockaddr*>(&address), &length), 0);
        silentUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
        Network::setTransport(quickTransport());
        Network::setServiceUrl(silentUrl);
    }
    // Delivers replies until none is pending (a hang guard, not a timing check).
    void settle() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Network::getTransport().pendingCount() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a reply never came";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Network::deliverReplies();
        }
    }
    // A new e-mail account (the address made of `mailbox`, else of the name), on fresh
    // settings whose player it now is.
    Player registerPlayer(const std::string& name, const std::string& mailbox = "") {
        Settings::getInstance() = Settings();
        bool ok = false;
        EXPECT_TRUE(Accounts::registerWithEmail(
            (mailbox.empty() ? name : mailbox) + "@example.org", "pw-" + name, name,
            [&](AccountResult r) { ok = r.outcome == AccountOutcome::REGISTERED; }));
        settle();
        EXPECT_TRUE(ok) << name;
        return Settings::getInstance().player;
    }
    std::filesystem::path root;
    servicetest::ServiceProcess service;
    int silentListener = -1; // the silent port's socket, once opened
    std::string silentUrl;   // its URL
};

#endif
