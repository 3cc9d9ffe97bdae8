// ShopView: the in-game shop, a full-screen layer over the airport. The player browses the pages
// of the catalogue's "shopHeaders", buys resources and engineers outright, and buys buildings
// and map work through the edit bar: the shop layout hides, the bar ("res/buildbar_layout.csb")
// shows at the bottom, and the map below takes the touches (the building being placed follows
// the finger, the map tools lay tiles) until the bar's build or back button ends the edit.
//
// Every order goes through ShopCommands, the operations the autopilot uses: the view only asks
// (the gold offers, the "building_cost" confirmation) and shows. A refusal is posted by the
// model as event 1, which the menu manager shows as the banner; nothing is charged.
//
// The view owns its Shop and its commands; an edit still open when the view goes is backed out
// by the commands, and the preview building of the last "more info" goes with the view.
#pragma once

#include "content/Config.h"
#include "content/Shop.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "sim/BuildingCommands.h"
#include "sim/ShopCommands.h"
#include "ui/ScreenLife.h"
#include "ui/construction/CardSelection.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Airport;
class Building;
class Settings;
class Tutorial;

namespace eng {
class TouchListener;
}

class ShopView : public eng::Layer {
public:
    static constexpr float HEADER_PITCH = 240; // points between two page headers
    static constexpr float HEADER_X = 168.85f; // centre of the first header
    static constexpr float CARD_PITCH = 260;   // points between two item cards
    static constexpr float CARD_X = 169.6f;    // centre of the first card
    static constexpr float CARD_Y = 201;       // centre line of headers and cards
    static constexpr float HEADER_PICTURE_WIDTH = 200;
    static constexpr float ITEM_PICTURE_SIZE = 150; // longer side of a card's picture
    static constexpr float SELECTED_SCALE = CardSelection::SELECTED_SCALE;
    static constexpr float SELECT_SECONDS = CardSelection::SELECT_SECONDS;
    static constexpr int CARD_ORDER = CardSelection::CARD_ORDER;
    static constexpr int INFORMATION_MENU_ORDER = 10; // above the layout and the edit bar
    static constexpr int SELECTED_ORDER = CardSelection::SELECTED_ORDER;
    static const eng::Color3B LOCKED_TINT; // a locked card's picture and frame

    // A shop over that airport: the tutorial points at its buy and build buttons, the settings
    // keep the page shown last and its scroll offset, `clickTouchOffset` is the drag (points)
    // past which a touch on the header row is no tap. Call setup once it is in the scene.
    static ShopView* create(Airport& airport, Tutorial& tutorial, Settings& settings,
                            int clickTouchOffset, const Json& catalogue = Config::getInstance());
    ~ShopView() override;

    // --- Pages ---------------------------------------------------------------------------

    // Loads the layout, fills the balances and the title, shows the headers and reopens the
    // page the settings remember.
    void setup();
    // The page headers in the scroll view; the description, back and buy buttons hidden.
    void createAndShowHeaders();
    void createHeaderItem(const std::string& picture, const std::string& label,
                          const std::string& groupKey, int groupId);
    // Opens the page of that catalogue group, unless the touch was a drag across the headers.
    void onHeaderItemClicked(const std::string& groupKey, int groupId);
    // The card of an item (locked below its level), added to the scroll view by the caller.
    eng::Node* createShopItem(const ShopItem& item);
    // Enlarges the card, shows the item's description and the buy button.
    void selectItem(eng::Node* card, const ShopItem* item);

    // --- Buying --------------------------------------------------------------------------

    // The buy button with the selected item: a resource at once (or its gold offer), anything
    // else through the edit bar.
    void onBuyButtonClicked();
    // Starts the edit of the selected item; when the model accepts it, the bar replaces the
    // shop layout.
    void showEditBar();
    // The bar's back button: the edit is undone and the shop shown again (not in the tutorial).
    void onEditBarBackClicked();
    // The bar's build button: asks for the confirmation of more than one tile, then charges.
    void onEditBarBuildClicked();
    // Charges the edit through the model (count units at rate R); `done(bool)` tells the bar
    // whether the purchase went through. A gold offer is asked first.
    void onBuildButtonClicked(int count, float rate, const std::function<void(bool)>& done);
    // The building or map work was charged: balances refreshed, the shop closes.
    void onBuildingBaught(const ShopItem& item);
    // The resource or engineer was charged and delivered: balances refreshed, "baught".
    void onResourceBaught(const ShopItem& item);

