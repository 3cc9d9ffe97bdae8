/*
 * Fills in the texts of the win message once, from the localized strings, and removes the screen
 * when its close button is pressed.
 */
#include "ui/frontend/GameWonView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"

GameWonView::GameWonView() {
    setName("GameWonView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    // Finds a label of this layout by name, for the three texts below.
    auto label = [this](const char* name) {
        return ViewLayout::child<eng::Label>(layout, LAYOUT, name);
    };
    label("title")->setString(localizedText("gamewon"));
    label("descript")->setString(localizedText("gamewonmsg"));
    label("shareMsgLabel")->setString(localizedText("sharemsg"));
    ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton")
        ->setCallback([this](eng::Button*) { close(); });
    ViewLayout::child<eng::Button>(layout, LAYOUT, "facebookShareBtn");
    ViewLayout::child<eng::Button>(layout, LAYOUT, "tweetBtn");
}

void GameWonView::close() {
    if (closed) {
        return;
    }
    // Marked closed before the removal, which can destroy this object, so no member is touched
    // afterwards and a repeated call does nothing.
    closed = true;
    removeFromParent();
}
