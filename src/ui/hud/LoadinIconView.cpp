/*
 * Builds the loading marker as a layer with one sprite and turns that sprite in the per-frame
 * update. CoveringMarker uses its marker pointer as the shown flag, so a repeated show() or hide()
 * does nothing.
 */
#include "ui/hud/LoadinIconView.h"

#include "engine/Sprite.h"
#include "ui/TouchGuard.h"
#include "ui/hud/AlertDialog.h"

LoadinIconView* LoadinIconView::create(bool small) {
    auto* view = new LoadinIconView();
    view->icon = eng::Sprite::create("res_core/loading.png");
    view->icon->setName("loadingIcon");
    if (small) {
        view->icon->setScale(0.5f);
    }
    view->addChild(view->icon);
    view->scheduleUpdate();
    return view;
}

LoadinIconView* LoadinIconView::showCovering(eng::Node* screen, int z) {
    LoadinIconView* marker = create(false);
    marker->setPosition(AlertDialog::DESIGN_WIDTH / 2.0f, AlertDialog::DESIGN_HEIGHT / 2.0f);
    screen->addChild(marker, z);
    swallowTouchesBelow(marker);
    return marker;
}

void LoadinIconView::update(float dt) {
    // Scaling by dt keeps the speed independent of the frame rate: 0.5 s adds 15 degrees.
    icon->setRotation(icon->getRotation() + TURN_SPEED * dt);
}

void CoveringMarker::show() {
    if (marker == nullptr) {
        marker = LoadinIconView::showCovering(screen, z);
    }
}

void CoveringMarker::hide() {
    if (marker != nullptr) {
        marker->removeFromParent();
        marker = nullptr;
    }
}