    // The close button: remembers the scroll offset and goes (not in the tutorial).
    void onCloseClicked();
    // The headers' back button on an item page (not in the tutorial).
    void onBackClicked();
    // Backs out any open edit and removes the view.
    void close();

    // --- Inspection ----------------------------------------------------------------------

    eng::Node* getLayout() const { return layout; }
    eng::Node* getEditBar() const { return editBar; }
    eng::ScrollView* getScrollView() const { return scroll; }
    const ShopItem* getSelectedItem() const { return selected; }
    eng::Node* getSelectedCard() const { return selectedCard; }
    Building* getPreviewBuilding() const { return preview.get(); }
    // The information menu of the preview; null while none is open.
    eng::Node* getInformationMenu() const { return informationMenu; }
    ShopCommands& getCommands() { return commands; }
    // The group id of the page shown; 0 on the headers.
    int getPageGroupId() const { return pageGroupId; }

private:
    ShopView(Airport& airport, Tutorial& tutorial, Settings& settings, int clickTouchOffset,
             const Json& catalogue);
    template <typename T>
    T* child(eng::Node* root, const std::string& layoutName, const std::string& name);
    void refreshBalances();
    // Clears the scroll view (cards and headers).
    void emptyScrollView();
    // The preview building of the item, made afresh, shown in the information menu.
    void showMoreInfo(const ShopItem& item);
    // Removes the information menu; it goes before the preview it reads.
    void closeInformationMenu();
    // Shows or hides the bar's two buttons.
    void showBarButtons(bool shown);
    // A two-button dialog titled "shop"; confirm runs `yes`, close runs `no`. Both run only
    // while this view is still open.
    void ask(const std::string& text, const std::function<void()>& yes,
             const std::function<void()>& no);
    // A dialog titled "shop" with its close button only.
    void tell(const std::string& text);
    // The touch bookkeeping of the header row's drag threshold.
    void listenForDrags();

    Airport& airport;
    Tutorial& tutorial;
    Settings& settings;
    const Json& catalogue;
    // When the view goes down with the scene, an edit is still open: the commands back it out,
    // but the building being placed would be handed to an event 3 that is never delivered.
    // This hands it back to the airport, which deletes it with itself; declared before the
    // commands, it acts after their back-out.
    struct PlacementKeeper {
        Airport* airport = nullptr;
        Building* building = nullptr; // to give back; null when the edit ended in play
        ~PlacementKeeper();
    };

    Shop shop;                        // the items shown, charging the airport
    PlacementKeeper keeper;           // see above
    ShopCommands commands;            // the orders; backs out an edit still open when the view goes
    BuildingCommands previewCommands; // what the information menu of a preview is built on
    float dragThreshold;              // "clickTouchOffset", points
    float rate = 0;                   // R, read at setup

    eng::Node* layout = nullptr;          // child: "res/shop_layout.csb"
    eng::ScrollView* scroll = nullptr;    // in the layout
    eng::Label* moneyText = nullptr;      // in the layout
    eng::Label* goldText = nullptr;       // in the layout
    eng::Label* descriptText = nullptr;   // in the layout
    eng::Button* backButton = nullptr;    // in the layout
    eng::Button* buyButton = nullptr;     // in the layout
    eng::Node* editBar = nullptr;         // child while the edit bar is up
    eng::Node* informationMenu = nullptr; // child while the preview's information shows
    eng::Button* barBackButton = nullptr; // in the edit bar
    eng::Button* buildButton = nullptr;   // in the edit bar

    const ShopItem* selected = nullptr; // owned by the shop; null until a card is chosen
    eng::Node* selectedCard = nullptr;  // in the scroll view; null with `selected`
    std::vector<eng::Node*> cards;      // the page's item cards, in the scroll view
    int pageGroupId = 0;                // the page shown; 0 on the headers
    float headersOffset = 0;            // the headers' scroll offset when a page was opened
    std::unique_ptr<Building> preview;  // the last "more info" building; not in the airport

    ScreenLife life;                            // ends with the view
    eng::TouchListener* dragListener = nullptr; // owned by the dispatcher
    bool moved = false;                         // the current touch dragged past the threshold
    float dragged = 0;                          // points dragged since the touch began
};
