// RegistrationView: the screen that makes the player's account before the first game. Its main
// view offers the guest account (through the name screen), the e-mail form and the social
// network's login; the e-mail form registers or, in login mode, logs in. While a request runs
// the loading marker covers the screen; every reply removes it first, then starts the airport
// (a new account: in the screen's start mode, sliding in; a login: the account's saved game)
// or shows the refusal in the banner. The password typed is shown as dots and leaves the screen
// only as its digest.
#pragma once

#include "engine/Scene.h"
#include "online/Accounts.h"
#include "platform/Facebook.h"
#include "sim/GameSession.h"
#include "ui/ScreenLife.h"
#include "ui/hud/LoadinIconView.h"

#include <memory>
#include <string>

namespace eng {
class Button;
class Label;
class TextField;
} // namespace eng

class RegistrationView : public eng::Layer {
public:
    static constexpr int MARKER_Z = 100; // the loading marker, above both views
    static constexpr const char* MAIN_LAYOUT = "res/registration_main_layout.csb";
    static constexpr const char* FORM_LAYOUT = "res/registration.csb";

    // The screen, showing its main view; a registration starts the airport in `startMode`.
    static RegistrationView* create(AIRPORT_START_MODES startMode = START_NEW_GAME);
    // A scene holding the screen, centred over the splash picture: what the start-up runs for a
    // new player.
    static eng::Scene* createScene(AIRPORT_START_MODES startMode = START_NEW_GAME);
    ~RegistrationView() override;

    void showMain();
    // The e-mail form, in the mode it was left in (register mode the first time).
    void showRegistration();
    // Switches the form between register and login mode; what was typed stays.
    void switchMode();
    // The form's "saveButton": registers (after the e-mail rule) or logs in.
    void submit();
    void startGuest();
    void startFacebook();

    // The account requests, with the marker up until their reply.
    void registerUser(Player* player, int type, std::string fid);
    void loginUser(Player* player, int type, std::string fid);
    void onLoggedIn();
    static bool spc_email_isvalid(char const* address);

    // Parts, for tests.
    bool isRegisterMode() const { return registerMode; }
    bool isWaiting() const { return marker.isShown(); }
    eng::Node* getMainView() const { return mainView; }
    eng::Node* getForm() const { return form; }
    eng::TextField* getEmailField() const { return emailField; }
    eng::TextField* getPasswordField() const { return passwordField; }
    eng::TextField* getUsernameField() const { return usernameField; }

private:
    explicit RegistrationView(AIRPORT_START_MODES startMode);
    // Every reply ends here: the marker goes, then the outcome is acted on.
    void onResult(AccountResult result);
    Accounts::Callback replyHandler();
    void retitleForm();

    AIRPORT_START_MODES startMode;
    std::unique_ptr<Facebook> facebook;
    bool registerMode = true;
    ScreenLife life;                       // replies check it
    CoveringMarker marker{this, MARKER_Z}; // child while a request runs

    eng::Node* mainView = nullptr; // child: the main layout
    eng::Node* form = nullptr;     // child: the e-mail form's layout
    eng::Label* formTitle = nullptr;
    eng::Button* saveButton = nullptr;
    eng::Button* loginButton = nullptr;
    eng::TextField* emailField = nullptr;
    eng::TextField* passwordField = nullptr;
    eng::TextField* usernameField = nullptr;
    eng::Node* usernameBack = nullptr; // the name field's box, hidden with it
};
