/*
 * Keeps a local profile and a list of shares in two JSON files and answers the listener directly,
 * without any network call. The profile file is the source of truth: login state, permissions,
 * user id and "me" replies are each read from it afresh. Both permission requests lead to
 * askConsent(), whose dialog answer writes the profile before the listener hears the result.
 * Outside an open dialog, callbacks run before the requesting call returns.
 */
#include "platform/FacebookPlugin.h"

#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/JsonArray.h"
#include "persistence/JsonObject.h"
#include "persistence/Log.h"

#include <random>
#include <utility>

namespace {

// Held in a function-local static, so it exists from the first use; until a dialog is installed it
// is an empty function, which tests as false.
FacebookPlugin::ConsentPrompt& consentPrompt() {
    static FacebookPlugin::ConsentPrompt prompt;
    return prompt;
}

std::string randomId() {
    std::random_device device;
    static const char digits[] = "0123456789abcdef";
    std::string id;
    while (id.size() < FacebookPlugin::ID_DIGITS) {
        // Each 32-bit draw gives eight digits, lowest four bits first: 0x1A3 yields "3a100000".
        // Four draws fill the 32 digits.
        unsigned int bits = device();
        for (int i = 0; i < 8 && id.size() < FacebookPlugin::ID_DIGITS; ++i, bits >>= 4) {
            id += digits[bits & 0xF];
        }
    }
    return id;
}

// Accepts exactly what randomId() produces; uppercase digits or another length are rejected.
bool isProfileId(const std::string& id) {
    if (id.size() != FacebookPlugin::ID_DIGITS) {
        return false;
    }
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

} // namespace

FacebookPlugin& FacebookPlugin::getInstance() {
    static FacebookPlugin plugin;
    return plugin;
}

void FacebookPlugin::setConsentPrompt(ConsentPrompt prompt) {
    consentPrompt() = std::move(prompt);
}

void FacebookPlugin::init() {
    Log::write("social network: local profile");
}

void FacebookPlugin::setListener(FacebookListener* newListener) {
    listener = newListener;
}

bool FacebookPlugin::isLoggedIn() const {
    return loadProfile().consented;
}

std::vector<std::string> FacebookPlugin::getPermissionList() const {
    if (!isLoggedIn()) {
        return {};
    }
    return {"email", "publish_actions"};
}

void FacebookPlugin::requestReadPermissions(const std::vector<std::string>&) {
    askConsent();
}

void FacebookPlugin::requestPublishPermissions(const std::vector<std::string>&) {
    askConsent();
}

void FacebookPlugin::askConsent() {
    // With consent already stored no dialog appears, and the grant is reported at once.
    if (isLoggedIn()) {
        if (listener != nullptr) {
            listener->onPermission(true, "granted");
        }
        return;
    }
    if (asking) {
        return; // the dialog that is up answers this request too
    }
    if (!consentPrompt()) {
        Log::write("social network: no consent dialog; login refused");
        if (listener != nullptr) {
            listener->onLogin(false, "no consent dialog");
            listener->onPermission(false, "refused");
        }
        return;
    }
    asking = true;
    consentPrompt()(loadProfile().name, [this](bool granted, std::string name) {
        // Cleared before the listener is called, so a callback that asks again is not mistaken for
        // a request made while the dialog is up.
        asking = false;
        Profile profile = loadProfile();
        // A name already stored wins over the one passed in; the typed name counts only for a
        // profile that has none.
        if (profile.name.empty()) {
            profile.name = name;
        }
        if (granted && !profile.name.empty()) {
            // A valid id is kept, so consenting again after logout() gives the same id and the
            // same e-mail address.
            if (!isProfileId(profile.id)) {
                profile.id = randomId();
            }
            profile.consented = true;
            // Consent counts only once it is on disk, as isLoggedIn() rereads the file. A failed
            // write is therefore reported as a refusal.
            granted = saveProfile(profile);
        } else {
            granted = false;
        }
        // The listener may have been replaced while the dialog was up: the newest one hears.
        if (listener == nullptr) {
            return;
        }
        if (granted) {
            listener->onPermission(true, "granted");
        } else {
            // A refusal ends both things that may be waiting: first the login, then the permission
            // request. A grant is told through onPermission() alone.
            listener->onLogin(false, "refused");
            listener->onPermission(false, "refused");
        }
    });
}

void FacebookPlugin::api(const std::string& path, const std::string&,
                         const std::map<std::string, std::string>&, const std::string& tag) {
    if (listener == nullptr) {
        return;
    }
    Profile profile = loadProfile();
    // Any other path, or a profile without consent, gets an object holding only "error", so the
    // reader finds no name, e-mail or id in it.
    if (path != "me" || !profile.consented) {
        listener->onAPI(tag, "{\"error\":\"not allowed\"}");
        return;
    }
    std::string email = profile.id + "@" + EMAIL_DOMAIN;
    // The name is typed by the player, so it has to be quoted as JSON; a quotation mark in it
    // would otherwise break the reply.
    listener->onAPI(tag, "{\"name\":" + jsonQuoted(profile.name) + ",\"email\":" +
                             jsonQuoted(email) + ",\"id\":" + jsonQuoted(profile.id) + "}");
}

void FacebookPlugin::share(const FacebookShareInfo& info) {
    // Appending means rebuilding: the old entries are copied in order with their five known keys,
    // the new one goes last, and the whole file is rewritten. Any other key in an old entry is not
    // carried over.
    Json old(FileIO::readFromFile(SHARED_FILE));
    JsonArray shared("shared");
    for (int i = 0; i < old.getCount("shared"); ++i) {
        JsonObject entry;
        for (const char* key : {"type", "link", "title", "text", "image"}) {
            entry.addNameValue(key, old.get("shared", key, i));
        }
        shared.add(entry);
    }
    JsonObject entry;
    entry.addNameValue("type", info.type);
    entry.addNameValue("link", info.link);
    entry.addNameValue("title", info.title);
    entry.addNameValue("text", info.text);
    entry.addNameValue("image", info.image);
    shared.add(entry);
    bool written = FileIO::writeToFile(SHARED_FILE, "{" + shared.getString() + "}");
    if (listener == nullptr) {
        return;
    }
    if (written) {
        listener->onSharedSuccess("shared");
    } else {
        listener->onSharedFailed("shared.json could not be written");
    }
}

std::string FacebookPlugin::getUserID() const {
    Profile profile = loadProfile();
    return profile.consented ? profile.id : std::string();
}

std::string FacebookPlugin::getSDKVersion() const {
    return "local 1";
}

void FacebookPlugin::logout() {
    Profile profile = loadProfile();
    profile.consented = false;
    saveProfile(profile);
}

FacebookPlugin::Profile FacebookPlugin::loadProfile() const {
    Json json(FileIO::readFromFile(PROFILE_FILE));
    Profile profile;
    profile.name = json.get("profile", "name", 0);
    profile.id = json.get("profile", "id", 0);
    // The stored flag is not enough: with an empty name or an id of, say, 31 digits the player
    // counts as not logged in, and the next request asks for consent again.
    profile.consented = json.get("profile", "consented", 0) == "1" && !profile.name.empty() &&
                        isProfileId(profile.id);
    return profile;
}

bool FacebookPlugin::saveProfile(const Profile& profile) const {
    JsonObject entry;
    entry.addNameValue("name", profile.name);
    entry.addNameValue("id", profile.id);
    entry.addNameValue("consented", profile.consented ? 1 : 0);
    JsonArray array("profile");
    array.add(entry);
    return FileIO::writeToFile(PROFILE_FILE, "{" + array.getString() + "}");
}
