// Account requests and what the game does with their replies.
#include "online/Accounts.h"

#include "online/Network.h"
#include "online/Requests.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "progression/Language.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

const char* const localSaveFile = "game.data"; // the running save the airport scene loads
constexpr size_t maxLoggedBody = 200;          // bytes of an error reply that go to the log
// The local save a login's download replaced: the airport played on this device before.
const char* const replacedSaveFile = "game.data.before-login";

// Writes the account's save as the local save. The local save it replaces is kept first, byte
// for byte, as replacedSaveFile (one generation: an older copy is replaced); when it cannot be
// kept, nothing is replaced.
bool replaceLocalSave(const std::string& document) {
    // Without a local save there is nothing to keep, and the download is written at once.
    if (FileIO::fileExist(localSaveFile)) {
        std::ifstream in(FileIO::getWritablePath() + "/" + localSaveFile, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. Binary mode keeps line ends unchanged in the copy.
        const std::string saved((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (in.bad() || !FileIO::writeToFile(replacedSaveFile, saved)) {
            Log::write("the local save could not be kept; the account's save is not loaded");
            return false;
        }
        Log::write("the local save was kept as game.data.before-login");
    }
    return FileIO::writeToFile(localSaveFile, document);
}

void finish(const Accounts::Callback& done, AccountOutcome outcome, int status) {
    // Callers may pass an empty callback; calling an empty std::function would throw.
    if (done) {
        done({outcome, status});
    }
}

// A user id as the service hands it out: letters, digits, "-" and "_", not empty, not huge. A
// 200 reply carrying anything else is a broken reply, and storing it would break every later
// request.
bool isUsableId(const std::string& id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (char c : id) {
        bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       c == '-' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// Strips spaces, tabs and line ends from both sides: "  42\r\n" gives "42". Text made of nothing
// else gives an empty string, which isUsableId then refuses.
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The settings' player, with the credentials a way of making an account gives it.
Player& playerWith(const std::string& email, const std::string& password, const std::string& user) {
    // Changes the live settings player at once, before the service has answered, and does not
    // save. The user id and token stay as they were. linkSocial relies on this narrow set of
    // fields when it puts the old values back.
    Player& player = Settings::getInstance().player;
    player.email = email;
    player.setPassword(password);
    player.user = user;
    return player;
}

// Cuts the body to its first 200 bytes, so a long error page does not fill the log.
void logError(int status, const std::string& body) {
    Log::write("some error i dont kno  ");
    Log::write("error is " + std::to_string(status) + " " + body.substr(0, maxLoggedBody));
}

// The replies that registering and logging in answer alike: 400 is input the service refused,
// anything else is unexpected.
void finishOtherReply(const Accounts::Callback& done, int status, const std::string& body) {
    // Callers handle their own status codes first and pass the rest here. updateUser does not use
    // this, because it reports 400 as UPDATE_REFUSED.
    if (status == 400) {
        Log::write("bad request .. not valid entries ");
        finish(done, AccountOutcome::INVALID_ENTRIES, status);
        return;
    }
    logError(status, body);
    finish(done, AccountOutcome::NETWORK_ERROR, status);
}

} // namespace

std::string AccountResult::bannerKey() const {
    switch (outcome) {
    case AccountOutcome::USER_EXISTS:
        return "userexist";
    case AccountOutcome::INVALID_ENTRIES:
        return "invalidentries";
    case AccountOutcome::WRONG_PASSWORD:
        return "wrongpass";
    case AccountOutcome::NETWORK_ERROR:
        return "ntwkerrr";
    // Successful outcomes and UPDATE_REFUSED have no banner; the empty key tells bannerText to
    // return an empty text.
    default:
        return {};
    }
}

std::string AccountResult::bannerText(Language& language) const {
    std::string key = bannerKey();
    if (key.empty()) {
        return {};
    }
    std::string text = language.getStringForKey(key);
    // Only this outcome shows its number: a status of 503 adds ":503" to the translated text. A
    // 200 reply without a usable id also ends here and shows ":200".
    if (outcome == AccountOutcome::NETWORK_ERROR) {
        text += ":" + std::to_string(status);
    }
    return text;
}

// Creates the account, then fills in the player from the reply: the user id is the body, the token
// comes from a header. The reply handler writes through `player`, so the object must outlive the
// request; the callers below pass the settings' own player, which also makes settings.save() store
// the new id and token.
void Accounts::registerUser(Player* player, int type, std::string fid, Callback done) {
    std::vector<NameValuePair> fields = {{"email", player->email},
                                         {"pass", player->pass},
                                         {"user", player->user},
                                         {"type", std::to_string(type)},
                                         {"fid", fid}};
    // type and fid are captured as well because the 409 branch may need them for a login.
    Network::postReadingHeaders(Network::urlFor(Endpoint::USERS_REGISTER), std::move(fields),
                                [player, type, fid, done = std::move(done)](
                                    int status, std::string body, HttpHeaders headers) {
                                    switch (status) {
                                    case 200: {
                                        std::string id = trimmed(body);
                                        // Checked before anything is stored, so a broken reply
                                        // leaves the player's id and token and the registered flag
                                        // untouched.
                                        if (!isUsableId(id)) {
                                            Log::write("register: the reply holds no user id");
                                            finish(done, AccountOutcome::NETWORK_ERROR, status);
                                            return;
                                        }
                                        Settings& settings = Settings::getInstance();
                                        player->userid = id;
                                        player->token =
                                            Network::headerValue(headers, Requests::TOKEN_HEADER);
                                        settings.registered = true;
                                        settings.save();
                                        Log::write("user created on server ");
                                        Log::write("the user id =  " + id);
                                        finish(done, AccountOutcome::REGISTERED, status);
                                        return;
                                    }
                                    case 409:
                                        // For a social account, an existing user means the player
                                        // has been here before, so registering turns into logging
                                        // in with the same details. `done` then gets the login's
                                        // outcome instead of USER_EXISTS.
                                        if (type == ACCOUNT_SOCIAL) {
                                            loginUser(player, ACCOUNT_SOCIAL, fid, done);
                                            return;
                                        }
                                        Log::write("user already exist");
                                        finish(done, AccountOutcome::USER_EXISTS, status);
                                        return;
                                    default:
                                        finishOtherReply(done, status, body);
                                    }
                                });
}

// Logs in and then fetches the account's save. `done` is not called on success here but passed on
// to onLoggedIn, so it runs once, after the second request. As in registerUser, `player` must
// outlive the reply.
void Accounts::loginUser(Player* player, int type, std::string fid, Callback done) {
    std::vector<NameValuePair> fields = {{"email", player->email},
                                         {"pass", player->pass},
                                         {"type", std::to_string(type)},
                                         {"fid", std::move(fid)}};
    Network::post(Network::urlFor(Endpoint::USERS_LOGIN), std::move(fields),
                  [player, done = std::move(done)](int status, std::string body) {
                      switch (status) {
                      case 200: {
                          Json json(body);
                          // The reply is JSON here, with the user in the first element of "users";
                          // registering gets a bare id instead.
                          std::string id = json.get("users", "id", 0);
                          if (!isUsableId(id)) {
                              Log::write("login: the reply holds no user id");
                              finish(done, AccountOutcome::NETWORK_ERROR, status);
                              return;
                          }
                          Settings& settings = Settings::getInstance();
                          player->userid = id;
                          // The service's name for the user replaces whatever name was passed in
                          // with the login.
                          player->user = json.get("users", "user", 0);
                          player->token = json.get("users", Requests::TOKEN_FIELD, 0);
                          settings.registered = true;
                          // Registering does not set this flag; only a login marks the tutorial as
                          // done.
                          settings.tutorialDone = true;
                          settings.save();
                          // The reply also carries the session token: the log names the id alone.
                          Log::write("user logged in successfule ");
                          Log::write("the user id =  " + id);
                          // Must come after the id is stored: onLoggedIn asks for the save by the
                          // user id it finds in the settings.
                          onLoggedIn(done);
                          return;
                      }
                      case 401:
                          finish(done, AccountOutcome::WRONG_PASSWORD, status);
                          return;
                      default:
                          finishOtherReply(done, status, body);
                      }
                  });
}

// Downloads the account's save and makes it the local one. The login itself is already stored by
// now, so a failure here does not undo it; it only changes the outcome that `done` receives.
void Accounts::onLoggedIn(Callback done) {
    Network::get(
        Network::urlFor(Endpoint::FILES_LOAD), {{"userid", Settings::getInstance().player.userid}},
        [done = std::move(done)](int status, std::string body) {
            // An empty document is no save; it must not replace the local one.
            if (status == 200 && !body.empty() && replaceLocalSave(body)) {
                // Reported only once the new local save has been written, so the caller can load
                // it.
                finish(done, AccountOutcome::LOGGED_IN, status);
                return;
            }
            // Also reached when the request failed, the document was empty or the local save could
            // not be replaced. In each case the caller gets the same outcome.
            Log::write("no file of that user on server");
            finish(done, AccountOutcome::LOGGED_IN_WITHOUT_SAVE, status);
        });
}

// Sends the player's current details for the account named by userid, together with the session
// token. The reply changes no player field: the new values must already be in `player`, and a
// caller that wants the old ones back after a refusal has to restore them, as linkSocial does.
void Accounts::updateUser(Player* player, int type, std::string fid, Callback done) {
    std::vector<NameValuePair> fields = {{"email", player->email}, {"pass", player->pass},
                                         {"user", player->user},   {"type", std::to_string(type)},
                                         {"fid", std::move(fid)},  {"userid", player->userid}};
    Network::post(Network::urlFor(Endpoint::USERS_UPDATE),
                  Requests::withToken(std::move(fields), *player),
                  [player, done = std::move(done)](int status, std::string body) {
                      switch (status) {
                      case 200:
                          // The settings are stored only after the service has accepted the
                          // change.
                          Settings::getInstance().save();
                          Log::write("user updated on server ");
                          Log::write("the user id =  " + player->userid);
                          finish(done, AccountOutcome::UPDATED, status);
                          return;
                      // Refused input and a clash with another user end in one outcome.
                      case 400:
                      case 409:
                          finish(done, AccountOutcome::UPDATE_REFUSED, status);
                          return;
                      default:
                          logError(status, body);
                          finish(done, AccountOutcome::NETWORK_ERROR, status);
                      }
                  });
}

// Ends the session on this device first and then tells the service, so the player is logged out
// here whatever the reply is.
void Accounts::logout(Player* player, std::function<void(bool ok)> done) {
    // Built before the token is cleared; the other way round, the request would have no token to
    // send.
    std::vector<NameValuePair> fields = Requests::withToken({}, *player);
    player->token.clear();
    Settings::getInstance().save();
    if (fields.empty()) { // no session to end
        if (done) {
            done(false);
        }
        return;
    }
    Network::post(Network::urlFor(Endpoint::USERS_LOGOUT), std::move(fields),
                  Requests::reportOutcome("logged out", "logout: the service kept the session",
                                          std::move(done)));
}

// Gets a new session token by logging in again with the stored email and password. `done` receives
// the token, or an empty string when that is not possible. Calls made while a login is under way
// join the waiting list, so three calls lead to one request and three answers.
void Accounts::renewSession(std::function<void(std::string token)> done) {
    // Those waiting for the login under way; it tells them all.
    static std::vector<std::function<void(std::string)>> waiting;
    waiting.push_back(std::move(done));
    // The first caller in the list starts the login; later ones only wait for its result.
    if (waiting.size() > 1) {
        return;
    }
    auto tellAll = [](const std::string& token) {
        std::vector<std::function<void(std::string)>> told;
        // The list is emptied before any waiter runs. A waiter that calls renewSession again
        // therefore starts a new login, instead of growing the list being walked or waiting for
        // one that has ended.
        told.swap(waiting);
        for (auto& waiter : told) {
            waiter(token);
        }
    };
    Settings& settings = Settings::getInstance();
    const Player& player = settings.player;
    // These two exist only to put the shared passwords through setPassword, so that they can be
    // compared with player.pass in its stored form.
    Player guest, social;
    guest.setPassword(settings.guestPassword);
    social.setPassword(settings.socialPassword);
    // Guest and social accounts use passwords from the settings rather than one of the player's
    // own, so they cannot log in again this way. An empty email or password rules it out too.
    bool ownPassword = !player.email.empty() && !player.pass.empty() &&
                       player.email != "guestemail" && player.pass != guest.pass &&
                       player.pass != social.pass;
    if (!ownPassword) {
        // No request is sent, and `done` runs before renewSession returns.
        tellAll({});
        return;
    }
    std::vector<NameValuePair> fields = {
        {"email", player.email}, {"pass", player.pass}, {"type", "1"}, {"fid", ""}};
    Network::post(Network::urlFor(Endpoint::USERS_LOGIN), std::move(fields),
                  [tellAll](int status, std::string body) {
                      Settings& settings = Settings::getInstance();
                      Json json(body);
                      std::string token = json.get("users", Requests::TOKEN_FIELD, 0);
                      // The id must be that of the current player: a token for another account
                      // would not fit the userid sent with later requests.
                      if (status != 200 || token.empty() ||
                          json.get("users", "id", 0) != settings.player.userid) {
                          Log::write("session: logging in again failed: " + std::to_string(status));
                          tellAll({});
                          return;
                      }
                      settings.player.token = token;
                      settings.save();
                      Log::write("session: logged in again");
                      tellAll(token);
                  });
}

bool Accounts::spc_email_isvalid(char const* address) {
    if (address == nullptr) {
        return false;
    }
    static const char specials[] = "()<>@,;:\\\"[]";
    auto isSpecial = [](unsigned char c) {
        // strchr also finds the terminating zero, so without the first test the end of the text
        // would count as special.
        return c != '\0' && std::strchr(specials, c) != nullptr;
    };
    auto isVisible = [](unsigned char c) { return c >= 33 && c <= 126; };

    const unsigned char* start = reinterpret_cast<const unsigned char*>(address);
    const unsigned char* c = start;
    // The local part, up to the first "@" outside a quoted string.
    for (; *c != '\0'; ++c) {
        // A quote may open at the start, after a dot or after another quote. The test for the
        // start comes first, so c[-1] is not read before the text begins. Any other quote falls
        // through and is refused as special.
        bool opensQuote = *c == '"' && (c == start || c[-1] == '.' || c[-1] == '"');
        if (opensQuote) {
            for (++c; *c != '"'; ++c) {
                if (*c == '\0') {
                    return false; // the quoted string never ends
                }
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string. A space is allowed only in this form.
                if (*c == '\\') {
                    ++c;
                    if (*c == ' ') {
                        continue;
                    }
                }
                if (!isVisible(*c)) {
                    return false; // also the end of the text right after a backslash
                }
            }
            ++c; // past the closing quote
            if (*c == '@') {
                break;
            }
            // After the closing quote only "@" or a dot may follow. The end of the text is refused
            // here too, so the step after `continue` cannot pass the terminator.
            if (*c != '.') {
                return false;
            }
            continue; // the loop steps past the "."
        }
        if (*c == '@') {
            break;
        }
        if (!isVisible(*c) || isSpecial(*c)) {
            return false;
        }
    }
    // The loop may have ended without an "@". An empty local part, as in "@c.de", and one that
    // ends in a dot are refused as well.
    if (*c != '@' || c == start || c[-1] == '.') {
        return false;
    }
    // The domain.
    const unsigned char* domain = ++c;
    if (*domain == '\0') {
        return false;
    }
    int dots = 0;
    for (; *c != '\0'; ++c) {
        if (*c == '.') {
            // A dot may not open the domain or follow another dot: "a@.de" and "a@c..de" fail.
            if (c == domain || c[-1] == '.') {
                return false;
            }
            ++dots;
        }
        // "@" is among the specials, so a second one in the domain is refused.
        if (!isVisible(*c) || isSpecial(*c)) {
            return false;
        }
    }
    return dots > 0;
}

// False means the address failed the check: no request is sent, `done` is not called and the
// settings' player is unchanged.
bool Accounts::registerWithEmail(const std::string& email, const std::string& password,
                                 const std::string& user, Callback done) {
    if (!spc_email_isvalid(email.c_str())) {
        return false;
    }
    registerUser(&playerWith(email, password, user), ACCOUNT_EMAIL, "", std::move(done));
    return true;
}

void Accounts::loginWithEmail(const std::string& email, const std::string& password,
                              const std::string& user, Callback done) {
    // The address is not checked here; a login with a malformed one still goes to the service.
    loginUser(&playerWith(email, password, user), ACCOUNT_EMAIL, "", std::move(done));
}

bool Accounts::registerGuest(const std::string& name, Callback done) {
    // Counts bytes, not letters, so an accented letter in UTF-8 counts as two or more. A name that
    // is too short leaves the player unchanged and `done` uncalled.
    if (name.size() < MIN_GUEST_NAME) {
        return false;
    }
    const std::string& password = Settings::getInstance().guestPassword;
    // renewSession recognizes guests by this same email text, so the two must be changed together.
    registerUser(&playerWith("guestemail", password, name), ACCOUNT_GUEST, "", std::move(done));
    return true;
}

void Accounts::registerSocial(const std::string& name, const std::string& email,
                              const std::string& id, Callback done) {
    const std::string& password = Settings::getInstance().socialPassword;
    // The id travels as fid, and a user who already exists is logged in by the 409 branch of
    // registerUser.
    registerUser(&playerWith(email, password, name), ACCOUNT_SOCIAL, id, std::move(done));
}

void Accounts::linkSocial(const std::string& name, const std::string& email, const std::string& id,
                          Callback done) {
    Settings& settings = Settings::getInstance();
    // Copied before playerWith overwrites the player in the call below; after that the old email,
    // password and name would be gone.
    Player before = settings.player;
    updateUser(&playerWith(email, settings.socialPassword, name), ACCOUNT_SOCIAL, id,
               [before, done = std::move(done)](AccountResult result) {
                   // Any outcome but UPDATED puts the old details back, so the player goes on with
                   // the account as it was. pass is assigned directly, because the copy already
                   // holds the stored form and setPassword expects a password as given.
                   if (result.outcome != AccountOutcome::UPDATED) {
                       Player& player = Settings::getInstance().player;
                       player.email = before.email;
                       player.pass = before.pass;
                       player.user = before.user;
                   }
                   if (done) {
                       done(result);
                   }
               });
}
