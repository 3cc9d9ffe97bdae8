// The account screens over the offscreen engine, without a service: the field rules, the form's
// two modes keeping what was typed, the password shown as dots, a bad e-mail address and a short
// guest name refused before anything is sent, a refused social-network consent leaving no
// marker, and the screens at 1136 and 1280 points wide (output/registration_*.png).
#include "ui/frontend/RegistrationView.h"

#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/TextField.h"
#include "online/Network.h"
#include "persistence/Settings.h"
#include "platform/FacebookPlugin.h"
#include "ui/frontend/FacebookConsentView.h"
#include "ui/frontend/TextEntry.h"
#include "ui/frontend/UsernameView.h"
#include "ui/hud/ErrorInfoView.h"

namespace {

// Settings and Network are shared by the whole process, so both ends of a test put them back.
// Without that, a name or password stored by one test would still be there for the next, and the
// checks that nothing was taken from the form would read old values.
class RegistrationViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Settings::getInstance() = Settings();
        // No service: a request that went out anyway fails at once and shows in the banner.
        Network::setServiceUrl("http://127.0.0.1:9/");
    }
    void TearDown() override {
        Network::setServiceUrl("");
        Settings::getInstance() = Settings();
        UiTest::TearDown();
    }
    // The scene holds the view, so the returned pointer is a borrowed one and goes stale once a
    // test removes the view from its parent.
    RegistrationView* open() {
        RegistrationView* view = RegistrationView::create();
        scene->addChild(view);
        return view;
    }
    // Text goes in through insertText after a tap, the path on which control characters are
    // dropped and the limit is applied. It adds to what the field already holds, so typing twice
    // gives both pieces.
    void type(eng::TextField* field, const std::string& text) {
        press(field);
        field->insertText(text);
    }
};

TEST(TextEntryTest, ControlCharactersGoAndLongTextIsCutOnACharacterBoundary) {
    // The limit counts bytes, while the cut must leave whole UTF-8 characters. With 23 letters and
    // a two-byte é there are 25 bytes for 24, so the é goes whole and 23 bytes stay; with 22
    // letters the é ends exactly at 24 and is kept. The three-byte € after 62 letters would end at
    // 65 of 64 and goes too.
    const struct {
        std::string typed;
        size_t max;
        std::string kept;
    } cases[] = {
        {"Ada", 24, "Ada"},
        {"A\td\na\x7f", 24, "Ada"},
        {std::string(30, 'x'), 24, std::string(24, 'x')},
        {std::string(23, 'x') + "\xc3\xa9", 24, std::string(23, 'x')}, // é would be split
        {std::string(22, 'x') + "\xc3\xa9", 24, std::string(22, 'x') + "\xc3\xa9"},
        {std::string(62, 'x') + "\xe2\x82\xac", 64, std::string(62, 'x')}, // € would be split
        {"", 64, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextEntry::clean(c.typed, c.max), c.kept) << c.typed;
    }
}

TEST_F(RegistrationViewTest, EveryAccountFieldKeepsItsLimitAndRefusesControlCharacters) {
    RegistrationView* view = open();
    view->startGuest();
    // The guest name view is found below the registration view, while the consent dialog is looked
    // up from the scene because it does not hang under the view. Both must be open before the
    // table is built, since the table takes their name fields.
    auto* names = view->findByName<UsernameView>("UsernameView");
    ASSERT_NE(names, nullptr);
    view->startFacebook();
    auto* consent = scene->findByName<FacebookConsentView>("FacebookConsentView");
    ASSERT_NE(consent, nullptr);
    const struct {
        const char* field;
        eng::TextField* entry;
        size_t maxBytes;
    } cases[] = {
        {"e-mail", view->getEmailField(), TextEntry::MAX_EMAIL},
        {"password", view->getPasswordField(), TextEntry::MAX_PASSWORD},
        {"user name", view->getUsernameField(), TextEntry::MAX_NAME},
        {"guest name", names->getNameField(), TextEntry::MAX_NAME},
        {"profile name", consent->getNameField(), TextEntry::MAX_NAME},
    };
    // A control character, then more two-byte letters than any field takes, typed in pieces.
    std::string letters;
    // These are 80 bytes, and the last insert offers one more letter, 41 in all. A limit raised to
    // 84 bytes or more needs a higher count here, or the expected text would be longer than what
    // was typed.
    for (int i = 0; i < 40; ++i) {
        letters += "\xc3\xa9";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Start from an empty field, so that text it may already hold does not use up part of the
        // limit.
        c.entry->setString("");
        c.entry->insertText("\x1b");
        // One insert larger than the room left has to be cut to fit, not refused as a whole. The
        // insert after it meets a full field and must change nothing, neither by its letter nor by
        // its tab.
        c.entry->insertText(letters);
        c.entry->insertText("\xc3\xa9\t");
        std::string whole;
        // Two bytes a letter, so a limit of 24 expects 12 letters. For an odd limit the division
        // rounds down, as the last single byte cannot hold a letter.
        for (size_t i = 0; i < c.maxBytes / 2; ++i) {
            whole += "\xc3\xa9";
        }
        EXPECT_EQ(c.entry->getString(), whole);
    }
}

