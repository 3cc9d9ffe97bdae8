// InventoryView: the resources the airport holds, as a scrolling row of cards, with the two gift
// buttons: give one unit of the selected resource to a friend, or ask friends for one. Both pick
// the friend in the friend picker, then ask the service while the loading marker covers the
// screen.
//
// A given unit leaves the inventory only when the service confirms the gift (GiftCommands), and
// the game is saved at once: the service has already moved the unit, so a kill before the next
// autosave would otherwise give it back. A refused or lost request keeps the unit.
#pragma once

#include "engine/Scene.h"
#include "persistence/Json.h"
#include "persistence/Player.h"
#include "ui/ScreenLife.h"
#include "ui/hud/LoadinIconView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Airport;
class Settings;

namespace eng {
class Button;
class Label;
class ScrollView;
} // namespace eng

class InventoryView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/inventory_layout.csb";
    static constexpr const char* ITEM_LAYOUT = "inventory_item.csb";
    static constexpr float CARD_PITCH = 260;    // points between two cards
    static constexpr float CARD_X = 168.85f;    // centre of the first card
    static constexpr float CARD_Y = 201;        // centre line of the cards
    static constexpr float PICTURE_WIDTH = 200; // a wider picture is scaled down to this
    static constexpr int PICKER_ORDER = 10;     // the friend picker, above the layout
    static constexpr int MARKER_ORDER = 20;     // the loading marker, above everything

    // The inventory of that airport; gifts go out as the settings' player; `saveGame` runs
    // after a gift the service took (may be empty). Built at once (setup).
    static InventoryView* create(Airport& airport, Settings& settings,
                                 std::function<void()> saveGame, const Json& catalogue);
    ~InventoryView() override;

    // --- The cards -----------------------------------------------------------------------

    // Loads the layout, sets the title and button texts and builds the cards.
    void setup();
    // One card per "showInInventory" entry of "resources", in file order; the group's first
    // entry is selected when it has a card; the row scrolls to its start.
    void setupResources();
    // The card of a resource, kept with its type among the cards; the caller places it in the
    // row.
    eng::Node* createShopItem(int type, const std::string& picture, const std::string& name,
                              const std::string& description, float quantity);
    // Enlarges the card and shows the description; the gift buttons then act on `type`.
    void selectItem(eng::Node* card, int type, const std::string& description);

    // --- Gifts ---------------------------------------------------------------------------

    // "buyButton": "ntenuffgift" without a unit of the selected type, else the friend picker,
    // whose choice gets the gift.
    void onSendClicked();
    // "requestButton": the friend picker, whose choice is asked for a unit.
    void onRequestClicked();
    // The friend picker's choices: one unit of the selected type given to, or asked of, the
    // friend. The marker covers the screen until the service answers.
    void sendGiftTo(const Player& friendPlayer);
    void requestGiftFrom(const Player& friendPlayer);

    // "closeButton".
    void close();

    // --- Inspection ----------------------------------------------------------------------

    eng::Node* getLayout() const { return layout; }
    eng::ScrollView* getScrollView() const { return scroll; }
    eng::Node* getSelectedCard() const { return selectedCard; }
    // The resource the buttons act on; 0 while no card is selected.
    int getSelectedType() const { return selectedType; }
    // The card of that resource; null when it has none.
    eng::Node* cardOfType(int type) const;
    // A gift request is out.
    bool isWaiting() const { return marker.isShown(); }

private:
    struct Card {
        eng::Node* node = nullptr;          // in the row
        eng::Label* quantityText = nullptr; // in the card
        int type = 0;                       // resource id
    };

    InventoryView(Airport& airport, Settings& settings, std::function<void()> saveGame,
                  const Json& catalogue);
    // Opens the friend picker over the view; `chosen` gets the friend picked.
    void openFriendPicker(std::function<void(Player)> chosen);
    // The service's answer to a gift of one unit of `type`.
    void onGiftSent(int type, bool delivered);
    void refreshQuantity(int type);
    // The gift buttons act only once a card is chosen.
    void enableButtons(bool enabled);

    Airport& airport;
    Settings& settings;
    std::function<void()> saveGame;
    const Json& catalogue;

    eng::Node* layout = nullptr;               // child
    eng::ScrollView* scroll = nullptr;         // in the layout
    eng::Label* descriptText = nullptr;        // in the layout
    eng::Button* buyButton = nullptr;          // in the layout: give
    eng::Button* requestButton = nullptr;      // in the layout: ask
    std::vector<Card> cards;                   // in row order
    eng::Node* selectedCard = nullptr;         // one of the cards; null until one is chosen
    int selectedType = 0;                      // resource of the selected card; 0 without one
    CoveringMarker marker{this, MARKER_ORDER}; // child while a gift request is out

    ScreenLife life; // replies check it
};
