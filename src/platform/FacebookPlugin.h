// FacebookPlugin: the social-network plug-in the game reaches through Facebook, and the one
// implementation this game ships: a local stand-in that never leaves the machine. Logging in
// asks the player's consent in the game's own dialog for this installation's profile: a name
// typed once, an id of 32 random hexadecimal digits and an e-mail address made from the id under
// "social.invalid", kept in "social_profile.json" in the data directory. Consent grants "email"
// and "publish_actions"; a refusal fails the login. The "me" request answers name, e-mail and id;
// a share is appended to "shared.json" and succeeds. There is no access token.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// What the plug-in reports back. Every callback comes on the game thread.
class FacebookListener {
public:
    virtual ~FacebookListener() = default;
    virtual void onLogin(bool success, const std::string& message) = 0;
    virtual void onPermission(bool success, const std::string& message) = 0;
    virtual void onAPI(const std::string& tag, const std::string& jsonText) = 0;
    virtual void onSharedSuccess(const std::string& message) = 0;
    virtual void onSharedFailed(const std::string& message) = 0;
    virtual void onSharedCancel(const std::string& message) = 0;
    virtual void onFetchFriends(bool success, const std::string& message) = 0;
};

struct FacebookShareInfo {
    int type = 1;      // 1: a link
    std::string link;  // the page the share points at
    std::string title; // the share's title
    std::string text;  // the player's words
    std::string image; // address of the picture
};

class FacebookPlugin {
public:
    // The player's answer to the consent dialog: granted, and the profile name typed (the
    // known name when none was asked for).
    using ConsentAnswer = std::function<void(bool granted, std::string name)>;
    // Shows the consent dialog for the profile; `knownName` is empty when the profile has no
    // name yet, and the dialog then asks for one. It calls `answer` exactly once; a dialog
    // that goes with its screen unanswered refuses.
    using ConsentPrompt = std::function<void(const std::string& knownName, ConsentAnswer answer)>;

    static constexpr const char* PROFILE_FILE = "social_profile.json";
    static constexpr const char* SHARED_FILE = "shared.json";
    static constexpr const char* EMAIL_DOMAIN = "social.invalid";
    static constexpr size_t ID_DIGITS = 32;

    // The plug-in in use.
    static FacebookPlugin& getInstance();

    // The screens install the dialog that asks for consent; without one every login is refused.
    static void setConsentPrompt(ConsentPrompt prompt);

    void init();
    // The listener that hears every callback (null: none); the last one set wins.
    void setListener(FacebookListener* listener);
    FacebookListener* getListener() const { return listener; }
    bool isLoggedIn() const;
    std::vector<std::string> getPermissionList() const;
    // Both ask for consent first when the player has not given it (that is the login).
    void requestReadPermissions(const std::vector<std::string>& permissions);
    void requestPublishPermissions(const std::vector<std::string>& permissions);
    // Only "me" is known: it answers {"name", "email", "id"} with the fields asked for.
    void api(const std::string& path, const std::string& method,
             const std::map<std::string, std::string>& params, const std::string& tag);
    void share(const FacebookShareInfo& info);
    std::string getUserID() const;
    std::string getSDKVersion() const;

    // Forgets the consent (the profile's name and id stay); the next login asks again.
    void logout();

private:
    struct Profile {
        std::string name;       // typed once
        std::string id;         // ID_DIGITS random hexadecimal digits
        bool consented = false; // the player allowed the game to use the profile
    };
    FacebookPlugin() = default;
    Profile loadProfile() const;
    bool saveProfile(const Profile& profile) const;
    // Asks for consent, then tells the listener of the login and of the permission request.
    void askConsent();

    FacebookListener* listener = nullptr; // not owned
    bool asking = false;                  // the consent dialog is up
};