TEST_F(RegistrationViewTest, TheFormsTwoModesKeepWhatWasTypedAndThePasswordShowsAsDots) {
    RegistrationView* view = open();
    EXPECT_TRUE(view->getMainView()->isVisible());
    EXPECT_FALSE(view->getForm()->isVisible());
    EXPECT_EQ(labelText(view->getMainView(), "title"), text("account"));
    press(view->getMainView()->findByName("emailButton"));
    ASSERT_TRUE(view->getForm()->isVisible());
    EXPECT_EQ(labelText(view->getForm(), "title"), text("register_account"));

    type(view->getEmailField(), "ada@example.org");
    type(view->getPasswordField(), "secret-pw");
    // 34 characters are typed. The control character goes before the length is counted, leaving
    // 33, and the cut at 24 keeps "Ada" and 21 letters. Cutting first would have kept 20.
    type(view->getUsernameField(), "Ada\x01" + std::string(30, 'x'));
    EXPECT_EQ(view->getUsernameField()->getString(), "Ada" + std::string(21, 'x'));
    // The password field's picture holds one dot a character, never the text.
    std::string shown;
    for (eng::Node* child : view->getPasswordField()->getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(child)) {
            shown = label->getString();
        }
    }
    // A missing or blank label would pass this check as well, so the next one asks that something
    // is shown.
    EXPECT_EQ(shown.find("secret"), std::string::npos);
    EXPECT_FALSE(shown.empty());

    // The same two buttons serve both modes, so the pointers stay good across the switches.
    // saveButton carries the action of the current mode and loginButton the name of the other one,
    // which is why their titles swap.
    auto* loginButton = view->getForm()->findByName<eng::Button>("loginButton");
    auto* saveButton = view->getForm()->findByName<eng::Button>("saveButton");
    press(loginButton);
    EXPECT_FALSE(view->isRegisterMode());
    EXPECT_EQ(labelText(view->getForm(), "title"), text("login_account"));
    EXPECT_EQ(saveButton->getTitleText(), text("loginBtn"));
    EXPECT_EQ(loginButton->getTitleText(), text("registerBtn"));
    EXPECT_FALSE(view->getUsernameField()->isVisible());
    press(loginButton);
    EXPECT_TRUE(view->isRegisterMode());
    EXPECT_TRUE(view->getUsernameField()->isVisible());
    // The user name field was hidden in login mode, yet its text has to survive like the other
    // two.
    EXPECT_EQ(view->getEmailField()->getString(), "ada@example.org");
    EXPECT_EQ(view->getPasswordField()->getString(), "secret-pw");
    EXPECT_EQ(view->getUsernameField()->getString(), "Ada" + std::string(21, 'x'));

    // Back to the main view and into the form again: still there.
    press(view->getForm()->findByName("backButton"));
    EXPECT_TRUE(view->getMainView()->isVisible());
    press(view->getMainView()->findByName("emailButton"));
    EXPECT_EQ(view->getEmailField()->getString(), "ada@example.org");
}

