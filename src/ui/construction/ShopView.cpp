/*
 * Builds the shop's pages from the catalogue, turns a chosen card into an order and keeps the
 * screen in step with the answer. A header tap fills the scroll view with cards tied to items kept
 * in the shop, and selectItem sets the selection that the buy button reads. A resource is ordered
 * at once; other items open an edit that onBuildButtonClicked charges before the view closes.
 * Questions go through ask, so an answer may come after the view has gone. setup must run before
 * pages or purchases, since they use the widgets it finds.
 */
#include "ui/construction/ShopView.h"

#include "content/Factory.h"
#include "core/String.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "persistence/TextNumbers.h"
#include "progression/Messages.h"
#include "progression/Tutorial.h"
#include "scene/ViewLayout.h"
#include "ui/TouchGuard.h"
#include "ui/construction/BuildBar.h"
#include "ui/construction/BuildingInfoMenuView.h"
#include "ui/hud/AlertDialog.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* SHOP_LAYOUT = "res/shop_layout.csb";
constexpr const char* HEADER_LAYOUT = "shopHeaderItem.csb";
constexpr const char* ITEM_LAYOUT = "shopItem.csb";
constexpr const char* BAR_LAYOUT = "res/buildbar_layout.csb";
constexpr int DRAG_PRIORITY = -10; // the drag bookkeeping hears every touch before the widgets

// Rounds down, so a balance is not shown as more than is held: 99.9 reads "99".
std::string wholeNumber(float value) {
    return bb::String::toString(static_cast<int>(std::floor(value)));
}

} // namespace

const eng::Color3B ShopView::LOCKED_TINT{160, 160, 160};

ShopView* ShopView::create(Airport& airport, Tutorial& tutorial, Settings& settings,
                           int clickTouchOffset, const Json& catalogue) {
    return new ShopView(airport, tutorial, settings, clickTouchOffset, catalogue);
}

ShopView::ShopView(Airport& airport, Tutorial& tutorial, Settings& settings, int clickTouchOffset,
                   const Json& catalogue)
    : airport(airport), tutorial(tutorial), settings(settings), catalogue(catalogue),
      shop(&airport), commands(airport, shop, catalogue), previewCommands(airport, catalogue),
      dragThreshold(static_cast<float>(clickTouchOffset)) {
    setName("ShopView");
}

// Members are destroyed in reverse order of declaration, so the commands are already gone when
// this runs. Both fields stay null unless the view's destructor filled them, and then nothing is
// handed back.
ShopView::PlacementKeeper::~PlacementKeeper() {
    if (airport != nullptr && building != nullptr) {
        airport->pendingBuilding = building;
    }
}

ShopView::~ShopView() {
    closeInformationMenu();
    // Every close in play went through close(), which ended the edit: one still open means the
    // scene is going down.
    if (commands.isEditing() && airport.pendingBuilding != nullptr) {
        // The building is taken out of pendingBuilding before the commands are destroyed, so their
        // back-out no longer finds it there; the keeper puts it back afterwards.
        keeper.airport = &airport;
        keeper.building = airport.pendingBuilding;
        airport.pendingBuilding = nullptr;
    }
    // The listener's callbacks hold a bare pointer to this view, so it must leave the dispatcher
    // before the view does. It is null when setup never ran.
    if (dragListener != nullptr) {
        eng::Director::getInstance().touchDispatcher().removeListener(dragListener);
    }
    tutorial.forgetTarget(buyButton);
    tutorial.forgetTarget(buildButton);
}

template <typename T>
T* ShopView::child(eng::Node* root, const std::string& layoutName, const std::string& name) {
    return ViewLayout::child<T>(root, layoutName, name);
}

// --- Pages ----------------------------------------------------------------------------------

