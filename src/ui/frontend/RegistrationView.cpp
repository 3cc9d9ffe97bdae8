/*
 * Takes the player from the account choice to the airport scene. The main view offers guest, email
 * and social network; each way fills in the player held by the settings and then calls
 * registerUser or loginUser. These raise the marker and send the request with the callback from
 * replyHandler, which passes the reply to onResult while the screen is still open. onResult lowers
 * the marker and either replaces the scene or shows the error and leaves the player on this
 * screen.
 */
#include "ui/frontend/RegistrationView.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/TextField.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "progression/Messages.h"
#include "scene/AirportView.h"
#include "scene/ViewLayout.h"
#include "ui/TouchGuard.h"
#include "ui/frontend/FacebookConsentView.h"
#include "ui/frontend/SplashView.h"
#include "ui/frontend/TextEntry.h"
#include "ui/frontend/UsernameView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/LoadinIconView.h"

#include <utility>

namespace {
constexpr int NAME_SCREEN_Z = 50; // the name screen, above the main view
} // namespace

RegistrationView* RegistrationView::create(AIRPORT_START_MODES startMode) {
    return new RegistrationView(startMode);
}

// The picture is added first so that it lies behind the view.
eng::Scene* RegistrationView::createScene(AIRPORT_START_MODES startMode) {
    eng::Scene* scene = eng::Scene::create();
    SplashView::addPicture(scene);
    RegistrationView* view = create(startMode);
    AlertDialog::centerMenuView(view);
    scene->addChild(view);
    return scene;
}

// Loads both layouts at once and shows one at a time. The main view and the form stay children
// throughout, so what was typed in the form survives a trip back to the main view.
RegistrationView::RegistrationView(AIRPORT_START_MODES startMode) : startMode(startMode) {
    setName("RegistrationView");
    FacebookConsentView::install();
    facebook = std::make_unique<Facebook>();

    mainView = ViewLayout::load(MAIN_LAYOUT);
    addChild(mainView);
    ViewLayout::child<eng::Label>(mainView, MAIN_LAYOUT, "title")
        ->setString(localizedText("account"));
    // Returns the button so that each call below can attach its own callback to it.
    auto mainButton = [this](const char* name, const char* key) {
        auto* button = ViewLayout::child<eng::Button>(mainView, MAIN_LAYOUT, name);
        button->setTitleText(localizedText(key));
        return button;
    };
    mainButton("guestButton", "guestButton")->setCallback([this](eng::Button*) { startGuest(); });
    mainButton("emailButton", "loginEmailBtn")->setCallback([this](eng::Button*) {
        showRegistration();
    });
    mainButton("facebookButton", "fbLoginBtn")->setCallback([this](eng::Button*) {
        startFacebook();
    });

    form = ViewLayout::load(FORM_LAYOUT);
    addChild(form);
    formTitle = ViewLayout::child<eng::Label>(form, FORM_LAYOUT, "title");
    emailField = ViewLayout::child<eng::TextField>(form, FORM_LAYOUT, "email");
    passwordField = ViewLayout::child<eng::TextField>(form, FORM_LAYOUT, "password");
    usernameField = ViewLayout::child<eng::TextField>(form, FORM_LAYOUT, "username");
    usernameBack = ViewLayout::child<eng::Node>(form, FORM_LAYOUT, "usernameBack");
    saveButton = ViewLayout::child<eng::Button>(form, FORM_LAYOUT, "saveButton");
    loginButton = ViewLayout::child<eng::Button>(form, FORM_LAYOUT, "loginButton");
    auto* backButton = ViewLayout::child<eng::Button>(form, FORM_LAYOUT, "backButton");
    emailField->setPlaceHolder(localizedText("emailHint"));
    passwordField->setPlaceHolder(localizedText("passwordHint"));
    usernameField->setPlaceHolder(localizedText("usernameHint"));
    passwordField->setPasswordEnabled(true);
    // The same limits are applied again by clean when the form is submitted, so field and stored
    // value agree on the length.
    TextEntry::limit(emailField, TextEntry::MAX_EMAIL);
    TextEntry::limit(passwordField, TextEntry::MAX_PASSWORD);
    TextEntry::limit(usernameField, TextEntry::MAX_NAME);
    backButton->setTitleText(localizedText("backButton"));
    saveButton->setCallback([this](eng::Button*) { submit(); });
    loginButton->setCallback([this](eng::Button*) { switchMode(); });
    backButton->setCallback([this](eng::Button*) { showMain(); });
    // Gives the form its texts before it is ever shown; showMain then hides it.
    retitleForm();
    showMain();
}

RegistrationView::~RegistrationView() = default;

void RegistrationView::showMain() {
    form->setVisible(false);
    mainView->setVisible(true);
}

void RegistrationView::showRegistration() {
    mainView->setVisible(false);
    form->setVisible(true);
}

// Changes only the mode and what depends on it; the email and password already typed stay in their
// fields.
void RegistrationView::switchMode() {
    registerMode = !registerMode;
    retitleForm();
}

// The save button names the action of the current mode and the other button the mode it leads to.
// The name is asked for only when registering, so its field and background go together.
void RegistrationView::retitleForm() {
    formTitle->setString(localizedText(registerMode ? "register_account" : "login_account"));
    saveButton->setTitleText(localizedText(registerMode ? "registerBtn" : "loginBtn"));
    loginButton->setTitleText(localizedText(registerMode ? "loginBtn" : "registerBtn"));
    usernameField->setVisible(registerMode);
    usernameBack->setVisible(registerMode);
}

