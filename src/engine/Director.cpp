/*
 * Drives the game frame by frame. Backend events are turned into touches, keys and text as they
 * are polled; the main loop then makes any pending scene switch, advances actions, timers and a
 * running transition, and draws. Scene changes are only noted when requested and take effect at
 * the start of the next frame, so a scene is not replaced in the middle of its own update. Input,
 * drawing and coordinate conversion share the scale computed from the window size.
 */
#include "engine/Director.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Textures.h"

#include <cmath>

namespace eng {

namespace {
constexpr int kMouseTouch = 0;
constexpr int kPinchA = 1001;
constexpr int kPinchB = 1002;
constexpr float kPinchHalfSpan = 100; // design units between a pinch finger and its centre
constexpr float kWheelStep = 1.1f;    // zoom factor of one wheel step
} // namespace

Director& Director::getInstance() {
    static Director instance;
    return instance;
}

bool Director::init(std::unique_ptr<Backend> backend, Size design) {
    if (!backend)
        return false;
    backend_ = std::move(backend);
    design_ = design;
    // The renderer needs the backend before updateFit() passes it the scale and output size.
    renderer_.setBackend(backend_.get());
    quit_ = false;
    paused_ = false;
    frames_ = 0;
    updateFit();
    AudioEngine::getInstance().attach(&backend_->audio());
    return true;
}

void Director::shutdown() {
    // The focus is dropped without focusLost(), so nodes destroyed below no longer match in
    // forgetNode().
    focus_ = nullptr;
    focusNode_ = nullptr;
    touches_.clear();
    for (RefPtr<Scene>* s : {&running_, &next_, &transitionScene_}) {
        if (*s) {
            // A scene still waiting in next_ has not been entered, so it gets cleanup() without
            // onExit().
            if ((*s)->isRunning())
                (*s)->onExit();
            (*s)->cleanup();
        }
    }
    running_.reset();
    next_.reset();
    transitionScene_.reset();
    actions_.clear();
    scheduler_.clear();
    touches_.clear();
    SpriteFrameCache::getInstance().clear();
    TextureCache::getInstance().clear();
    AudioEngine::getInstance().attach(nullptr);
    renderer_.setBackend(nullptr);
    // The backend goes last, because objects released above may still use it: a CachedLayer's
    // destructor destroys its textures through backend().
    backend_.reset();
}

void Director::updateFit() {
    if (!backend_)
        return;
    float w = static_cast<float>(backend_->pixelWidth());
    float h = static_cast<float>(backend_->pixelHeight());
    // A window without area keeps the previous fit; a scale of 0 would break the divisions in
    // windowToDesign().
    if (w <= 0 || h <= 0)
        return;
    // For a 1136 x 640 design, a 1280 x 960 window is relatively narrower: the scale is about
    // 1.127 and 1136 x 852 units are visible. A 1600 x 640 window fits by height at scale 1 and
    // shows 1600 x 640.
    if (w / h < design_.width / design_.height) {
        scale_ = w / design_.width;
        visible_ = {design_.width, h / scale_};
    } else {
        scale_ = h / design_.height;
        visible_ = {w / scale_, design_.height};
    }
    renderer_.setOutput(scale_, backend_->pixelWidth(), backend_->pixelHeight());
}

Vec2 Director::windowToDesign(float px, float py) const {
    float h = backend_ ? static_cast<float>(backend_->pixelHeight()) : visible_.height;
    // Flips y: at scale 2 in a window 1280 pixels high, pixel (100, 80) becomes (50, 600).
    return {px / scale_, (h - py) / scale_};
}

// --- Scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene)
        return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = RefPtr<Scene>(scene);
    scene->onEnter();
}

void Director::replaceScene(Scene* scene, Transition transition, float seconds) {
    if (!scene)
        return;
    // A second request before the next frame replaces the first, whose scene is then never
    // entered.
    next_ = RefPtr<Scene>(scene);
    nextTransition_ = transition;
    nextSeconds_ = seconds;
}

void Director::finishTransition() {
    // Holds the outgoing scene through onExit() and cleanup(), after running_ has moved on. The
    // incoming scene is not entered here, as mainLoop() did that when the slide began.
    RefPtr<Scene> old = running_;
    running_ = transitionScene_;
    transitionScene_.reset();
    running_->setPosition(0, 0);
    if (old) {
        old->onExit();
        old->cleanup();
    }
}

// --- Frame loop ---

void Director::pollInput() {
    if (!backend_)
        return;
    InputEvent e;
    while (backend_->pollEvent(e))
        handleInput(e);
}

void Director::mouseToTouch(InputType type, Vec2 at) {
    if (type == InputType::MouseDown) {
        // A second press without a release in between first ends the open touch, so touch 0 is
        // never begun twice.
        if (mouseDown_)
            touches_.touchesEnded({{kMouseTouch, at}});
        mouseDown_ = true;
        touches_.touchesBegan({{kMouseTouch, at}});
    } else if (type == InputType::MouseMove) {
        if (mouseDown_)
            touches_.touchesMoved({{kMouseTouch, at}});
    } else if (mouseDown_) {
        mouseDown_ = false;
        touches_.touchesEnded({{kMouseTouch, at}});
    }
}

void Director::pinch(Vec2 c, float factor) {
    if (mouseDown_ || factor <= 0)
        return; // a finger is already down: the pinch would mix with its drag
    // One event plays a whole gesture: the fingers start 200 units apart and end at 200 x factor,
    // so 1.1 moves them to 220, with the centre unchanged.
    Vec2 d(kPinchHalfSpan, 0);
    Vec2 e = d * factor;
    touches_.touchesBegan({{kPinchA, c - d}, {kPinchB, c + d}});
    touches_.touchesMoved({{kPinchA, c - e}, {kPinchB, c + e}});
    touches_.touchesEnded({{kPinchA, c - e}, {kPinchB, c + e}});
}