void ShopView::setup() {
    layout = ViewLayout::load(SHOP_LAYOUT);
    addChild(layout);
    scroll = child<eng::ScrollView>(layout, SHOP_LAYOUT, "shopScrollView");
    moneyText = child<eng::Label>(layout, SHOP_LAYOUT, "moneyText");
    goldText = child<eng::Label>(layout, SHOP_LAYOUT, "goldText");
    descriptText = child<eng::Label>(layout, SHOP_LAYOUT, "descriptText");
    backButton = child<eng::Button>(layout, SHOP_LAYOUT, "backButton");
    buyButton = child<eng::Button>(layout, SHOP_LAYOUT, "buyButton");
    auto* closeButton = child<eng::Button>(layout, SHOP_LAYOUT, "closeButton");
    child<eng::Label>(layout, SHOP_LAYOUT, "shopTitleText")->setString(localizedText("shop"));
    scroll->setDirection(eng::ScrollView::Direction::Horizontal);

    // The shop layout swallows the touches below it; while the edit bar is up it is hidden and
    // the map hears them.
    auto guard = std::make_shared<eng::TouchListener>();
    guard->swallowTouches = true;
    // Claiming the touch is what lets the listener swallow it.
    guard->onTouchBegan = [](eng::Touch*) { return true; };
    eng::Director::getInstance().touchDispatcher().add(guard, layout);
    listenForDrags();

    refreshBalances();
    rate = Shop::getConversionRate(catalogue);
    backButton->setVisible(false);
    backButton->setCallback([this](eng::Button*) { onBackClicked(); });
    closeButton->setCallback([this](eng::Button*) { onCloseClicked(); });
    buyButton->setTitleText(localizedText("buy"));
    buyButton->setVisible(false);
    buyButton->setCallback([this](eng::Button*) { onBuyButtonClicked(); });
    tutorial.setTarget(Tutorial::SLOT_BUY_BUTTON, buyButton);

    createAndShowHeaders();
    // The saved offset is applied before the page opens because onHeaderItemClicked reads the
    // scroll position back into headersOffset and the settings. Without this step, reopening the
    // page would overwrite the saved offset with that of the fresh header row. No page is opened
    // while the settings hold no group key.
    if (!settings.shopPageGroupKey.empty()) {
        scroll->setInnerContainerPosition({static_cast<float>(settings.shopScrollOffset), 0});
        onHeaderItemClicked(settings.shopPageGroupKey, settings.shopPageGroupId);
    }
}

void ShopView::listenForDrags() {
    auto listener = std::make_shared<eng::TouchListener>();
    listener->swallowTouches = false;
    // Each touch starts a new count. The flag is not cleared when a touch ends, so a button
    // callback fired at the end of a drag can still see that it was one.
    listener->onTouchBegan = [this](eng::Touch*) {
        moved = false;
        dragged = 0;
        return true;
    };
    listener->onTouchMoved = [this](eng::Touch* touch) {
        // This adds up the length of the path, not the distance from the start: 6 points right and
        // 6 back count as 12. With a threshold of 10 that is a drag, while exactly 10 is still a
        // tap.
        dragged += touch->getLocation().distance(touch->getPreviousLocation());
        if (dragged > dragThreshold) {
            moved = true;
        }
    };
    dragListener =
        eng::Director::getInstance().touchDispatcher().add(std::move(listener), DRAG_PRIORITY);
}

// The labels hold text made at this moment and do not follow the airport, so this has to be called
// again after whatever changes money or gold.
void ShopView::refreshBalances() {
    moneyText->setString(wholeNumber(airport.getMoney()));
    goldText->setString(wholeNumber(static_cast<float>(airport.getGold())));
}

// The selection and the card list point into the scroll view, so they are dropped together with
// its items. The shop's own items are left alone.
void ShopView::emptyScrollView() {
    selected = nullptr;
    selectedCard = nullptr;
    cards.clear();
    scroll->removeAllItems();
}

