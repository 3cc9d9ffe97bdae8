// Facebook: the game's side of the social-network link. It logs the player in (asking for the
// "email" permission), asks for the profile's name, e-mail and id with the "me" request, asks
// for the publish permission and shares a link, turning the plug-in's callbacks into the
// game's. Each screen that uses it owns one; making one makes it the plug-in's listener, so the
// newest one hears the callbacks. Access tokens never pass through here.
#pragma once

#include "platform/FacebookPlugin.h"

#include <functional>
#include <string>

class Facebook : public FacebookListener {
public:
    using LoginCallback = std::function<void(bool, std::string, std::string, std::string)>;
    using PermissionCallback = std::function<void(bool)>;

    explicit Facebook(FacebookPlugin& plugin = FacebookPlugin::getInstance());
    ~Facebook() override;
    Facebook(const Facebook&) = delete;
    Facebook& operator=(const Facebook&) = delete;

    // Hears (success, name, e-mail, id) once: at once through "me" when logged in already, else
    // after the "email" permission was granted. A new login replaces a pending callback.
    void login(LoginCallback callback);
    void getMyInfo();
    void requestEmailPermission(PermissionCallback callback);
    void requestPublishPermission(PermissionCallback callback);
    bool hasPublishPermission();
    bool isLoggedIn() const;
    // Shares a link to the game's site with the text and the game's icon.
    void share(const std::string& text);

    // The site a share links to.
    static void setShareLink(const std::string& link);
    static const std::string& getShareLink();

    // FacebookListener
    void onLogin(bool success, const std::string& message) override;
    void onPermission(bool success, const std::string& message) override;
    void onAPI(const std::string& tag, const std::string& jsonText) override;
    void onSharedSuccess(const std::string& message) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel(const std::string& message) override;
    void onFetchFriends(bool success, const std::string& message) override;

    LoginCallback loginCallback;           // empty when no login is pending
    PermissionCallback permissionCallback; // empty when no permission request is pending
    std::string name;                      // of the logged-in user, from "me"
    std::string id;
    std::string email;

private:
    bool isGranted(const std::string& permission);

    FacebookPlugin& plugin;
};
