// The account and options screens against a real orvalis-service on a loopback port: a bad
// e-mail address is refused and a good one registers and starts the airport; the social-network
// way registers through the local stand-in and, with the account already there, logs in on the
// 409; the options screen links an account (200: "connected") or, when another account holds
// the profile (409) or the service cannot be reached, puts the old credentials back; a service
// that never answers ends in the network banner with no marker left. Offscreen engine, real
// catalogue and English texts.
#ifdef ORVALIS_SCREENS

#include "ServiceScreenTest.h"
#include "engine/Button.h"
#include "engine/TextField.h"
#include "online/CurlTransport.h"
#include "online/Network.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "platform/FacebookPlugin.h"
#include "platform/SoundSystem.h"
#include "scene/AirportView.h"
#include "ui/frontend/FacebookConsentView.h"
#include "ui/frontend/OptionsView.h"
#include "ui/frontend/RegistrationView.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/LoadinIconView.h"

namespace {

class AccountScreensTest : public ServiceScreenTest {
protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        Log::setSink([this](const std::string& line) { log.push_back(line); });
    }
    void type(eng::TextField* field, const std::string& text) {
        field->setString("");
        press(field);
        field->insertText(text);
    }
    RegistrationView* openRegistration() {
        RegistrationView* view = RegistrationView::create();
        scene->addChild(view);
        return view;
    }
    // Answers the consent dialog now up: allowed, with that name when it asks for one.
    void consent(bool allow, const std::string& name = "Ada Social") {
        auto* dialog = scene->findByName<FacebookConsentView>("FacebookConsentView");
        ASSERT_NE(dialog, nullptr);
        if (dialog->getNameField()->isVisible()) {
            type(dialog->getNameField(), name);
        }
        press(dialog->getLayout()->findByName(allow ? "allowButton" : "denyButton"));
    }
    // The running scene once the director ran its frames (through a slide-in): an airport?
    bool airportRunning() {
        director().mainLoop(0);
        for (int frame = 0; frame < 90 && director().isInTransition(); ++frame) {
            director().mainLoop(1.0f / 30);
        }
        return AirportView::inScene(director().getRunningScene()) != nullptr;
    }
    bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::vector<std::string> log;
};

TEST_F(AccountScreensTest, ABadAddressIsRefusedAndAGoodOneRegistersAndStartsTheAirport) {
    RegistrationView* view = openRegistration();
    press(view->getMainView()->findByName("emailButton"));
    type(view->getEmailField(), "ada@example");
    type(view->getPasswordField(), "my secret");
    type(view->getUsernameField(), "Ada");
    press(view->getForm()->findByName("saveButton"));
    EXPECT_EQ(banner(), upper(text("invalidentries")));
    EXPECT_EQ(Network::getTransport().pendingCount(), 0u);

    type(view->getEmailField(), "ada@example.org");
    press(view->getForm()->findByName("saveButton"));
    EXPECT_TRUE(view->isWaiting());
    settle();
    const Settings& settings = Settings::getInstance();
    EXPECT_TRUE(settings.registered);
    EXPECT_FALSE(settings.tutorialDone);
    EXPECT_FALSE(settings.player.userid.empty());
    EXPECT_EQ(settings.player.user, "Ada");
    EXPECT_EQ(settings.player.pass.size(), 64u); // the digest, never the password
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("my secret"), std::string::npos) << line;
    }
    EXPECT_TRUE(airportRunning());
}

TEST_F(AccountScreensTest, TheSocialWayRegistersThroughTheStandInAndLogsInOnTheSecondTime) {
    RegistrationView* view = openRegistration();
    press(view->getMainView()->findByName("facebookButton"));
    consent(true);
    EXPECT_TRUE(view->isWaiting());
    settle();
    ASSERT_TRUE(Settings::getInstance().registered);
    const Player first = Settings::getInstance().player;
    EXPECT_EQ(first.user, "Ada Social");
    EXPECT_NE(first.email.find("@social.invalid"), std::string::npos);
    EXPECT_FALSE(Settings::getInstance().tutorialDone);
    EXPECT_TRUE(logged("FACEBOOK LOGGED IN GOOD"));
    EXPECT_TRUE(airportRunning());

    // The same installation with fresh settings: the profile exists on the service, so the
    // registration's 409 becomes a login (which sets "tutorialDone" as well).
    start(1136, 640);
    Settings::getInstance() = Settings();
    view = openRegistration();
    press(view->getMainView()->findByName("facebookButton"));
    // Consent was given already: no dialog this time.
    EXPECT_EQ(scene->findByName<FacebookConsentView>("FacebookConsentView"), nullptr);
    settle();
    const Settings& settings = Settings::getInstance();
    EXPECT_TRUE(settings.registered);
    EXPECT_TRUE(settings.tutorialDone);
    EXPECT_EQ(settings.player.userid, first.userid);
    EXPECT_NE(banner(), upper(text("userexist")));
    EXPECT_FALSE(view->isWaiting());
}

