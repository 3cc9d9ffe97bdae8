// LoadinIconView: the spinning loading marker that screens show while they wait for the web
// service or a scene. It turns 30 degrees per second until its caller removes it.
#pragma once

#include "engine/Scene.h"

namespace eng {
class Sprite;
}

class LoadinIconView : public eng::Layer {
public:
    static constexpr float TURN_SPEED = 30; // degrees per second

    // The marker "res_core/loading.png", at half size when `small`.
    static LoadinIconView* create(bool small);
    // A full-size marker added to `screen` at draw order `z`, in the middle of the design
    // screen, taking every touch below it while a request runs.
    static LoadinIconView* showCovering(eng::Node* screen, int z);

    void update(float dt) override;
    eng::Sprite* getIcon() const { return icon; }

private:
    LoadinIconView() = default;
    eng::Sprite* icon = nullptr; // child
};
