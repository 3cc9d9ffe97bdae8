/*
 * Shows the airport's resources as a row of cards and sends or requests one unit of the chosen one
 * as a gift. The catalogue decides which resources get a card, and choosing a card sets the type
 * that both gift buttons use. Each button opens a friend picker, whose choice starts an online
 * call; the answer comes back later and is dropped if the screen has gone by then. A delivered
 * gift is booked in the airport, shown on its card and then saved, while a request changes nothing
 * in the airport.
 */
#include "ui/construction/InventoryView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "model/Airport.h"
#include "online/Gifts.h"
#include "persistence/Settings.h"
#include "persistence/TextNumbers.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "sim/GiftCommands.h"
#include "ui/TouchGuard.h"
#include "ui/construction/CardSelection.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/LoadinIconView.h"
#include "ui/social/SelectFriendsView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* RESOURCES = "resources";
constexpr int GIFT_QUANTITY = 1; // units given or asked for at a time

// Part units are dropped, so a quantity of 2.9 shows as 2.
std::string wholeNumber(float value) {
    return std::to_string(toWholeNumber(std::floor(value)));
}

} // namespace

InventoryView* InventoryView::create(Airport& airport, Settings& settings,
                                     std::function<void()> saveGame, const Json& catalogue) {
    auto* view = new InventoryView(airport, settings, std::move(saveGame), catalogue);
    view->setup();
    return view;
}

InventoryView::InventoryView(Airport& airport, Settings& settings, std::function<void()> saveGame,
                             const Json& catalogue)
    : airport(airport), settings(settings), saveGame(std::move(saveGame)), catalogue(catalogue) {
    setName("InventoryView");
}

InventoryView::~InventoryView() = default;

// --- The cards ------------------------------------------------------------------------------

void InventoryView::setup() {
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    scroll = ViewLayout::child<eng::ScrollView>(layout, LAYOUT, "shopScrollView");
    descriptText = ViewLayout::child<eng::Label>(layout, LAYOUT, "descriptText");
    buyButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "buyButton");
    requestButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "requestButton");
    auto* closeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton");
    ViewLayout::child<eng::Label>(layout, LAYOUT, "shopTitleText")
        ->setString(localizedText("inventory"));
    scroll->setDirection(eng::ScrollView::Direction::Horizontal);

    closeButton->setCallback([this](eng::Button*) { close(); });
    buyButton->setTitleText(localizedText("giftsendBtn"));
    buyButton->setCallback([this](eng::Button*) { onSendClicked(); });
    requestButton->setTitleText(localizedText("giftsRequestBtn"));
    requestButton->setCallback([this](eng::Button*) { onRequestClicked(); });
    // The description holds placeholder text until a card is chosen.
    descriptText->setVisible(false);
    // Must come before setupResources, which enables the buttons again by choosing the first card.
    // With no card to choose they stay disabled.
    enableButtons(false);

    setupResources();
}