TEST_F(AccountScreensTest, TheOptionsLinkKeepsTheSocialCredentialsOnlyWhenTheServiceTakesThem) {
    SoundSystem sound(Settings::getInstance());
    // Cy links the profile first: 200, "connected".
    registerPlayer("Cy");
    OptionsView* options = OptionsView::create(Settings::getInstance(), sound);
    scene->addChild(options);
    EXPECT_EQ(options->getConnectButton()->getTitleText(), text("connect"));
    press(options->getConnectButton());
    consent(true, "Cy Social");
    EXPECT_TRUE(options->isWaiting());
    settle();
    EXPECT_FALSE(options->isWaiting());
    EXPECT_EQ(options->getConnectButton()->getTitleText(), text("connected"));
    EXPECT_FALSE(options->getConnectButton()->isEnabled());
    EXPECT_NE(Settings::getInstance().player.email.find("@social.invalid"), std::string::npos);
    options->close();

    // Dee links the same profile: the service refuses (409), Dee's own credentials come back.
    FacebookPlugin::getInstance().logout();
    registerPlayer("Dee");
    const Player dee = Settings::getInstance().player;
    options = OptionsView::create(Settings::getInstance(), sound);
    scene->addChild(options);
    press(options->getConnectButton());
    consent(true);
    settle();
    EXPECT_FALSE(options->isWaiting());
    EXPECT_EQ(banner(), upper(text("userexist")));
    EXPECT_EQ(options->getConnectButton()->getTitleText(), text("connect"));
    const Player& now = Settings::getInstance().player;
    EXPECT_EQ(now.email, dee.email);
    EXPECT_EQ(now.pass, dee.pass);
    EXPECT_EQ(now.user, dee.user);
    // Opened again, the screen still offers the link.
    options->close();
    options = OptionsView::create(Settings::getInstance(), sound);
    scene->addChild(options);
    EXPECT_EQ(options->getConnectButton()->getTitleText(), text("connect"));
    EXPECT_TRUE(options->getConnectButton()->isEnabled());
}

TEST_F(AccountScreensTest, AnOptionsLinkThatCannotReachTheServicePutsTheAccountBack) {
    SoundSystem sound(Settings::getInstance());
    registerPlayer("Eve");
    const Player eve = Settings::getInstance().player;
    // The service goes away (a port nobody listens on) before the link is sent.
    Network::setServiceUrl("http://127.0.0.1:9/");
    OptionsView* options = OptionsView::create(Settings::getInstance(), sound);
    scene->addChild(options);
    press(options->getConnectButton());
    consent(true, "Eve Social");
    settle();
    EXPECT_FALSE(options->isWaiting());
    EXPECT_EQ(banner(), upper(text("ntwkerrr")) + ":0");
    EXPECT_EQ(options->getConnectButton()->getTitleText(), text("connect"));
    EXPECT_TRUE(options->getConnectButton()->isEnabled());
    const Player& now = Settings::getInstance().player;
    EXPECT_EQ(now.email, eve.email);
    EXPECT_EQ(now.pass, eve.pass);
    EXPECT_EQ(now.user, eve.user);
    // Nor did the social credentials reach the settings file.
    Settings stored;
    stored.load();
    EXPECT_EQ(stored.player.email, eve.email);
}

TEST_F(AccountScreensTest, AServiceThatNeverAnswersEndsInTheNetworkBannerWithNoMarkerLeft) {
    // A port that takes connections and never answers.
    useSilentService();

    RegistrationView* view = openRegistration();
    press(view->getMainView()->findByName("guestButton"));
    auto* names = view->findByName<eng::Node>("UsernameView");
    ASSERT_NE(names, nullptr);
    type(names->findByName<eng::TextField>("username"), "Guesty");
    press(names->findByName("saveButton"));
    EXPECT_TRUE(view->isWaiting());
    settle();
    EXPECT_FALSE(view->isWaiting());
    EXPECT_EQ(banner().rfind(upper(text("ntwkerrr")), 0), 0u) << banner();
    EXPECT_FALSE(Settings::getInstance().registered);
}

} // namespace

#endif