void Director::handleInput(const InputEvent& e) {
    if (e.type == InputType::Quit) {
        quit_ = true;
        return;
    }
    if (e.type == InputType::Resized) {
        updateFit();
        return;
    }
    if (e.type == InputType::Background || e.type == InputType::Foreground) {
        if (backgroundHandler_)
            backgroundHandler_(e.type == InputType::Background);
        return;
    }
    // Quit, resize and background events are handled above and so still work during a slide. A
    // mouse release dropped here leaves nothing held, as mainLoop() cleared mouseDown_ when the
    // slide began.
    if (isInTransition())
        return; // no input reaches a scene while it slides in
    Vec2 at = windowToDesign(e.x, e.y);
    switch (e.type) {
    case InputType::MouseDown:
    case InputType::MouseMove:
    case InputType::MouseUp:
        mouseToTouch(e.type, at);
        break;
    case InputType::Wheel:
        // A power makes steps multiply: two steps zoom by 1.21, and one step back undoes one
        // forward.
        pinch(at, std::pow(kWheelStep, e.amount));
        break;
    case InputType::Pinch:
        // An amount of 0.05 zooms by 1.2. At -0.25 or below the factor is no longer positive and
        // pinch() ignores it.
        pinch(at, 1 + e.amount * 4);
        break;
    case InputType::KeyDown:
        // While a text field has the focus, Backspace edits its text instead of reaching the key
        // listeners. Other keys still go to them, since typed characters arrive separately as Text
        // events.
        if (focus_ && e.key == KEY_BACKSPACE) {
            focus_->deleteBackward();
            break;
        }
        if (focus_ && e.key == KEY_ENTER) {
            setTextFocus(nullptr, nullptr);
            break;
        }
        touches_.keyPressed(e.key);
        break;
    case InputType::KeyUp:
        if (focus_ && (e.key == KEY_BACKSPACE || e.key == KEY_ENTER))
            break;
        touches_.keyReleased(e.key);
        break;
    case InputType::Text:
        if (focus_)
            focus_->insertText(e.text);
        break;
    default:
        break;
    }
}

void Director::mainLoop(float dt) {
    if (next_) {
        // Taken out of next_ before any scene hook runs, so a replaceScene() call from onEnter()
        // is kept for the next frame.
        RefPtr<Scene> incoming = next_;
        next_.reset();
        touches_.cancelAll();
        mouseDown_ = false;
        // A slide still under way is completed at once, which makes its scene the running one and
        // so the one to be replaced.
        if (transitionScene_)
            finishTransition();
        if (!running_) {
            running_ = incoming;
            incoming->onEnter();
        } else if (nextTransition_ == Transition::MoveInFromTop && nextSeconds_ > 0) {
            // Both scenes are live during the slide; the old one leaves only in
            // finishTransition(). The check for positive seconds above keeps the division by
            // transitionLength_ valid.
            transitionScene_ = incoming;
            transitionTime_ = 0;
            transitionLength_ = nextSeconds_;
            incoming->setPosition(0, visible_.height);
            incoming->onEnter();
        } else {
            // The local reference keeps the old scene alive until it has left; it exits before the
            // new one enters.
            RefPtr<Scene> old = running_;
            running_ = incoming;
            old->onExit();
            old->cleanup();
            incoming->onEnter();
        }
    }
    // Pausing also freezes a slide, because its time advances only in here.
    if (!paused_) {
        actions_.update(dt);
        scheduler_.update(dt);
        if (transitionScene_) {
            transitionTime_ += dt;
            // Halfway through, with 640 units visible, the scene stands at y = 320. The cap at 1
            // stops a long frame from carrying it below 0.
            float t = std::fmin(1.0f, transitionTime_ / transitionLength_);
            transitionScene_->setPosition(0, visible_.height * (1 - t));
            if (t >= 1)
                finishTransition();
        }
    }
    render();
    ++frames_;
}

void Director::render() {
    if (!backend_)
        return;
    renderer_.beginFrame(clear_);
    Affine identity;
    if (running_)
        running_->visit(renderer_, identity, 255, Color3B::white());
    if (transitionScene_)
        transitionScene_->visit(renderer_, identity, 255, Color3B::white());
    // The pixels are read before present(), as the back buffer's contents are in general undefined
    // afterwards. The path is cleared even on failure, so one request makes one attempt.
    if (!shotPath_.empty()) {
        Image image;
        shotOk_ = backend_->readPixels(image) && backend_->savePng(image, shotPath_);
        if (!shotOk_)
            log("cannot save the screenshot " + shotPath_);
        shotPath_.clear();
    }
    backend_->present();
}

void Director::requestScreenshot(const std::string& path) {
    shotPath_ = path;
    shotOk_ = false;
}

// --- Text input ---

void Director::setTextFocus(TextInputTarget* target, Node* node) {
    if (target == focus_)
        return;
    TextInputTarget* old = focus_;
    // The new focus is stored before the old target is told, so getTextFocus() is already right
    // inside focusLost(). The test below reads focus_ again, so text input follows a change made
    // in that call.
    focus_ = target;
    focusNode_ = node;
    if (old)
        old->focusLost();
    if (backend_) {
        if (focus_)
            backend_->startTextInput();
        else
            backend_->stopTextInput();
    }
}

// Unlike setTextFocus(), this does not call focusLost(), since the target may belong to the node
// being destroyed.
void Director::forgetNode(Node* node) {
    if (node && node == focusNode_) {
        focus_ = nullptr;
        focusNode_ = nullptr;
        if (backend_)
            backend_->stopTextInput();
    }
}

} // namespace eng
