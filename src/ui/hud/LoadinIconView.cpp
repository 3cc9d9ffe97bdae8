#include "ui/hud/LoadinIconView.h"

#include "engine/Sprite.h"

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

void LoadinIconView::update(float dt) {
    icon->setRotation(icon->getRotation() + TURN_SPEED * dt);
}