void InventoryView::setupResources() {
    scroll->removeAllItems();
    cards.clear();
    // The old cards leave the scroll view above, so the selection must not keep pointing at one of
    // them.
    selectedCard = nullptr;
    selectedType = 0;

    const int count = catalogue.getCount(RESOURCES);
    for (int i = 0; i < count; ++i) {
        // Skipped entries leave no gap, because positions below count the cards made and not the
        // catalogue index.
        if (textToInt(catalogue.get(RESOURCES, "showInInventory", i)) == 0) {
            continue;
        }
        const int type = textToInt(catalogue.get(RESOURCES, "id", i));
        const std::string description = localizedText(catalogue.get(RESOURCES, "descript", i));
        eng::Node* card = createShopItem(type, catalogue.get(RESOURCES, "basefile", i),
                                         localizedText(catalogue.get(RESOURCES, "name", i)),
                                         description, airport.inventory.getQuantityOfType(type));
        // createShopItem has already added this card to `cards`, hence the minus one: the first
        // card stands at CARD_X, the third at CARD_X plus two pitches.
        card->setPosition(CARD_PITCH * static_cast<float>(cards.size() - 1) + CARD_X, CARD_Y);
        // Added before it can be chosen, since adding sets the drawing order and would undo the
        // raised order of a selected card.
        scroll->addChild(card, CardSelection::CARD_ORDER);
        // The first card is chosen, so the screen opens with a description and its gift
        // buttons ready (the group's first entries may have no card).
        if (cards.size() == 1) {
            selectItem(card, type, description);
        }
    }
    // The last card's position plus CARD_X as the right margin: three cards need two pitches and
    // twice CARD_X. The inner container is never made narrower than the visible part, so a short
    // row still fills it.
    const float rowWidth = CARD_PITCH * static_cast<float>(cards.size()) + 2 * CARD_X - CARD_PITCH;
    scroll->setInnerContainerSize(
        {std::max(scroll->getContentSize().width, rowWidth), scroll->getContentSize().height});
    scroll->jumpToLeft();
}

eng::Node* InventoryView::createShopItem(int type, const std::string& picture,
                                         const std::string& name, const std::string& description,
                                         float quantity) {
    eng::Node* card = ViewLayout::load(ITEM_LAYOUT);
    auto* itemButton = ViewLayout::child<eng::Button>(card, ITEM_LAYOUT, "itemButton");
    eng::Node* imageView = ViewLayout::child<eng::Node>(card, ITEM_LAYOUT, "itemImageView");
    auto* quantityText = ViewLayout::child<eng::Label>(card, ITEM_LAYOUT, "quantityText");
    auto* itemName = ViewLayout::child<eng::Label>(card, ITEM_LAYOUT, "itemName");
    ViewLayout::child<eng::Node>(card, ITEM_LAYOUT, "topBar"); // under the name (the layout orders)

    // The resource's picture takes the template's place.
    const eng::Vec2 place = imageView->getPosition();
    // Place and order are read before the template is removed, as the removal may delete it.
    const int pictureOrder = imageView->getLocalZOrder();
    imageView->removeFromParent();
    eng::Sprite* image = eng::Sprite::create(picture);
    const float width = image->getContentSize().width;
    // Only the width is limited, and a narrower picture is not enlarged.
    if (width > PICTURE_WIDTH) {
        image->setScale(PICTURE_WIDTH / width);
    }
    image->setPosition(place);
    image->setName("itemPicture");
    card->addChild(image, pictureOrder);

    quantityText->setString(wholeNumber(quantity));
    itemName->setString(name);
    // Lets a touch that begins on a card reach the scroll view as well, so the row can be dragged
    // by its cards.
    itemButton->setSwallowTouches(false);
    // The type and description are captured by value, because the caller's strings are gone by the
    // time the card is pressed.
    itemButton->setCallback(
        [this, card, type, description](eng::Button*) { selectItem(card, type, description); });
    cards.push_back({card, quantityText, type});
    return card;
}

// The card must already be in `cards`: the row handed to CardSelection is built from that list,
// and a card outside it would not be reset when another is chosen.
void InventoryView::selectItem(eng::Node* card, int type, const std::string& description) {
    std::vector<eng::Node*> row;
    row.reserve(cards.size());
    for (const Card& each : cards) {
        row.push_back(each.node);
    }
    CardSelection::select(row, card);
    descriptText->setString(description);
    descriptText->setVisible(true);
    selectedCard = card;
    selectedType = type;
    enableButtons(true);
}

// Null when the type has no card, for instance because the catalogue keeps it out of the
// inventory.
eng::Node* InventoryView::cardOfType(int type) const {
    for (const Card& card : cards) {
        if (card.type == type) {
            return card.node;
        }
    }
    return nullptr;
}

