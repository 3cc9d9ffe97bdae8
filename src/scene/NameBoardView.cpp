/*
 * Shows the airport's name on a board picture and keeps the text fitted to the board's face.
 * reset() loads the layout once, sets the picture for the current upgrade state and measures it
 * before calling fitName(), because the fit depends on that size. update() compares the label with
 * the airport's name and refits only when they differ.
 */
#include "scene/NameBoardView.h"

#include "engine/Label.h"
#include "model/Airport.h"
#include "model/NameBoard.h"
#include "scene/GameSprite.h"
#include "scene/ViewLayout.h"

#include <algorithm>

namespace {

// The board's face, as a share of the picture: its width, and its centre's height above the
// picture's centre.
constexpr float FACE_WIDTH = 0.72f;
constexpr float FACE_HEIGHT = 0.27f;
constexpr float MIN_TEXT = 22; // design units: a long name shrinks no further

} // namespace

NameBoardView* NameBoardView::create(Airport* airport, AirportController* controller,
                                     NameBoard* board) {
    return new NameBoardView(airport, controller, board);
}

NameBoardView::NameBoardView(Airport* airport, AirportController* controller, NameBoard* board)
    : BuildingInfoView(airport, controller, board, "other") {}

void NameBoardView::reset() {
    resetStatus();
    auto* board = objectCast<NameBoard>(getObject());
    if (!board) {
        return;
    }
    shownType = board->type;
    if (!boardLayout) {
        boardLayout = ViewLayout::load(BOARD_LAYOUT);
        addChild(boardLayout);
        nameLabel = ViewLayout::child<eng::Label>(boardLayout, BOARD_LAYOUT, "nameLabel");
        // The board's picture sits in the layout, under its text.
        mainPicture = GameSprite::createWithSpriteFrameName(config("basefile"));
        boardLayout->addChild(mainPicture, -1);
    }
    upgradeShown = board->upgrading;
    mainPicture->setFrame(config(upgradeShown ? "upgradefile" : "basefile"));
    size = mainPicture->getContentSize();
    setOffset(configFloat(upgradeShown ? "upgradeOffsetX" : "offsetX"),
              configFloat(upgradeShown ? "upgradeOffsetY" : "offsetY"));
    nameLabel->setPosition(0, size.height * FACE_HEIGHT);
    fitName();
}

// A picture 200 wide leaves room for 144, so a name 288 wide asks for scale 0.5. With a font size
// of 40 the lower limit is 22 / 40 = 0.55, which wins, and the name then reaches past the face. An
// empty name has no width to exceed the room, so it takes scale 1 and is never divided by.
void NameBoardView::fitName() {
    nameLabel->setString(airport->name);
    float width = nameLabel->getContentSize().width;
    float room = size.width * FACE_WIDTH;
    float smallest = MIN_TEXT / nameLabel->getFontSize();
    nameLabel->setScale(width > room ? std::max(room / width, smallest) : 1.0f);
}

void NameBoardView::update(float dt) {
    BuildingInfoView::update(dt);
    if (!getBuilding() || !nameLabel) {
        return;
    }
    if (nameLabel->getString() != airport->name) {
        fitName();
    }
    // The name shows only on the finished board, not over the upgrade picture.
    nameLabel->setVisible(!upgradeShown);
}