void RegistrationView::submit() {
    // One request at a time: a tap while the marker is up is ignored.
    if (marker.isShown()) {
        return;
    }
    const std::string email = TextEntry::clean(emailField->getString(), TextEntry::MAX_EMAIL);
    // Only a new account has its address checked; a login sends what was typed and leaves the
    // decision to the service. An invalid address stops here, before the player's stored values
    // are touched.
    if (registerMode && !spc_email_isvalid(email.c_str())) {
        ErrorInfoView::show(localizedText("invalidentries"));
        return;
    }
    // This is the player in the shared settings, not a copy, so the values typed here replace the
    // ones it held.
    Player& player = Settings::getInstance().player;
    player.email = email;
    player.setPassword(TextEntry::clean(passwordField->getString(), TextEntry::MAX_PASSWORD));
    if (registerMode) {
        // A login has no name field to read and leaves the player's name as it was.
        player.user = TextEntry::clean(usernameField->getString(), TextEntry::MAX_NAME);
        registerUser(&player, ACCOUNT_EMAIL, "");
    } else {
        loginUser(&player, ACCOUNT_EMAIL, "");
    }
}

void RegistrationView::startGuest() {
    // Looks for an open name screen as well as a running request, so that a double tap does not
    // stack two of them.
    if (marker.isShown() || getChildByName("UsernameView") != nullptr) {
        return;
    }
    const ScreenLife::Watch screen = life.watch();
    UsernameView* names = UsernameView::create([this, screen](std::string name) {
        // The name may arrive after this screen has gone; the test has to come before
        // registerUser, which uses the view.
        if (!ScreenLife::isOpen(screen)) {
            return;
        }
        Settings& settings = Settings::getInstance();
        Player& player = settings.player;
        // Guests share this fixed text in place of an address. It does not pass through the form's
        // address check, which only submit makes.
        player.email = "guestemail";
        player.setPassword(settings.guestPassword);
        player.user = name;
        registerUser(&player, ACCOUNT_GUEST, "");
    });
    // Keeps taps on the name screen from reaching the buttons of the main view under it.
    swallowTouchesBelow(names);
    addChild(names, NAME_SCREEN_Z);
}

void RegistrationView::startFacebook() {
    if (marker.isShown()) {
        return;
    }
    facebook->login([this](bool ok, std::string name, std::string email, std::string id) {
        if (!ok) {
            Log::write("FACEBOOK LOGIN FAILour");
            // A failed or cancelled login changes nothing: the player's values are written only
            // further down, and the marker was never raised.
            return;
        }
        Log::write("FACEBOOK LOGGED IN GOOD");
        Settings& settings = Settings::getInstance();
        Player& player = settings.player;
        player.email = email;
        player.setPassword(settings.socialPassword);
        player.user = name;
        // The network's id goes along with the request; the email and guest ways send an empty
        // one.
        registerUser(&player, ACCOUNT_SOCIAL, id);
    });
}

// The marker goes up before the request is sent, so a reply that came during the call would still
// find it there to hide.
void RegistrationView::registerUser(Player* player, int type, std::string fid) {
    marker.show();
    Accounts::registerUser(player, type, std::move(fid), replyHandler());
}

void RegistrationView::loginUser(Player* player, int type, std::string fid) {
    marker.show();
    Accounts::loginUser(player, type, std::move(fid), replyHandler());
}

// Same pattern as the two above without a player to send: marker, request, reply through onResult.
void RegistrationView::onLoggedIn() {
    marker.show();
    Accounts::onLoggedIn(replyHandler());
}

bool RegistrationView::spc_email_isvalid(char const* address) {
    return Accounts::spc_email_isvalid(address);
}

// The watch is taken when the request starts. The callback holds a bare pointer to the view, so it
// tests the watch first and drops the reply if the screen has closed.
Accounts::Callback RegistrationView::replyHandler() {
    const ScreenLife::Watch screen = life.watch();
    return [this, screen](AccountResult result) {
        if (ScreenLife::isOpen(screen)) {
            onResult(result);
        }
    };
}

void RegistrationView::onResult(AccountResult result) {
    // Lowered for each outcome, so that after an error the buttons accept taps again.
    marker.hide();
    eng::Director& director = eng::Director::getInstance();
    switch (result.outcome) {
    case AccountOutcome::REGISTERED:
        // A new account starts in the mode this screen was created with, and the airport slides in
        // from the top for one second.
        director.replaceScene(AirportView::create(startMode), eng::Transition::MoveInFromTop, 1.0f);
        return;
    case AccountOutcome::LOGGED_IN:
        // A login ignores startMode and continues the game of the account.
        director.replaceScene(AirportView::create(START_CONTINUE));
        return;
    case AccountOutcome::LOGGED_IN_WITHOUT_SAVE:
        // Logged in, but the account's game could not be fetched: the player may try again.
        ErrorInfoView::show(localizedText("ntwkerrr") + ":" + std::to_string(result.status));
        return;
    // The remaining outcomes take their text from the result's own key. Only a network error adds
    // its status, so a 503 ends in ":503".
    default: {
        std::string text = localizedText(result.bannerKey());
        if (result.outcome == AccountOutcome::NETWORK_ERROR) {
            text += ":" + std::to_string(result.status);
        }
        ErrorInfoView::show(text);
        return;
    }
    }
}
