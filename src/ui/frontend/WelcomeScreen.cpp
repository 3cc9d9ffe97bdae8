/*
 * Takes the name of the airport from a text field and writes it into the model. The save button
 * runs save, which passes the typed text through cleanName and then checks its length in bytes. A
 * refused name leaves the screen open for another try; an accepted one is stored, announced by an
 * event, and the screen removes itself.
 */
#include "ui/frontend/WelcomeScreen.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/TextField.h"
#include "model/Airport.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ErrorInfoView.h"

WelcomeScreen* WelcomeScreen::create(Airport& airport) {
    return new WelcomeScreen(airport);
}

WelcomeScreen::WelcomeScreen(Airport& airport) : airport(airport) {
    setName("WelcomeScreen");
    setContentSize({static_cast<float>(AlertDialog::DESIGN_WIDTH),
                    static_cast<float>(AlertDialog::DESIGN_HEIGHT)});
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")
        ->setString(localizedText("wlcomeNewManager"));
    ViewLayout::child<eng::Label>(layout, LAYOUT, "descriptLabel")
        ->setString(localizedText("wlcomeNewMsg"));
    nameField = ViewLayout::child<eng::TextField>(layout, LAYOUT, "airportNameTextField");
    nameField->setMaxLength(MAX_NAME_LENGTH);
    auto* saveButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "saveButton");
    saveButton->setTitleText(localizedText("continueBtn"));
    saveButton->setCallback([this](eng::Button*) { save(); });
}

// Works in two passes: control bytes are dropped first, then the spaces at both ends. For two
// spaces, "My Port" and a newline, the newline goes, first is 2, the last non-space is at 8, and
// substr(2, 7) gives "My Port".
std::string WelcomeScreen::cleanName(const std::string& typed) {
    std::string name;
    for (char c : typed) {
        // Where char is signed, bytes of 0x80 and above are negative and would fail the 0x20 test,
        // which would strip accented UTF-8 letters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            name += c;
        }
    }
    // Spaces around the name would count towards its length yet leave the name board blank.
    const size_t first = name.find_first_not_of(' ');
    // Nothing but spaces, or nothing at all: the empty result is then refused by save as too
    // short.
    if (first == std::string::npos) {
        return "";
    }
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool WelcomeScreen::save() {
    const std::string name = cleanName(nameField->getString());
    if (name.size() < MIN_NAME_BYTES) {
        ErrorInfoView::show(localizedText("nameshrt"));
        return false;
    }
    // Stored before the event is posted, so its listeners find the new name in the airport.
    airport.name = name;
    bb::EventDispatcher::getInstance()->notify(EVENT_WELCOME_DONE);
    removeFromParent();
    return true;
}
