/*
 * Puts the plug-in's consent question to the player and returns the reply through the `answer`
 * callback. The prompt registered by install builds a dialog over the running scene; allow and
 * deny both end in finish, and the destructor refuses if neither got that far. An empty `answer`
 * means the reply has been given, so it is emptied before the callback is called.
 */
#include "ui/frontend/FacebookConsentView.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/TextField.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/TouchGuard.h"
#include "ui/frontend/TextEntry.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/MenuManager.h"

#include <utility>

namespace {
constexpr int DIALOG_Z = 2000; // above every screen and the menu manager
}

void FacebookConsentView::install() {
    FacebookPlugin::setConsentPrompt(
        [](const std::string& knownName, FacebookPlugin::ConsentAnswer answer) {
            eng::Scene* scene = eng::Director::getInstance().getRunningScene();
            // With no scene to show the dialog in, the request is refused at once, so the plug-in
            // still gets its reply.
            if (scene == nullptr) {
                answer(false, "");
                return;
            }
            FacebookConsentView* view = create(knownName, std::move(answer));
            view->setTag(MenuManager::MODAL_TAG);
            AlertDialog::centerMenuView(view);
            swallowTouchesBelow(view);
            scene->addChild(view, DIALOG_Z);
        });
}

FacebookConsentView* FacebookConsentView::create(const std::string& knownName,
                                                 FacebookPlugin::ConsentAnswer answer) {
    return new FacebookConsentView(knownName, std::move(answer));
}

FacebookConsentView::FacebookConsentView(const std::string& knownName,
                                         FacebookPlugin::ConsentAnswer answer)
    : knownName(knownName), answer(std::move(answer)) {
    setName("FacebookConsentView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")
        ->setString(localizedText("consent_title"));
    text = ViewLayout::child<eng::Label>(layout, LAYOUT, "descriptText");
    nameField = ViewLayout::child<eng::TextField>(layout, LAYOUT, "profileName");
    auto* allowButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "allowButton");
    auto* denyButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "denyButton");
    // A known name such as "Player1" gives "Player1: " and the consent text, with the name field
    // hidden. Without one, the request for a name follows the text and the field is shown.
    text->setString(knownName.empty()
                        ? localizedText("consent_text") + " " + localizedText("consent_name")
                        : knownName + ": " + localizedText("consent_text"));
    nameField->setPlaceHolder(localizedText("usernameHint"));
    nameField->setVisible(knownName.empty());
    TextEntry::limit(nameField, TextEntry::MAX_NAME);
    allowButton->setTitleText(localizedText("allowBtn"));
    denyButton->setTitleText(localizedText("denyBtn"));
    allowButton->setCallback([this](eng::Button*) { allow(); });
    denyButton->setCallback([this](eng::Button*) { deny(); });
}

FacebookConsentView::~FacebookConsentView() {
    // Gone unanswered (its screen left): a refusal, so the plug-in is not left waiting.
    if (answer) {
        FacebookPlugin::ConsentAnswer pending = std::move(answer);
        answer = nullptr;
        pending(false, "");
    }
}

void FacebookConsentView::allow() {
    std::string name = knownName;
    if (name.empty()) {
        name = TextEntry::clean(nameField->getString(), TextEntry::MAX_NAME);
        // A name that is empty or only spaces does not count: the text changes to the request for
        // a name, and the dialog stays open with `answer` still pending.
        if (name.find_first_not_of(' ') == std::string::npos) {
            text->setString(localizedText("consent_name"));
            return;
        }
    }
    finish(true, name);
}

void FacebookConsentView::deny() {
    finish(false, "");
}

void FacebookConsentView::finish(bool granted, const std::string& name) {
    // A second press, or a press after the reply, ends here.
    if (!answer) {
        return;
    }
    FacebookPlugin::ConsentAnswer pending = std::move(answer);
    // A moved-from callback need not test as empty, so it is cleared explicitly; otherwise the
    // destructor could reply again.
    answer = nullptr;
    // Removal can drop the last reference to the dialog. This one keeps it alive until the
    // callback has returned, and the callback runs with the dialog already off the scene.
    eng::RefPtr<FacebookConsentView> hold(this);
    removeFromParent();
    pending(granted, name);
}
