// AlertDialog: the game's small window. A title, a text, a close button and, when the caller
// gives a confirm action, an OK button; a cost icon (money or gold) when the text is a price.
// Variants: an airline's notice signed with its logo, and the notice of the buildings an
// airline's planes need. Every dialog is added to the running scene on top of everything and
// swallows the touches below it; the caller decides whether to tag it modal. A dialog removes
// itself when one of its buttons is pressed, and its buttons act once.
#pragma once

#include "content/Config.h"
#include "engine/Scene.h"
#include "scene/ViewLayout.h"

#include <functional>
#include <string>

class Airline;

class AlertDialog : public eng::Layer {
public:
    // Cost icon of `show`'s kind.
    enum Kind : int {
        KIND_PLAIN = 0, // no icon
        KIND_MONEY = 1, // the money icon: the text is a money price
        KIND_GOLD = 2,  // the gold icon: the text is a gold price
    };
    static constexpr int DESIGN_HEIGHT = 640; // screens are laid out for this height
    static constexpr int DESIGN_WIDTH = 1136; // and this width

    // "res/alert_layout.csb": "titleText", "descriptText", "okButton" (shown only with a
    // confirm action; runs it, then the dialog goes), "closeButton" (runs the close action if
    // any; the dialog goes), "moneyIcon" (kind 1 only), "goldIcon" (kind 2 only).
    static AlertDialog* show(const std::string& title, const std::string& text,
                             std::function<void()> onClose, std::function<void()> onConfirm,
                             int kind = KIND_PLAIN);
    // As show with "res/airline_messages_layout.csb" and no cost icon; the airline's logo
    // (catalogue "logo" of "airlines") stands where the hidden "airlineLogo" is.
    static AlertDialog* showAirlineDialogue(int airlineId, const std::string& title,
                                            const std::string& text, std::function<void()> onClose,
                                            std::function<void()> onConfirm,
                                            const Json& catalogue = Config::getInstance());
    // The alert layout with only its close button, and below the text the pictures of the five
    // buildings the airline's fleet needs (showAirlineRequiredBuildings).
    static AlertDialog* showAirlineRequirements(const std::string& title, const std::string& text,
                                                Airline* airline,
                                                const Json& catalogue = Config::getInstance());
    // Adds to `parent` the pictures of the largest runway, terminal, hangar, fuel station and
    // plane park any plane type of the airline needs, left to right 120 points apart, each fitted
    // to a 100-point square. A need of type 0 (none) shows no picture.
    static void showAirlineRequiredBuildings(Airline* airline, eng::Node* parent,
                                             const Json& catalogue = Config::getInstance());

    // Places a screen laid out for 1136 x 640 in the middle of the visible area: y =
    // trunc((visible height - 640) / 2), and likewise x for windows wider than 1136.
    static void centerMenuView(eng::Node* node);
    // Scales the sprite to fit a 100-point square.
    static void resizeSprite(eng::Sprite* sprite);

    // An open dialog of that node name is in the running scene, directly or up to three levels
    // down (a caller names the dialog it shows, e.g. "exitDialog", to keep to one at a time).
    static bool isOpen(const std::string& name);
    // Any open dialog is in the running scene, as isOpen looks for one.
    static bool anyOpen();

    // The dialog's parts (for tests and callers that restyle them).
    eng::Node* getLayout() const { return layout; }
    eng::Button* getOkButton() const { return okButton; }
    eng::Button* getCloseButton() const { return closeButton; }

private:
    AlertDialog() = default;
    // Loads the layout, fills the texts, wires the buttons and the touch guard.
    void build(const std::string& layoutFile, const std::string& title, const std::string& text,
               std::function<void()> onClose, std::function<void()> onConfirm);
    // The layout's part of that name (a hidden stand-in, reported, when it lacks one).
    template <typename T>
    T* child(const std::string& name) {
        return ViewLayout::child<T>(layout, layoutName, name);
    }
    // Removes the dialog (once), then runs the action.
    void finish(const std::function<void()>& action);
    // isOpen and anyOpen: an open dialog of that name (any name when null) in the scene.
    static bool openIn(const std::string* name);
    // Adds the dialog to the running scene.
    void addToRunningScene();

    std::string layoutName;             // "res/x.csb" of the layout
    eng::Node* layout = nullptr;        // child
    eng::Button* okButton = nullptr;    // in the layout
    eng::Button* closeButton = nullptr; // in the layout
    std::function<void()> closeAction;
    std::function<void()> confirmAction;
    bool finished = false; // a button was pressed: the dialog is gone
};
