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

// The covering marker of one screen while its requests run: shown once however often asked,
// removed when hidden. The screen holds it; the marker node is the screen's child.
class CoveringMarker {
public:
    CoveringMarker(eng::Node* screen, int z) : screen(screen), z(z) {}
    CoveringMarker(const CoveringMarker&) = delete;
    CoveringMarker& operator=(const CoveringMarker&) = delete;

    void show();
    void hide();
    bool isShown() const { return marker != nullptr; }

private:
    eng::Node* screen;                // the screen covered (its owner)
    int z;                            // the marker's draw order in it
    LoadinIconView* marker = nullptr; // child of the screen while shown
};
