#include "scene/NameBoardView.h"

#include "engine/Label.h"
#include "model/Airport.h"
#include "model/NameBoard.h"
#include "scene/GameSprite.h"
#include "scene/ViewLayout.h"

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
    nameLabel->setString(airport->name);
}

void NameBoardView::update(float dt) {
    BuildingInfoView::update(dt);
    if (!getBuilding() || !nameLabel) {
        return;
    }
    if (nameLabel->getString() != airport->name) {
        nameLabel->setString(airport->name);
    }
    nameLabel->setVisible(!upgradeShown);
}
