/*
 * Puts up a timed message: show() builds the banner, fills its label, starts the action that waits
 * and then removes it, and hangs it on the running scene.
 */
#include "ui/hud/ErrorInfoView.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "scene/ViewLayout.h"
#include "ui/hud/AlertDialog.h"

namespace {

const char* LAYOUT = "res/ErrorAlert.csb";

// Only the bytes from a to z change, so the bytes of accented UTF-8 letters pass through as they
// are.
std::string asciiUpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

} // namespace

ErrorInfoView* ErrorInfoView::show(const std::string& text) {
    auto* banner = new ErrorInfoView();
    banner->setContentSize({static_cast<float>(AlertDialog::DESIGN_WIDTH),
                            static_cast<float>(AlertDialog::DESIGN_HEIGHT)});
    AlertDialog::centerMenuView(banner);
    eng::Node* layout = ViewLayout::load(LAYOUT);
    banner->addChild(layout);
    banner->label = ViewLayout::child<eng::Label>(layout, LAYOUT, "text");
    banner->label->setString(asciiUpperCase(text));
    banner->runAction(
        eng::Sequence::create({eng::DelayTime::create(LIFETIME), eng::RemoveSelf::create()}));
    // Without a running scene the banner is still returned, but it has no parent.
    if (eng::Node* scene = eng::Director::getInstance().getRunningScene()) {
        scene->addChild(banner);
    }
    return banner;
}

const std::string& ErrorInfoView::getText() const {
    return label->getString();
}
