/*
 * Asks for a name and hands it once to the function given at creation. The constructor fills the
 * loaded layout and wires its two buttons: one runs submit, which cleans and checks the text, the
 * other closes without calling the function. An empty callback member means there is nothing left
 * to hand on.
 */
#include "ui/frontend/UsernameView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/TextField.h"
#include "online/Accounts.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/frontend/TextEntry.h"
#include "ui/hud/ErrorInfoView.h"

#include <utility>

UsernameView* UsernameView::create(std::function<void(std::string)> callback) {
    return new UsernameView(std::move(callback));
}

UsernameView::UsernameView(std::function<void(std::string)> callback)
    : callback(std::move(callback)) {
    setName("UsernameView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")
        ->setString(localizedText("createUsername"));
    ViewLayout::child<eng::Label>(layout, LAYOUT, "descriptLabel")
        ->setString(localizedText("createUserDescription"));
    nameField = ViewLayout::child<eng::TextField>(layout, LAYOUT, "username");
    nameField->setPlaceHolder(localizedText("usernameHint"));
    TextEntry::limit(nameField, TextEntry::MAX_NAME);
    auto* saveButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "saveButton");
    saveButton->setTitleText(localizedText("continueBtn"));
    saveButton->setCallback([this](eng::Button*) { submit(); });
    ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton")
        ->setCallback([this](eng::Button*) { close(); });
}

void UsernameView::submit() {
    if (!callback) {
        return;
    }
    std::string name = TextEntry::clean(nameField->getString(), TextEntry::MAX_NAME);
    if (name.size() < Accounts::MIN_GUEST_NAME) {
        ErrorInfoView::show(localizedText("nameshrt"));
        return;
    }
    // Moved out and then nulled, because a moved-from std::function has no guaranteed state; a
    // repeated press then stops at the test at the top.
    std::function<void(std::string)> handOn = std::move(callback);
    callback = nullptr;
    // Keeps the view alive until submit returns, as close takes it out of its parent before the
    // name is handed on.
    eng::RefPtr<UsernameView> hold(this);
    close();
    handOn(name);
}

void UsernameView::close() {
    removeFromParent();
}
