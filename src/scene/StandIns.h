// Plain stand-ins for the dialogs, the menu manager, the approach panel and analytics, with the
// interfaces the airport scene calls: each dialog shows its texts and buttons.
#pragma once

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "sim/ATController.h"
#include "sim/GameSession.h"

#include <functional>
#include <string>

// An empty node of 100 by 100. The controller passed in is neither kept nor used, and the approach
// time is a constant 0.
class AirplaneAproachView : public eng::Node {
public:
    static AirplaneAproachView* create(ATController* atc) { return new AirplaneAproachView(atc); }
    float getApproachTime() const { return 0; }

private:
    explicit AirplaneAproachView(ATController*) { setContentSize({100, 100}); }
};

class AlertDialog {
public:
    // Adds the dialog to the running scene, so a scene must be running when this is called. Either
    // button takes the dialog out of the scene again, so a caller should not rely on the returned
    // node after a press. The kind has no effect.
    static eng::Node* show(const std::string& title, const std::string& text,
                           std::function<void()> onClose, std::function<void()> onConfirm,
                           int kind = 0) {
        (void)kind;
        eng::Layer* dialog = eng::Layer::create();
        eng::Label* t = eng::Label::createWithTTF(title, "res/Hobo.ttf", 32);
        t->setName("titleText");
        t->setPosition(568, 420);
        dialog->addChild(t);
        eng::Label* d = eng::Label::createWithTTF(text, "res/Hobo.ttf", 28);
        d->setName("descriptText");
        d->setPosition(568, 340);
        dialog->addChild(d);
        // The callbacks run after show() has returned, so dialog and action are captured by value.
        // The name serves both for finding the button and as its visible title.
        auto button = [dialog](const char* name, float x, std::function<void()> action) {
            eng::Button* b = eng::Button::create();
            b->setName(name);
            b->setTitleText(name);
            b->setContentSize({120, 88});
            b->setPosition(x, 220);
            b->setCallback([dialog, action](eng::Button*) {
                // Calling an empty std::function would throw, hence the check. The action runs
                // before the removal, while the dialog is still in the scene.
                if (action) {
                    action();
                }
                dialog->removeFromParent();
            });
            dialog->addChild(b);
        };
        // Without onConfirm there is no OK button. The close button is made even when onClose is
        // empty, so the dialog can still be dismissed.
        if (onConfirm) {
            button("okButton", 660, onConfirm);
        }
        button("closeButton", 476, onClose);
        eng::Director::getInstance().getRunningScene()->addChild(dialog, 2000);
        return dialog;
    }
};

class ErrorInfoView {
public:
    // Order 3000 puts the message above an AlertDialog, which is added at 2000.
    static void show(const std::string& text) {
        eng::Label* label = eng::Label::createWithTTF(text, "res/Hobo.ttf", 28);
        label->setName("text");
        label->setPosition(568, 560);
        eng::Director::getInstance().getRunningScene()->addChild(label, 3000);
    }
};

// Whether a modal is open is read from the children, not from a flag: a modal counts only if it is
// added here with MODAL_TAG, and stops counting once removed. Events are ignored and the session
// is not kept.
class MenuManager : public eng::Layer, public EventSink {
public:
    static constexpr int MODAL_TAG = 777;
    static MenuManager* create(GameSession&) { return new MenuManager(); }
    void onEvent(const bb::Event&) override {}
    bool isModalOpen() const { return getChildByTag(MODAL_TAG) != nullptr; }
};

// Accepts events as a sink and does nothing with them.
class Analytics : public EventSink {
public:
    void onEvent(const bb::Event&) override {}
};