void ShopView::createAndShowHeaders() {
    emptyScrollView();
    pageGroupId = 0;
    const int count = catalogue.getCount("shopHeaders");
    for (int i = 0; i < count; ++i) {
        createHeaderItem(catalogue.get("shopHeaders", "basefile", i),
                         localizedText(catalogue.get("shopHeaders", "name", i)),
                         catalogue.get("shopHeaders", "id", i),
                         textToInt(catalogue.get("shopHeaders", "groupID", i)));
    }
    // The width leaves the same margin after the last header as before the first. Five headers
    // give 240 * 5 + 337.7 - 240 = 1297.7: the last centre is at 1128.85, with 168.85 points to
    // its right.
    scroll->setInnerContainerSize(
        {HEADER_PITCH * static_cast<float>(count) + 2 * HEADER_X - HEADER_PITCH,
         scroll->getContentSize().height});
    descriptText->setVisible(false);
    backButton->setVisible(false);
    buyButton->setVisible(false);
}

void ShopView::createHeaderItem(const std::string& picture, const std::string& label,
                                const std::string& groupKey, int groupId) {
    eng::Node* header = ViewLayout::load(HEADER_LAYOUT);
    // The slot is the number of headers already in the row, so the row must be emptied before a
    // rebuild and the header placed before it is added. The third header gets index 2 and stands
    // at 240 * 2 + 168.85 = 648.85.
    const int index = static_cast<int>(scroll->getInnerContainer()->getChildrenCount());
    header->setPosition(HEADER_PITCH * static_cast<float>(index) + HEADER_X, CARD_Y);
    eng::Node* imageView = child<eng::Node>(header, HEADER_LAYOUT, "itemImageView");
    eng::Sprite* image = eng::Sprite::create(picture);
    // A picture without a width keeps its own scale, which avoids a division by zero. Others are
    // brought to the fixed width in either direction: 400 points wide scales by 0.5, 100 points by
    // 2.
    if (image->getContentSize().width > 0) {
        image->setScale(HEADER_PICTURE_WIDTH / image->getContentSize().width);
    }
    imageView->addChild(image);
    child<eng::Label>(header, HEADER_LAYOUT, "itemName")->setString(label);
    auto* button = child<eng::Button>(header, HEADER_LAYOUT, "itemButton");
    // The scroll view must also hear touches that begin on a header, or the row could not be
    // dragged from there. The price is that a drag may end as a click, which onHeaderItemClicked
    // filters out.
    button->setSwallowTouches(false);
    // The key is captured by copy, because the caller's string is gone by the time the header is
    // tapped.
    button->setCallback(
        [this, groupKey, groupId](eng::Button*) { onHeaderItemClicked(groupKey, groupId); });
    scroll->addChild(header);
}

