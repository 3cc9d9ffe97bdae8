// Accounts made and used through the window game, played headless from the splash against a real
// orvalis-service on a loopback port, each run in its own data directory: the e-mail form refuses
// a bad address, registers a good one into a new airport that the player names, and a second
// installation logging in with the same address and password opens that airport; the social
// network's way registers through the local stand-in (its consent dialog, a typed profile name)
// and, on a second installation with the same profile, logs in on the service's 409. Every tap is
// found in the dump of an earlier run; the screenshots are kept in the shots folder.
#include "ProgramSession.h"

#include <algorithm>
#include <tuple>
#include <vector>

#ifdef ORVALIS_PROGRAM

namespace {

namespace fs = std::filesystem;
using programtest::nodeText;
using programtest::shows;
using programtest::tapOn;

// The settings file's value of a key in its "player" or "settings" group.
std::string setting(const fs::path& dataDir, const char* group, const char* key) {
    rapidjson::Document settings;
    settings.Parse(programtest::readText(dataDir / "settings.json").c_str());
    if (!settings.IsObject() || !settings.HasMember(group) || !settings[group].IsArray() ||
        settings[group].Empty() || !settings[group][0].IsObject() ||
        !settings[group][0].HasMember(key) || !settings[group][0][key].IsString()) {
        return "";
    }
    return settings[group][0][key].GetString();
}

// The buildings the dump shows, as (group, type, column, row), sorted.
std::vector<std::tuple<std::string, int, int, int>> buildingsOf(const std::string& dumpText) {
    std::vector<std::tuple<std::string, int, int, int>> found;
    rapidjson::Document dump;
    dump.Parse(dumpText.c_str());
    if (!dump.IsObject() || !dump.HasMember("buildings") || !dump["buildings"].IsArray()) {
        return found;
    }
    for (const auto& b : dump["buildings"].GetArray()) {
        found.emplace_back(b["group"].GetString(), b["type"].GetInt(), b["col"].GetInt(),
                           b["row"].GetInt());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Frames to wait at most for a screen that comes with the service's answer. A headless run's
// frames pass in a millisecond or two, and a registration hashes the password on a busy machine,
// so the bound is generous; waitfor ends as soon as the screen shows.
const std::string REPLY_FRAMES = "30000";

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

class AccountsProgramTest : public programtest::ProgramServiceTest {
protected:
    // The splash with the first launch's language screen closed, then the registration screen.
    std::string toRegistration;

    void SetUp() override {
        ProgramServiceTest::SetUp();
        fs::create_directories(ORVALIS_SHOTS_DIR);
        const std::string splash = "waitfor LanguageSelectionView 600\nwait 5\n";
        const std::string close = tapOn(fresh(splash, "probe"), "closeButton");
        ASSERT_FALSE(close.empty()) << "no language screen";
        toRegistration = splash + close + "waitfor RegistrationView 600\nwait 5\n";
    }

    // Runs the script in an empty data directory of that name.
    std::string fresh(const std::string& lines, const std::string& dataDir) {
        fs::remove_all(root / dataDir);
        return play(lines, dataDir);
    }
    static std::string shot(const std::string& name) {
        return "shot " + (fs::path(ORVALIS_SHOTS_DIR) / ("accounts-" + name + ".png")).string() +
               "\n";
    }
    static std::string typeInto(const std::string& tap, const std::string& text) {
        return tap + "text \"" + text + "\"\n";
    }
};

TEST_F(AccountsProgramTest, AnEmailAccountRegistersItsNamedAirportAndLogsInToItElsewhere) {
    const std::string main = fresh(toRegistration, "probe");
    const std::string emailWay = toRegistration + tapOn(main, "emailButton");
    const std::string form = fresh(emailWay, "probe");
    const std::string email = tapOn(form, "registration/email");
    const std::string password = tapOn(form, "registration/password");
    const std::string username = tapOn(form, "registration/username");
    const std::string save = tapOn(form, "registration/saveButton");
    const std::string loginMode = tapOn(form, "registration/loginButton");
    ASSERT_FALSE(email.empty() || password.empty() || username.empty() || save.empty() ||
                 loginMode.empty());
    auto registering = [&](const std::string& address) {
        return emailWay + typeInto(email, address) + typeInto(password, "my secret") +
               typeInto(username, "Ada") + save;
    };

    // An address without a dot in its domain is refused before anything is sent.
    const std::string refused =
        fresh(registering("ada@example") + "wait 5\n" + shot("bad-address"), "refused");
    EXPECT_EQ(nodeText(refused, "ErrorAlert/text"),
              upper(programtest::languageText("english.xml", "invalidentries")));
    EXPECT_TRUE(shows(refused, "registration/saveButton"));
    EXPECT_NE(setting(root / "refused", "settings", "registered"), "1");

    // The screens after a registration, found with accounts of their own.
    const std::string toWelcome = "waitfor WelcomeScreen " + REPLY_FRAMES + "\nwait 2\n";
    const std::string welcome = fresh(registering("probe1@example.org") + toWelcome, "probe");
    // Quickly, before the airlines' first offers come up over these screens.
    const std::string naming = typeInto(tapOn(welcome, "airportNameTextField", 2), "Test Field") +
                               "key Enter\n" + tapOn(welcome, "WelcomeScreen/saveButton", 2) +
                               "waitfor WelcomeSelectRegionView 120\n";
    const std::string region =
        fresh(registering("probe2@example.org") + toWelcome + naming, "probe");
    const std::string europe = tapOn(region, "europe", 2);
    ASSERT_FALSE(europe.empty()) << "no region screen";

    const std::string first = fresh(registering("ada@example.org") + toWelcome + naming + europe +
                                        "wait 30\n" + shot("registered"),
                                    "first");
    EXPECT_NE(first.find("\"scene\":\"AirportView\""), std::string::npos) << first.substr(0, 400);
    EXPECT_EQ(nodeText(first, "nameboard/nameLabel"), "Test Field");
    const fs::path firstData = root / "first";
    EXPECT_EQ(setting(firstData, "settings", "registered"), "1");
    EXPECT_EQ(setting(firstData, "player", "user"), "Ada");
    EXPECT_EQ(setting(firstData, "player", "region"), "1");
    const std::string userid = setting(firstData, "player", "userid");
    EXPECT_FALSE(userid.empty());
    // The password is never written anywhere in the clear.
    for (const fs::path& file : {firstData / "settings.json", root / "window.log"}) {
        EXPECT_EQ(programtest::readText(file).find("my secret"), std::string::npos) << file;
    }

    // Another installation: login mode hides the name field; the same address and password open
    // the account's airport, resumed.
    const std::string login = emailWay + loginMode + "wait 5\n" + shot("login-form") + "dump " +
                              (root / "login-form.json").string() + "\n" +
                              typeInto(email, "ada@example.org") + typeInto(password, "my secret") +
                              save + "waitfor HudView " + REPLY_FRAMES + "\nwait 30\n" +
                              shot("logged-in");
    const std::string second = fresh(login, "second");
    const std::string loginForm = programtest::readText(root / "login-form.json");
    EXPECT_FALSE(shows(loginForm, "registration/username"));
    EXPECT_FALSE(shows(loginForm, "registration/usernameBack"));
    EXPECT_NE(second.find("\"scene\":\"AirportView\""), std::string::npos) << second.substr(0, 400);
    EXPECT_FALSE(shows(second, "WelcomeScreen"));
    EXPECT_EQ(nodeText(second, "nameboard/nameLabel"), "Test Field");
    EXPECT_EQ(buildingsOf(second), buildingsOf(first));
    EXPECT_FALSE(buildingsOf(second).empty());
    const fs::path secondData = root / "second";
    EXPECT_EQ(setting(secondData, "player", "userid"), userid);
    EXPECT_EQ(setting(secondData, "settings", "registered"), "1");
    EXPECT_EQ(setting(secondData, "settings", "tutorialDone"), "1");
}

TEST_F(AccountsProgramTest, TheSocialWayRegistersThroughTheStandInAndLogsInOnASecondInstallation) {
    const std::string main = fresh(toRegistration, "probe");
    const std::string socialWay = toRegistration + tapOn(main, "facebookButton");
    const std::string consent =
        fresh(socialWay + "waitfor FacebookConsentView 120\nwait 5\n" + shot("consent"), "probe");
    const std::string profileName = tapOn(consent, "social_consent/profileName");
    const std::string allow = tapOn(consent, "social_consent/allowButton");
    ASSERT_FALSE(profileName.empty() || allow.empty()) << "no consent dialog";

    const std::string toAirport = "waitfor HudView " + REPLY_FRAMES + "\nwait 30\n";
    const std::string first = fresh(socialWay + "waitfor FacebookConsentView 120\nwait 5\n" +
                                        typeInto(profileName, "Ada Social") + allow + toAirport +
                                        shot("social-registered"),
                                    "first");
    EXPECT_NE(first.find("\"scene\":\"AirportView\""), std::string::npos) << first.substr(0, 400);
    EXPECT_TRUE(shows(first, "WelcomeScreen")); // a new account starts a new game
    const fs::path firstData = root / "first";
    EXPECT_EQ(setting(firstData, "settings", "registered"), "1");
    EXPECT_EQ(setting(firstData, "settings", "tutorialDone"), "0");
    EXPECT_EQ(setting(firstData, "player", "user"), "Ada Social");
    const std::string address = setting(firstData, "player", "email");
    EXPECT_NE(address.find("@social.invalid"), std::string::npos) << address;
    const std::string userid = setting(firstData, "player", "userid");
    EXPECT_FALSE(userid.empty());

    // The same profile on another installation: consent is on record, so no dialog; the
    // registration's 409 turns into a login, which resumes the account's airport.
    const fs::path secondData = root / "second";
    fs::remove_all(secondData);
    fs::create_directories(secondData);
    fs::copy_file(firstData / "social_profile.json", secondData / "social_profile.json");
    const std::string second = play(socialWay + "wait 5\ndump " + (root / "asked.json").string() +
                                        "\n" + toAirport + shot("social-logged-in"),
                                    "second");
    EXPECT_FALSE(shows(programtest::readText(root / "asked.json"), "FacebookConsentView"));
    EXPECT_NE(second.find("\"scene\":\"AirportView\""), std::string::npos) << second.substr(0, 400);
    EXPECT_FALSE(shows(second, "WelcomeScreen"));
    EXPECT_NE(nodeText(second, "ErrorAlert/text"),
              upper(programtest::languageText("english.xml", "userexist")));
    EXPECT_EQ(setting(secondData, "player", "userid"), userid);
    EXPECT_EQ(setting(secondData, "player", "email"), address);
    EXPECT_EQ(setting(secondData, "settings", "tutorialDone"), "1");
}

} // namespace

#endif
