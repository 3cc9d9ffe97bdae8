// Accounts: the player's account on the web service — register, log in, fetch the account's
// save after a login, update — and the three ways of making an account (e-mail, guest, social
// network) with their rules. Every operation acts on the settings' player: it stores what the
// service hands out (user id, user name, session token) there, sets the settings' flags, saves
// the settings, and tells its callback, once, how it ended. The registration and options
// screens call these and show the banner or change the scene from the result.
#pragma once

#include "persistence/Player.h"

#include <functional>
#include <string>

class Language;

// The "type" field of the account requests.
enum ACCOUNT_TYPES {
    ACCOUNT_EMAIL = 1,  // e-mail address, password and user name
    ACCOUNT_GUEST = 2,  // a user name only; the fixed guest password
    ACCOUNT_SOCIAL = 3, // linked to the social network; the fixed social-login password
};

enum class AccountOutcome {
    REGISTERED,             // a new account: start the airport scene in the screen's mode
    LOGGED_IN,              // logged in, the account's save is now "game.data": start mode 0
    LOGGED_IN_WITHOUT_SAVE, // logged in, no save could be fetched: stay on the screen
    UPDATED,                // the account was updated
    UPDATE_REFUSED,         // an update answered 400 or 409: nothing more happens
    USER_EXISTS,            // 409 on a registration
    INVALID_ENTRIES,        // 400
    WRONG_PASSWORD,         // 401 on a login
    NETWORK_ERROR,          // any other status, or a 200 reply without a usable user id
};

struct AccountResult {
    AccountOutcome outcome = AccountOutcome::NETWORK_ERROR;
    int status = 0; // HTTP status of the request that decided it; 0 without an HTTP reply

    // The text key of the banner the screen shows; empty when it shows none.
    std::string bannerKey() const;
    // The banner's text: the key's translation, and for a network error ":" and the status.
    std::string bannerText(Language& language) const;
};

class Accounts {
public:
    using Callback = std::function<void(AccountResult)>;

    // The shortest guest user name, in bytes.
    static constexpr size_t MIN_GUEST_NAME = 3;

    // --- The requests; `player` is the settings' player and must outlive the reply ---

    // Registers the player's email, pass and user. A social-network account (type 3) that
    // exists already is logged in instead.
    static void registerUser(Player* player, int type, std::string fid, Callback done);
    // Logs in with the player's email, pass, type and fid, then fetches the account's save.
    static void loginUser(Player* player, int type, std::string fid, Callback done);
    // After a login: the account's save becomes the local "game.data".
    static void onLoggedIn(Callback done);
    // Sends the player's email, pass and user for the account with the player's userid.
    static void updateUser(Player* player, int type, std::string fid, Callback done);
    // Ends the player's session on the service and forgets its token (kept are the account's
    // id and credentials); `done`, when given, hears whether the service ended it.
    static void logout(Player* player, std::function<void(bool ok)> done = {});
    // After a 401 to a request that carried the settings' player's token, whose session may
    // have ended (a password changed on another device, a long pause): logs in again once with
    // the player's e-mail address and password and stores the new token. Guests and
    // social-network accounts send no password of their own, so they are not logged in again.
    // `done` gets the new token, or empty text when there is none. Requests that fail at the
    // same time share one login.
    static void renewSession(std::function<void(std::string token)> done);

    // The e-mail rule of the registration form.
    static bool spc_email_isvalid(char const* address);

    // --- The three ways to make an account, on the settings' player ---

    // E-mail registration; false (nothing sent, banner "invalidentries") when the address
    // breaks the e-mail rule.
    static bool registerWithEmail(const std::string& email, const std::string& password,
                                  const std::string& user, Callback done);
    // E-mail login; the address is not checked.
    static void loginWithEmail(const std::string& email, const std::string& password,
                               const std::string& user, Callback done);
    // Guest registration; false (nothing sent, banner "nameshrt") for a name shorter than
    // MIN_GUEST_NAME bytes.
    static bool registerGuest(const std::string& name, Callback done);
    // Registration with what the social-network login yielded (name, e-mail, the network's id).
    static void registerSocial(const std::string& name, const std::string& email,
                               const std::string& id, Callback done);
    // The options screen's link of an existing account to the social network: an update with
    // type 3. When the service does not take it, the player's email, pass and user are put back
    // as they were, so the settings never hold credentials the service does not know.
    static void linkSocial(const std::string& name, const std::string& email, const std::string& id,
                           Callback done);
};