// Changes just the number on the card, so the selection and the scroll position survive a gift. A
// type without a card is ignored.
void InventoryView::refreshQuantity(int type) {
    for (const Card& card : cards) {
        if (card.type == type) {
            card.quantityText->setString(wholeNumber(airport.inventory.getQuantityOfType(type)));
        }
    }
}

void InventoryView::enableButtons(bool enabled) {
    for (eng::Button* button : {buyButton, requestButton}) {
        button->setEnabled(enabled);
        button->setBright(enabled);
    }
}

// --- Gifts ----------------------------------------------------------------------------------

void InventoryView::onSendClicked() {
    // sendGiftTo makes the same test again, because time passes while the picker is open.
    if (selectedCard == nullptr || isWaiting()) {
        return;
    }
    // A refusal is posted as event 1 and shows as the banner.
    if (!GiftCommands::checkGift(airport, selectedType).isDone()) {
        return;
    }
    openFriendPicker([this](const Player& chosen) { sendGiftTo(chosen); });
}

void InventoryView::onRequestClicked() {
    if (selectedCard == nullptr || isWaiting()) {
        return;
    }
    openFriendPicker([this](const Player& chosen) { requestGiftFrom(chosen); });
}

void InventoryView::sendGiftTo(const Player& friendPlayer) {
    if (selectedCard == nullptr || isWaiting()) {
        return;
    }
    // Copied now, so that the answer is booked against the resource sent even if another card is
    // chosen meanwhile.
    const int type = selectedType;
    marker.show();
    // The answer may arrive after this view is deleted. The callback holds the watch by value and
    // tests it first, and touches `this` only when the screen is still open.
    const ScreenLife::Watch screen = life.watch();
    Gifts::send(settings.player, friendPlayer.userid, type, GIFT_QUANTITY,
                [this, screen, type](bool delivered) {
                    if (ScreenLife::isOpen(screen)) {
                        onGiftSent(type, delivered);
                    }
                });
}

void InventoryView::onGiftSent(int type, bool delivered) {
    // Hidden before the outcome is looked at, so a failed delivery also ends the waiting display.
    marker.hide();
    if (!delivered) {
        ErrorInfoView::show(localizedText("network_error"));
        return;
    }
    // The order matters: the gift is booked first, then the card reads the resulting quantity,
    // then the save takes in the change. A failed delivery reaches none of these steps.
    GiftCommands::onGiftSent(airport, type, delivered);
    refreshQuantity(type);
    // The save callback may be empty, in which case the gift is booked without saving.
    if (saveGame) {
        saveGame();
    }
    ErrorInfoView::show(localizedText("giftaccepted"));
}

void InventoryView::requestGiftFrom(const Player& friendPlayer) {
    if (selectedCard == nullptr || isWaiting()) {
        return;
    }
    marker.show();
    const ScreenLife::Watch screen = life.watch();
    Gifts::request(settings.player, friendPlayer.userid, selectedType, GIFT_QUANTITY,
                   [this, screen](bool asked) {
                       if (!ScreenLife::isOpen(screen)) {
                           return;
                       }
                       // Both answers end the wait and differ only in the banner; with no quantity
                       // changed, there is nothing to refresh or save.
                       marker.hide();
                       ErrorInfoView::show(
                           localizedText(asked ? "GiftrequestSent" : "network_error"));
                   });
}

void InventoryView::openFriendPicker(std::function<void(Player)> chosen) {
    // The picker closes itself once a friend is chosen, before `chosen` runs.
    SelectFriendsView* picker = SelectFriendsView::create(airport, std::move(chosen), settings);
    // Keeps touches on the picker from also reaching the cards and buttons under it.
    swallowTouchesBelow(picker);
    addChild(picker, PICKER_ORDER);
}

void InventoryView::close() {
    // A second close, or one on a view that was never added, does nothing.
    if (getParent() == nullptr) {
        return;
    }
    // The view may be deleted by the removal; nothing of it is used afterwards.
    removeFromParent();
}
