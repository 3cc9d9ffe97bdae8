// The social-network link over the local stand-in of the plug-in: the consent that is the login
// (a name asked once, an id of 32 hexadecimal digits kept, an e-mail address under
// "social.invalid"), a refusal that fails the login, a login when logged in already going
// straight to "me", a "me" reply without the e-mail permission asking for it again, the shares
// appended to "shared.json", and the newest Facebook as the plug-in's listener.
#include "platform/Facebook.h"

#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Login {
    bool ok = false;
    std::string name, email, id;
};

class FacebookTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvalis-facebook-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
        ASSERT_TRUE(FileIO::setWritablePath(dataDir));
        Log::setSink([this](const std::string& line) { log.push_back(line); });
        // The dialog: answers with the test's choice, and records what it was shown.
        FacebookPlugin::setConsentPrompt(
            [this](const std::string& knownName, FacebookPlugin::ConsentAnswer answer) {
                shownNames.push_back(knownName);
                if (answerAtOnce) {
                    answer(grant, typedName);
                } else {
                    pending = std::move(answer);
                }
            });
    }
    void TearDown() override {
        FacebookPlugin::setConsentPrompt(nullptr);
        Log::setSink({});
        std::filesystem::remove_all(dataDir);
    }
    std::optional<Login> login(Facebook& facebook) {
        std::optional<Login> result;
        facebook.login([&](bool ok, std::string name, std::string email, std::string id) {
            result = Login{ok, name, email, id};
        });
        return result;
    }

    std::string dataDir;
    std::vector<std::string> log;
    std::vector<std::string> shownNames; // the known name each dialog was shown
    bool grant = true;
    bool answerAtOnce = true;
    std::string typedName = "Ada";
    FacebookPlugin::ConsentAnswer pending;
};

TEST_F(FacebookTest, ConsentIsTheLoginAndTheProfileIsKeptForTheInstallation) {
    Facebook facebook;
    EXPECT_FALSE(facebook.isLoggedIn());
    std::optional<Login> first = login(facebook);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->ok);
    EXPECT_EQ(first->name, "Ada");
    EXPECT_EQ(first->id.size(), 32u);
    EXPECT_EQ(first->id.find_first_not_of("0123456789abcdef"), std::string::npos) << first->id;
    EXPECT_EQ(first->email, first->id + "@social.invalid");
    EXPECT_EQ(shownNames, std::vector<std::string>{""}); // the first dialog asks for the name
    EXPECT_TRUE(facebook.hasPublishPermission());
    EXPECT_EQ(facebook.name, "Ada");
    EXPECT_EQ(facebook.email, first->email);

    // Logged in: the next login goes straight to "me", no dialog; the same profile answers.
    typedName = "Someone else";
    std::optional<Login> again = login(facebook);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->id, first->id);
    EXPECT_EQ(again->name, "Ada");
    EXPECT_EQ(shownNames.size(), 1u);

    // After a logout the dialog asks again, showing the name typed once; the id stays.
    FacebookPlugin::getInstance().logout();
    Facebook later;
    std::optional<Login> third = login(later);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->id, first->id);
    EXPECT_EQ(shownNames.back(), "Ada");
    // No token anywhere: the profile file holds name, id and the consent only.
    const std::string profile = FileIO::readFromFile(FacebookPlugin::PROFILE_FILE);
    EXPECT_EQ(profile.find("token"), std::string::npos);
}

TEST_F(FacebookTest, RefusingOrGivingNoNameFailsTheLogin) {
    const struct {
        bool grant;
        const char* name;
    } cases[] = {{false, "Ada"}, {true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FacebookPlugin::getInstance().logout();
        std::filesystem::remove(std::filesystem::path(dataDir) / FacebookPlugin::PROFILE_FILE);
        grant = c.grant;
        typedName = c.name;
        Facebook facebook;
        std::optional<Login> result = login(facebook);
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->ok);
        EXPECT_EQ(result->id, "");
        EXPECT_FALSE(facebook.isLoggedIn());
        EXPECT_TRUE(facebook.permissionCallback == nullptr);
    }
}

TEST_F(FacebookTest, TheNewestFacebookHearsAndOneGoneHearsNothing) {
    answerAtOnce = false;
    auto first = std::make_unique<Facebook>();
    bool firstHeard = false;
    first->login([&](bool, std::string, std::string, std::string) { firstHeard = true; });
    ASSERT_TRUE(pending);
    first.reset(); // the screen closed while the dialog was up
    FacebookPlugin::ConsentAnswer answer = std::move(pending);
    answer(true, "Ada");
    EXPECT_FALSE(firstHeard);

    Facebook a;
    Facebook b; // the newest one is the listener
    EXPECT_EQ(FacebookPlugin::getInstance().getListener(), &b);
    std::optional<Login> viaB = login(b);
    ASSERT_TRUE(viaB.has_value());
    EXPECT_TRUE(viaB->ok);
}

TEST_F(FacebookTest, AMeReplyWithoutTheEmailPermissionAsksForItInsteadOfAnswering) {
    FacebookPlugin::getInstance().logout();
    answerAtOnce = false;
    Facebook facebook;
    bool called = false;
    facebook.loginCallback = [&](bool, std::string, std::string, std::string) { called = true; };
    facebook.onAPI("me", "{\"name\":\"Ada\",\"id\":\"1\"}");
    EXPECT_FALSE(called);
    EXPECT_EQ(facebook.name, "Ada");
    EXPECT_EQ(shownNames.size(), 1u); // the permission request brought up the dialog
    ASSERT_TRUE(pending);
    FacebookPlugin::ConsentAnswer answer = std::move(pending);
    answer(true, "Ada");
    // Granted: "me" ran again and the login callback had its answer.
    EXPECT_TRUE(called);
}

TEST_F(FacebookTest, SharesAreAppendedToSharedJson) {
    Facebook facebook;
    ASSERT_TRUE(login(facebook)->ok);
    facebook.share("Level 5!");
    facebook.share("Level 6!");
    Json shared(FileIO::readFromFile(FacebookPlugin::SHARED_FILE));
    ASSERT_EQ(shared.getCount("shared"), 2);
    EXPECT_EQ(shared.get("shared", "text", 0), "Level 5!");
    EXPECT_EQ(shared.get("shared", "text", 1), "Level 6!");
    EXPECT_EQ(shared.get("shared", "title", 1), "Orvalis");
    EXPECT_EQ(shared.get("shared", "type", 1), "1");
    EXPECT_EQ(shared.get("shared", "link", 1), Facebook::getShareLink());
    EXPECT_NE(shared.get("shared", "image", 1).find("games/brevanta/media/icon.png"),
              std::string::npos);
    EXPECT_NE(std::find(log.begin(), log.end(), "##FB> sharing succeeded: shared"), log.end());
}

} // namespace