void ShopView::onHeaderItemClicked(const std::string& groupKey, int groupId) {
    if (moved) {
        return;
    }
    // Read before the row is emptied and resized. The exact value serves the back button during
    // this visit; the settings keep it cut to a whole number.
    headersOffset = scroll->getInnerContainerPosition().x;
    settings.shopScrollOffset = static_cast<int>(headersOffset);
    settings.shopPageGroupId = groupId;
    settings.shopPageGroupKey = groupKey;
    emptyScrollView();
    pageGroupId = groupId;

    const int count = catalogue.getCount(groupKey);
    eng::Node* first = nullptr;
    const ShopItem* firstItem = nullptr;
    for (int i = 0; i < count; ++i) {
        // Entries kept out of the shop take no slot: cards are placed by the number of cards so
        // far, not by the entry's index.
        if (textToInt(catalogue.get(groupKey, "showInShop", i)) == 0) {
            continue;
        }
        ShopItem made;
        made.picture = catalogue.get(groupKey, "basefile", i);
        made.typeId = textToInt(catalogue.get(groupKey, "id", i));
        made.price = static_cast<float>(textToInt(catalogue.get(groupKey, "cost", i)));
        made.name = localizedText(catalogue.get(groupKey, "name", i));
        made.descript = localizedText(catalogue.get(groupKey, "descript", i));
        made.level = textToInt(catalogue.get(groupKey, "level", i));
        made.isNew = textToInt(catalogue.get(groupKey, "isnew", i)) != 0;
        made.inGold = textToInt(catalogue.get(groupKey, "ingold", i)) != 0;
        made.groupId = groupId;
        // The card's callbacks and the selection keep the address of this item, not a copy. The
        // shop must therefore leave its items in place while more are added and for as long as the
        // view may use them.
        const ShopItem& item = shop.addItem(made);
        eng::Node* card = createShopItem(item);
        // The card is placed before it joins the list, so the size is its index: the first stands
        // at 169.6, the second at 429.6.
        card->setPosition(CARD_PITCH * static_cast<float>(cards.size()) + CARD_X, CARD_Y);
        scroll->addChild(card, CARD_ORDER);
        cards.push_back(card);
        // This tests the entry's index in the catalogue, not the card's. When the group's first
        // entry is not shown in the shop, the page opens with nothing selected.
        if (i == 0) {
            first = card;
            firstItem = &item;
        }
    }
    // A short page is still as wide as the visible area. Three cards need 260 * 3 + 339.2 - 260 =
    // 859.2 points, which counts only if the view is narrower than that.
    scroll->setInnerContainerSize(
        {std::max(scroll->getContentSize().width,
                  CARD_PITCH * static_cast<float>(cards.size()) + 2 * CARD_X - CARD_PITCH),
         scroll->getContentSize().height});
    if (first != nullptr) {
        selectItem(first, firstItem);
    }
    backButton->setVisible(true);
    // The row would otherwise keep the position it had on the headers. This comes after the new
    // size is set, so it works on the page's own width.
    scroll->jumpToLeft();
}

eng::Node* ShopView::createShopItem(const ShopItem& item) {
    eng::Node* card = ViewLayout::load(ITEM_LAYOUT);
    auto* moreInfo = child<eng::Button>(card, ITEM_LAYOUT, "moreInfoBtn");
    auto* itemButton = child<eng::Button>(card, ITEM_LAYOUT, "itemButton");
    eng::Node* imageView = child<eng::Node>(card, ITEM_LAYOUT, "itemImageView");
    eng::Node* newMark = child<eng::Node>(card, ITEM_LAYOUT, "imageNewView");
    eng::Node* lockedMark = child<eng::Node>(card, ITEM_LAYOUT, "ImageLocked");
    auto* levelText = child<eng::Label>(card, ITEM_LAYOUT, "levelText");
    auto* costText = child<eng::Label>(card, ITEM_LAYOUT, "costText");
    auto* itemName = child<eng::Label>(card, ITEM_LAYOUT, "itemName");
    child<eng::Node>(card, ITEM_LAYOUT, "topBar"); // drawn under the name (the layout orders)
    eng::Node* goldIcon = child<eng::Node>(card, ITEM_LAYOUT, "goldIcon");
    eng::Node* moneyIcon = child<eng::Node>(card, ITEM_LAYOUT, "moneyIcon");

    // Items on these two pages get no information button, since they have no building to preview.
    const bool special = item.groupId == ShopCommands::RESOURCES_PAGE ||
                         item.groupId == ShopCommands::MAP_TOOLS_PAGE;
    if (special) {
        moreInfo->setEnabled(false);
        moreInfo->setVisible(false);
    } else {
        moreInfo->setCallback([this, &item](eng::Button*) { showMoreInfo(item); });
    }
    // The layout's image node only marks the place for the picture. Its position is read first
    // because the node may not survive the removal.
    const eng::Vec2 picturePlace = imageView->getPosition();
    imageView->removeFromParent();
    if (!item.isNew) {
        newMark->removeFromParent();
    }
    eng::Sprite* picture = eng::Sprite::create(item.picture);
    const eng::Size size = picture->getContentSize();
    // Scaling by the longer side fits any shape into the square: 300 by 200 becomes 150 by 100. A
    // picture with no size is left unscaled to avoid dividing by zero.
    const float longer = std::max(size.width, size.height);
    if (longer > 0) {
        picture->setScale(ITEM_PICTURE_SIZE / longer);
    }
    picture->setPosition(picturePlace);
    picture->setName("itemPicture");
    card->addChild(picture);

    // An item opens at its own level: at airport level 4 a level 5 item is locked, at level 5 it
    // is not. A locked card can't be tapped and keeps its lock and level text; an open card loses
    // both.
    if (airport.level < item.level) {
        itemButton->setBright(false);
        itemButton->setEnabled(false);
        moreInfo->setEnabled(false);
        moreInfo->setVisible(false);
        levelText->setString("level " + bb::String::toString(item.level));
        picture->setColor(LOCKED_TINT);
        // The frame is tinted only if the layout has one.
        if (eng::Node* frame = card->findByName("card")) {
            frame->setColor(LOCKED_TINT);
        }
    } else {
        lockedMark->removeFromParent();
        levelText->removeFromParent();
    }
    costText->setString(bb::String::toString(item.price));
    itemName->setString(item.name);
    goldIcon->setVisible(item.inGold);
    moneyIcon->setVisible(!item.inGold);
    itemButton->setCallback([this, card, &item](eng::Button*) { selectItem(card, &item); });
    return card;
}

