// The director runs the game: it owns the backend, the renderer, the scheduler, the action
// manager and touch dispatch, holds the running scene, fits the design resolution to the
// window and turns the backend's input events into touches, keys and text.
//
// Fit rule: the design resolution (1136 x 640) is scaled to fit the window's width when the
// window is relatively narrower than the design, else its height; the other side shows more or
// less of the scene. The visible area starts at the origin and is the window in design units.
//
// Input: the mouse is one finger (touch id 0); a wheel step or a trackpad pinch is a pinch of
// two fingers (ids 1001 and 1002) about the pointer; Esc is the back key (code 6); typed text
// goes to the text field that has the focus.
#pragma once

#include "engine/Action.h"
#include "engine/Backend.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Node;
class Scene;

// Receives typed text while it has the focus (text fields).
class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void focusLost() {}
};

enum class Transition { None, MoveInFromTop };

class Director {
public:
    static Director& getInstance();

    // Takes the backend; false without one.
    bool init(std::unique_ptr<Backend> backend, Size design = {1136, 640});
    // Ends the scene, empties every cache and system and closes the backend.
    void shutdown();
    Backend* backend() const { return backend_.get(); }

    Renderer& renderer() { return renderer_; }
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }

    // --- Screen ---
    Size getDesignSize() const { return design_; }
    Size getVisibleSize() const { return visible_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return visible_; }
    float getDesignScale() const { return scale_; }
    // Recomputes the fit for the backend's current size (after a window resize).
    void updateFit();
    // Window pixels (origin top left) to design units (origin bottom left).
    Vec2 windowToDesign(float px, float py) const;

    // --- Scenes ---
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame.
    void replaceScene(Scene* scene, Transition transition = Transition::None, float seconds = 0);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return static_cast<bool>(transitionScene_); }

    // --- Frame loop ---
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Stops and restarts the frame loop: updates and actions wait, drawing goes on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void end() { quit_ = true; }
    bool shouldQuit() const { return quit_; }

    // Hears the window going to the background (true) and coming back (false).
    void setBackgroundHandler(std::function<void(bool background)> handler) {
        backgroundHandler_ = std::move(handler);
    }

    // Reads every pending backend event and handles it.
    void pollInput();
    void handleInput(const InputEvent& event);
    // One frame: scene switch, updates and actions (unless paused), drawing.
    void mainLoop(float dt);
    long getFrameCount() const { return frames_; }
    // Saves the next drawn frame as a PNG; lastScreenshotSaved tells whether it worked.
    void requestScreenshot(const std::string& path);
    bool lastScreenshotSaved() const { return shotOk_; }
    void setClearColor(Color4B color) { clear_ = color; }

    // --- Text input ---
    void setTextFocus(TextInputTarget* target, Node* node);
    TextInputTarget* getTextFocus() const { return focus_; }

    // Called by a node that is being destroyed.
    void forgetNode(Node* node);

private:
    Director() = default;
    void render();
    void finishTransition();
    void mouseToTouch(InputType type, Vec2 at);
    void pinch(Vec2 centre, float factor);

    std::unique_ptr<Backend> backend_;
    Renderer renderer_;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;

    Size design_{1136, 640};
    Size visible_{1136, 640};
    float scale_ = 1;

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    Transition nextTransition_ = Transition::None;
    float nextSeconds_ = 0;
    RefPtr<Scene> transitionScene_; // the incoming scene while a transition runs
    float transitionTime_ = 0;
    float transitionLength_ = 0;

    double interval_ = 1.0 / 60;
    bool paused_ = false;
    bool quit_ = false;
    long frames_ = 0;
    bool mouseDown_ = false;
    std::string shotPath_;
    bool shotOk_ = false;
    Color4B clear_{0, 0, 0, 255};

    std::function<void(bool)> backgroundHandler_;
    TextInputTarget* focus_ = nullptr;
    Node* focusNode_ = nullptr;
};

} // namespace eng
