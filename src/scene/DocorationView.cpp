/*
 * Draws a decoration through the base building view and, for animated kinds, picks the picture
 * from the decoration's age.
 */
#include "scene/DocorationView.h"

#include "model/Decoration.h"
#include "persistence/TextNumbers.h"
#include "scene/GameSprite.h"

#include <cmath>

DocorationView* DocorationView::create(Airport* airport, AirportController* controller,
                                       Decoration* decoration) {
    return new DocorationView(airport, controller, decoration);
}

DocorationView::DocorationView(Airport* airport, AirportController* controller,
                               Decoration* decoration)
    : BuildingInfoView(airport, controller, decoration, "decorations") {}

void DocorationView::reset() {
    BuildingInfoView::reset();
    // Read again on each reset, because the configuration answers for the shown type, which an
    // upgrade can change.
    animated = textToInt(config("anim")) != 0;
    animFolder = config("animFolder");
}

void DocorationView::update(float dt) {
    BuildingInfoView::update(dt);
    auto* decoration = objectCast<Decoration>(getObject());
    if (!decoration || !mainPicture) {
        return;
    }
    if (animated && !decoration->upgrading) {
        // Age 2.6 gives 10.4, cut to 10, and 10 % 4 picks picture 2. While upgrading this is
        // skipped, or it would overwrite the upgrade picture.
        int frame = static_cast<int>(std::trunc(decoration->age * 4)) % 4;
        mainPicture->setFrame(animFolder + std::to_string(frame) + ".png");
    }
}