// Sets the item and its card together, so the two always match. This is the one place that shows
// the buy button, so a page opened from the headers without a selection has it hidden until a card
// is tapped. The item is kept by address and must outlive the selection.
void ShopView::selectItem(eng::Node* card, const ShopItem* item) {
    CardSelection::select(cards, card);
    descriptText->setString(item->descript);
    descriptText->setVisible(true);
    selected = item;
    selectedCard = card;
    buyButton->setVisible(true);
}

void ShopView::showMoreInfo(const ShopItem& item) {
    // The open menu was built on the current preview, so it has to go before that building is
    // deleted.
    closeInformationMenu();
    preview.reset();
    GameObject* object =
        Factory::createGameObjectOfGroupIDandType(item.groupId, item.typeId, catalogue);
    auto* building = objectCast<Building>(object);
    // The factory may return nothing or an object that is not a building. Such an object is
    // switched off rather than deleted, and no menu opens.
    if (building == nullptr) {
        if (object != nullptr) {
            object->active = false; // a pooled object goes back to its pool
        }
        return;
    }
    // From here the view owns the building. It outlives the menu and stays until the next preview
    // replaces it or the view goes.
    preview.reset(building);
    auto* menu =
        BuildingInfoMenuView::create(airport, previewCommands, *building, false, false, catalogue);
    // The menu closes through the view, so informationMenu does not keep pointing at a removed
    // node.
    menu->onClosed = [this] { closeInformationMenu(); };
    AlertDialog::centerMenuView(menu);
    addChild(menu, INFORMATION_MENU_ORDER);
    informationMenu = menu;
}

void ShopView::closeInformationMenu() {
    if (informationMenu != nullptr) {
        eng::Node* menu = informationMenu;
        // Cleared before the removal, so a second call made while the menu is going finds nothing
        // to remove.
        informationMenu = nullptr;
        menu->removeFromParent();
    }
}

// --- Buying ---------------------------------------------------------------------------------

void ShopView::onBuyButtonClicked() {
    if (selected == nullptr) {
        return;
    }
    const ShopItem& item = *selected;
    // Only the resources page is bought on the spot; whatever else is selected has to be placed on
    // the map first.
    if (item.groupId != ShopCommands::RESOURCES_PAGE) {
        showEditBar();
        return;
    }
    const CommandResult result = commands.buyResource(item);
    if (result.isDone()) {
        onResourceBaught(item);
    } else if (result.outcome == CommandResult::OFFER_GOLD) {
        // Nothing has been bought yet: the dialog names the gold asked for in place of "%". The
        // callback refers to the shop's item and not to the selection, so it buys what was offered
        // even if another card is chosen meanwhile. Declining needs no action, as no edit is open.
        ask(
            bb::String::replaceFromStringOccurenceOf(localizedText("usegoldinstead"), "%",
                                                     bb::String::toString(result.gold)),
            [this, &item] {
                if (commands.buyResourceWithGold(item).isDone()) {
                    onResourceBaught(item);
                }
            },
            nullptr);
    }
    // A refusal was posted by the model and shows as the banner.
}

