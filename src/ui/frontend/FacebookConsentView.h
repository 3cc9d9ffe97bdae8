// FacebookConsentView: the game's own dialog in which the player allows the local social
// network profile to be used for the login. The first time it also asks for the profile's name.
// It answers once: allowed with the name, or refused when the player declines or the dialog goes
// with its screen.
#pragma once

#include "engine/Scene.h"
#include "platform/FacebookPlugin.h"

#include <string>

namespace eng {
class Button;
class Label;
class TextField;
} // namespace eng

class FacebookConsentView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/social_consent.csb";

    // Makes this dialog the plug-in's consent prompt (shown over the running scene).
    static void install();

    // The dialog for the profile; `knownName` empty asks for a name.
    static FacebookConsentView* create(const std::string& knownName,
                                       FacebookPlugin::ConsentAnswer answer);
    ~FacebookConsentView() override;

    void allow();
    void deny();

    eng::Node* getLayout() const { return layout; }
    eng::TextField* getNameField() const { return nameField; }

private:
    FacebookConsentView(const std::string& knownName, FacebookPlugin::ConsentAnswer answer);
    void finish(bool granted, const std::string& name);

    std::string knownName;
    FacebookPlugin::ConsentAnswer answer; // empty once answered

    eng::Node* layout = nullptr; // child
    eng::Label* text = nullptr;
    eng::TextField* nameField = nullptr;
};
