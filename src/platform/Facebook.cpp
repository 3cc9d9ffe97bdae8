/*
 * Drives login, permission requests and sharing as a chain of calls into the plug-in and callbacks
 * out of it. A login stores its callback, obtains the "email" permission if needed, then sends the
 * "me" request, whose reply in onAPI() fills the profile and ends the login. A refusal ends it
 * through onLogin() instead. The two pending callbacks are the state that links these steps, and
 * each is cleared before it runs.
 */
#include "platform/Facebook.h"

#include "online/Network.h"
#include "persistence/Log.h"

#include <rapidjson/document.h>
#include <utility>

namespace {

// One link for all instances. Returning a reference lets setShareLink() replace the value that
// later shares read.
std::string& shareLink() {
    static std::string link = "https://orvalis.invalid/";
    return link;
}

std::string member(const rapidjson::Document& json, const char* name) {
    // RapidJSON's FindMember() requires an object. A reply that failed to parse leaves the
    // document null, so it yields an empty string here.
    if (!json.IsObject()) {
        return {};
    }
    auto found = json.FindMember(name);
    if (found == json.MemberEnd() || !found->value.IsString()) {
        return {};
    }
    return found->value.GetString();
}

} // namespace

Facebook::Facebook(FacebookPlugin& plugin) : plugin(plugin) {
    plugin.setListener(this);
}

Facebook::~Facebook() {
    // A newer instance may have taken over as listener. If A is made, then B, destroying A must
    // leave B registered.
    if (plugin.getListener() == this) {
        plugin.setListener(nullptr);
    }
}

void Facebook::setShareLink(const std::string& link) {
    shareLink() = link;
}

const std::string& Facebook::getShareLink() {
    return shareLink();
}

void Facebook::login(LoginCallback callback) {
    // Stored before any plug-in call, because api() answers through onAPI() before it returns, so
    // the callback may run inside login() itself.
    loginCallback = std::move(callback);
    if (plugin.isLoggedIn()) {
        getMyInfo();
        return;
    }
    // Only a grant is handled here: on a refusal the plug-in also calls onLogin(false), which
    // reports the failure to loginCallback.
    permissionCallback = [this](bool granted) {
        if (granted) {
            getMyInfo();
        }
    };
    plugin.requestReadPermissions({"email"});
}

void Facebook::getMyInfo() {
    plugin.api("me", "GET", {{"fields", "name,email"}}, "me");
}

void Facebook::requestEmailPermission(PermissionCallback callback) {
    permissionCallback = std::move(callback);
    plugin.requestReadPermissions({"email"});
}

void Facebook::requestPublishPermission(PermissionCallback callback) {
    permissionCallback = std::move(callback);
    plugin.requestPublishPermissions({"publish_actions"});
}

// Walks the whole list even after a match, so that the other permissions reach the log.
bool Facebook::hasPublishPermission() {
    bool found = false;
    for (const std::string& permission : plugin.getPermissionList()) {
        if (permission == "publish_actions") {
            found = true;
        } else {
            Log::write("##FB>> permission " + permission);
        }
    }
    return found;
}

bool Facebook::isLoggedIn() const {
    return plugin.isLoggedIn();
}

void Facebook::share(const std::string& text) {
    FacebookShareInfo info;
    info.type = 1;
    info.link = shareLink();
    info.title = "Orvalis";
    info.text = text;
    // The path is joined without a separator, so the service URL has to supply the slash.
    info.image = Network::getServiceUrl() + "games/brevanta/media/icon.png";
    plugin.share(info);
}

bool Facebook::isGranted(const std::string& permission) {
    for (const std::string& granted : plugin.getPermissionList()) {
        if (granted == permission) {
            return true;
        }
    }
    return false;
}

void Facebook::onLogin(bool success, const std::string&) {
    if (success) {
        Log::write("##FB> permission list: ");
        for (const std::string& permission : plugin.getPermissionList()) {
            Log::write("##FB>> permission " + permission);
        }
        Log::write("##FB> user id: " + plugin.getUserID());
        Log::write("##FB> FBSDK version: " + plugin.getSDKVersion());
        getMyInfo();
        return;
    }
    if (loginCallback) {
        LoginCallback callback = std::move(loginCallback);
        loginCallback = nullptr;
        callback(false, "", "", "");
    }
}

void Facebook::onPermission(bool success, const std::string& message) {
    if (permissionCallback) {
        // Moved out and cleared first, since the callback may lead to a new permission request
        // whose callback must not be wiped afterwards.
        PermissionCallback callback = std::move(permissionCallback);
        permissionCallback = nullptr;
        callback(success);
    }
    Log::write("##FB> persmmisions: " + message);
}

void Facebook::onAPI(const std::string& tag, const std::string& jsonText) {
    Log::write("FACEBOOK RETURNED ONAPI Key somethin: " + tag);
    if (tag == "me") {
        rapidjson::Document json;
        json.Parse(jsonText.c_str());
        // Name and id are overwritten on every "me" reply, so an error reply empties them; the
        // e-mail changes only when "email" is granted.
        name = member(json, "name");
        id = member(json, "id");
        if (isGranted("email")) {
            email = member(json, "email");
            if (loginCallback) {
                LoginCallback callback = std::move(loginCallback);
                loginCallback = nullptr;
                // A reply without the profile's id is a failed login, not an empty account.
                bool complete = !id.empty() && !email.empty();
                callback(complete, complete ? name : "", complete ? email : "", complete ? id : "");
            }
        } else {
            // Without the permission the login stays pending: consent is asked for, and a grant
            // sends "me" again, which comes back to this method.
            requestEmailPermission([this](bool granted) {
                if (granted) {
                    getMyInfo();
                }
            });
        }
    }
    Log::write("##FB onAPI: tag -> " + tag + ", json -> " + jsonText);
}

void Facebook::onSharedSuccess(const std::string& message) {
    Log::write("##FB> sharing succeeded: " + message);
}

void Facebook::onSharedFailed(const std::string& message) {
    Log::write("##FB> sharing failed: " + message);
}

void Facebook::onSharedCancel(const std::string& message) {
    Log::write("##FB> cancel: " + message);
}

void Facebook::onFetchFriends(bool, const std::string& message) {
    Log::write("##FB> friends fetched: " + message);
}