TEST_F(RegistrationViewTest, ABadAddressAndAShortGuestNameAreRefusedBeforeAnythingIsSent) {
    RegistrationView* view = open();
    press(view->getMainView()->findByName("emailButton"));
    // The address has an @ but no dot in the part after it.
    type(view->getEmailField(), "ada@example");
    press(view->getForm()->findByName("saveButton"));
    EXPECT_EQ(banner(), upper(text("invalidentries")));
    // A view left waiting after a local refusal would be waiting for an answer to a request that
    // does not exist, so both the flag and the transport's queue are checked.
    EXPECT_FALSE(view->isWaiting());
    EXPECT_EQ(Network::getTransport().pendingCount(), 0u);
    EXPECT_EQ(Settings::getInstance().player.pass, ""); // nothing was taken from the form

    press(view->getForm()->findByName("backButton"));
    press(view->getMainView()->findByName("guestButton"));
    auto* names = view->findByName<UsernameView>("UsernameView");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(labelText(names->getLayout(), "title"), text("createUsername"));
    type(names->getNameField(), "ab");
    press(names->getLayout()->findByName("saveButton"));
    EXPECT_EQ(banner(), upper(text("nameshrt")));
    EXPECT_EQ(Network::getTransport().pendingCount(), 0u);
    // The name view stays open after the refusal, so the player can correct the name there.
    EXPECT_NE(view->findByName<UsernameView>("UsernameView"), nullptr);
    EXPECT_EQ(Settings::getInstance().player.user, "");
}

TEST_F(RegistrationViewTest, ARefusedConsentFailsTheSocialLoginAndLeavesNoMarker) {
    RegistrationView* view = open();
    press(view->getMainView()->findByName("facebookButton"));
    auto* consent = scene->findByName<FacebookConsentView>("FacebookConsentView");
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->getNameField()->isVisible()); // the first time it asks for a name
    shoot("consent_1136x640");
    press(consent->getLayout()->findByName("denyButton"));
    // The dialog has to be gone by the time the press returns; its pointer is not used again, and
    // the second attempt below looks up a new one.
    EXPECT_EQ(scene->findByName<FacebookConsentView>("FacebookConsentView"), nullptr);
    EXPECT_FALSE(view->isWaiting());
    EXPECT_FALSE(FacebookPlugin::getInstance().isLoggedIn());
    EXPECT_EQ(Network::getTransport().pendingCount(), 0u);

    // Allowing without a name keeps the dialog up with the hint.
    press(view->getMainView()->findByName("facebookButton"));
    consent = scene->findByName<FacebookConsentView>("FacebookConsentView");
    ASSERT_NE(consent, nullptr);
    press(consent->getLayout()->findByName("allowButton"));
    EXPECT_EQ(labelText(consent->getLayout(), "descriptText"), text("consent_name"));
    // The screen goes while the dialog is up: the dialog's refusal reaches nothing.
    view->removeFromParent();
    // Removing the dialog without an answer counts as a refusal. The registration view that asked
    // is already gone, so the refusal must be dropped without calling back into it, and no login
    // may remain.
    consent->removeFromParent();
    EXPECT_FALSE(FacebookPlugin::getInstance().isLoggedIn());
}

TEST_F(RegistrationViewTest, TheScreensAt1136And1280PointsWide) {
    for (int width : {1136, 1280}) {
        start(width, 640);
        const std::string size = std::to_string(width) + "x640";
        // The view comes in a scene of its own here, not in the fixture's, so it is looked up
        // through that scene after one frame with no time passed.
        eng::Scene* own = RegistrationView::createScene();
        director().replaceScene(own);
        director().mainLoop(0);
        auto* view = own->findByName<RegistrationView>("RegistrationView");
        ASSERT_NE(view, nullptr);
        shoot("registration_main_" + size);
        view->showRegistration();
        view->getEmailField()->setString("ada@example.org");
        view->getPasswordField()->insertText("pw");
        shoot("registration_form_" + size);
        // The form is switched with the address and password still in it, so the login picture
        // shows filled fields.
        view->switchMode();
        shoot("registration_login_" + size);
        // The guest button belongs to the main view, which has to be showing again before the
        // button is pressed.
        view->showMain();
        press(view->getMainView()->findByName("guestButton"));
        shoot("registration_name_" + size);
    }
}

} // namespace