void ShopView::showEditBar() {
    // The edit must start before anything on screen changes. If it is refused, the shop page
    // simply stays as it was.
    if (selected == nullptr || !commands.startEditing(*selected).isDone()) {
        return;
    }
    editBar = ViewLayout::load(BAR_LAYOUT);
    editBar->setName("editBar");
    child<eng::Label>(editBar, BAR_LAYOUT, "buildText")->setString(localizedText("buildbartext"));
    barBackButton = child<eng::Button>(editBar, BAR_LAYOUT, "backButton");
    buildButton = child<eng::Button>(editBar, BAR_LAYOUT, "buildButton");
    // The band behind the three keeps its touches from the map, where they would move the
    // building under the bar.
    holdTouchesOn(editBar, child<eng::Sprite>(editBar, BAR_LAYOUT, "panel"));
    barBackButton->setTitleText(localizedText("backButton"));
    buildButton->setTitleText(localizedText("build"));
    barBackButton->setCallback([this](eng::Button*) { onEditBarBackClicked(); });
    buildButton->setCallback([this](eng::Button*) { onEditBarBuildClicked(); });
    tutorial.setTarget(Tutorial::SLOT_BUILD_BUTTON, buildButton);
    // The bar becomes a child of this view, so its place is converted to the view's own
    // coordinates.
    editBar->setPosition(convertToNodeSpace(buildBarOrigin(*editBar)));
    addChild(editBar);
    // The layout is hidden, not removed, so the page, its scroll position and the selection are
    // still there if the player backs out.
    layout->setVisible(false);
}

void ShopView::onEditBarBackClicked() {
    if (!commands.backOutOfEditing()) {
        return; // the tutorial runs, or nothing is being edited
    }
    // The tutorial has to let go of the button before the bar is removed along with it. The
    // pointers are then cleared so that showBarButtons skips them.
    tutorial.forgetTarget(buildButton);
    editBar->removeFromParent();
    editBar = nullptr;
    barBackButton = nullptr;
    buildButton = nullptr;
    layout->setVisible(true);
    refreshBalances();
}

void ShopView::onEditBarBuildClicked() {
    const ShopItem* item = commands.getEditedItem();
    if (item == nullptr) {
        return;
    }
    // Only a failed purchase needs the buttons back; after a successful one the view closes.
    auto done = [this](bool bought) {
        if (!bought) {
            showBarButtons(true);
        }
    };
    // Anything that is not map work counts as one unit and needs no confirmation.
    if (item->groupId != ShopCommands::MAP_TOOLS_PAGE) {
        onBuildButtonClicked(1, rate, done);
        return;
    }
    const int count = commands.countChangedTiles();
    // One changed tile, or none, goes straight to the model; from two on the player confirms the
    // total first.
    if (count <= 1) {
        onBuildButtonClicked(count, rate, done);
        return;
    }
    // With the buttons hidden, the edit can't be built or backed out from the bar while the
    // question is open. Declining, or a purchase that fails, brings them back.
    showBarButtons(false);
    // Puts the sum in the question as price, count and total: 4 tiles at 50 each come to 200.
    const std::string cost = bb::String::toString(item->price) + "x" + bb::String::toString(count) +
                             "=" + bb::String::toString(static_cast<float>(count) * item->price);
    ask(
        bb::String::replaceFromStringOccurenceOf(localizedText("building_cost"), "%", cost),
        [this, count, done] { onBuildButtonClicked(count, rate, done); },
        [this] { showBarButtons(true); });
}

