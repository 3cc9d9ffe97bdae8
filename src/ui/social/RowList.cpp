/*
 * Keeps a list's rows under one node and shields the list from late replies. begin empties the
 * list, shows the marker and hands out a ticket, and the handler made by load passes a reply on
 * only while its ticket is current. The `show` callback then has to call end, since nothing here
 * does it for the reply. clear and add both finish in resize, so the scroll area follows the row
 * count.
 */
#include "ui/social/RowList.h"

#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "online/Friends.h"
#include "progression/Messages.h"
#include "ui/frontend/TextEntry.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/LoadinIconView.h"
#include "ui/social/RowText.h"

#include <algorithm>
#include <utility>

RowList::RowList(eng::Node* screen, eng::ScrollView* list, eng::Label* errorLabel)
    : screen(screen), list(list), errorLabel(errorLabel) {
    list->removeAllItems();
    rows = eng::Node::create();
    rows->setName("rows");
    list->addChild(rows);
    resize();
}

void RowList::searchPlayers(const std::string& typed, size_t maxBytes, const ScreenLife& life,
                            std::function<void(const std::vector<Player>&)> show) {
    const std::string text = TextEntry::clean(typed, maxBytes);
    // Returns before load, so a refused search leaves the rows and any running load as they are.
    if (text.empty()) {
        ErrorInfoView::show(localizedText("invalidentries"));
        return;
    }
    Friends::searchNewFriends(text, load<std::vector<Player>>(life, std::move(show)));
}

unsigned RowList::begin() {
    clear();
    errorLabel->setVisible(false);
    // A load begun while another still runs keeps the marker already there, so a single end
    // removes it.
    if (marker == nullptr) {
        marker = LoadinIconView::create(false);
        marker->setPosition(list->getPosition().x + list->getContentSize().width / 2,
                            list->getPosition().y + list->getContentSize().height / 2);
        screen->addChild(marker, MARKER_Z);
    }
    // The first load gets ticket 1; once a second begins, ticket 1 is no longer current and its
    // reply is dropped.
    return ++loads;
}

void RowList::end() {
    if (marker != nullptr) {
        marker->removeFromParent();
        marker = nullptr;
    }
}

void RowList::clear() {
    rows->removeAllChildren();
    // `loads` stays as it is, so a reply's callback can clear the list without making itself
    // stale.
    rowCount = 0;
    resize();
}

void RowList::add(eng::Node* row) {
    // Placed by the count before it grows, so the first row is row 0.
    row->setPosition(RowText::ROW_X, RowText::rowY(rowCount));
    rows->addChild(row);
    ++rowCount;
    resize();
}

void RowList::reportEmpty(const std::string& key) {
    bool show = rowCount == 0 && !key.empty();
    if (show) {
        errorLabel->setString(localizedText(key));
    }
    errorLabel->setVisible(show);
}

void RowList::resize() {
    // An empty list is measured as if it held one row, which keeps the index from becoming -1.
    const float lowest = RowText::rowY(std::max(0, rowCount - 1));
    // From the first row's top edge to the last row's bottom edge, plus the margin: with a pitch
    // of 100 and the last row 300 below the first, 50 + 300 + 50 + 10 = 410, or the view's height
    // if that is larger.
    const float height =
        std::max(list->getContentSize().height, RowText::FIRST_Y + RowText::ROW_PITCH / 2 - lowest +
                                                    RowText::ROW_PITCH / 2 + BOTTOM_MARGIN);
    // The lowest row's bottom edge sits BOTTOM_MARGIN above the container's bottom, unless the
    // rows fill less than the view: then the first row stands at the view's top.
    rows->setPositionY(height - (RowText::FIRST_Y + RowText::ROW_PITCH / 2));
    list->setInnerContainerSize({list->getContentSize().width, height});
    list->jumpToTop();
}