void ShopView::onBuildButtonClicked(int /*count*/, float /*rate*/,
                                    const std::function<void(bool)>& done) {
    // The model counts the changed tiles again and checks money, gold, the engineer and the
    // place at the moment of the charge.
    const ShopItem* edited = commands.getEditedItem();
    if (edited == nullptr) {
        done(false);
        return;
    }
    const ShopItem item = *edited; // the edit forgets its item once it closes
    const CommandResult result = commands.onBuildButtonClicked();
    if (result.isDone()) {
        // The bar is told first, because onBuildingBaught closes the view and may delete it, and
        // the callback works on the view.
        done(true);
        onBuildingBaught(item);
        return;
    }
    if (result.outcome != CommandResult::OFFER_GOLD) {
        done(false); // the refusal shows as the banner
        return;
    }
    // The item and the callback are copied into the dialog's answers, which run after this call
    // has returned.
    ask(
        bb::String::replaceFromStringOccurenceOf(localizedText("usegoldinstead"), "%",
                                                 bb::String::toString(result.gold)),
        [this, item, done] {
            // The purchase may still fail when the player agrees, so the result is checked again
            // and a failure gives the bar its buttons back.
            if (commands.buildWithGold().isDone()) {
                done(true);
                onBuildingBaught(item);
            } else {
                done(false);
            }
        },
        [done] { done(false); });
}

void ShopView::onBuildingBaught(const ShopItem& /*item*/) {
    refreshBalances();
    close();
}

// Unlike a building, a resource leaves the shop open, so the player can go on buying.
void ShopView::onResourceBaught(const ShopItem& /*item*/) {
    refreshBalances();
    tell(localizedText("baught"));
}

// The pointers are null while no bar is up, and the call then does nothing.
void ShopView::showBarButtons(bool shown) {
    if (barBackButton != nullptr) {
        barBackButton->setVisible(shown);
    }
    if (buildButton != nullptr) {
        buildButton->setVisible(shown);
    }
}

void ShopView::ask(const std::string& text, const std::function<void()>& yes,
                   const std::function<void()>& no) {
    // The dialog sits in the running scene and may outlive the view (the scene going down
    // deletes it last): its buttons act only while the view exists and is open.
    ScreenLife::Watch alive = life.watch();
    // The watch is tested first: if the view is deleted, the second test, which reads the view
    // itself, is skipped. A view that still exists but has left its parent counts as closed.
    auto open = [this, alive] { return ScreenLife::isOpen(alive) && getParent() != nullptr; };
    AlertDialog::show(
        localizedText("shop"), text,
        [open, no] {
            // An empty callback is allowed and means that this answer needs no action.
            if (no && open()) {
                no();
            }
        },
        [open, yes] {
            if (yes && open()) {
                yes();
            }
        })
        ->setName("shopDialog");
}

// Its button has no callback into the view, so this dialog needs no check that the view still
// exists.
void ShopView::tell(const std::string& text) {
    AlertDialog::show(localizedText("shop"), text, nullptr, nullptr)->setName("shopDialog");
}

// --- Closing --------------------------------------------------------------------------------

void ShopView::onCloseClicked() {
    if (airport.isTutorialOn()) {
        return;
    }
    // The position is read before closing, since the scroll view goes with the layout.
    settings.shopScrollOffset = static_cast<int>(scroll->getInnerContainerPosition().x);
    close();
}

void ShopView::onBackClicked() {
    if (airport.isTutorialOn()) {
        return;
    }
    // The headers must be rebuilt before the offset is restored, because the offset belongs to
    // their row and not to the item page. The remembered page in the settings is not cleared here,
    // so the next setup opens it again.
    createAndShowHeaders();
    scroll->setInnerContainerPosition({headersOffset, 0});
}

void ShopView::close() {
    // A view without a parent is already closed, so a repeated call does nothing.
    if (getParent() == nullptr) {
        return;
    }
    commands.backOutOfEditing();
    // The view may be deleted by the removal; nothing of it is used afterwards.
    removeFromParent();
}
