// Touch and key dispatch. Listeners are either bound to a node (they follow the node's draw
// order, topmost first, and hear only while the node is in the running scene and shown) or have
// a fixed priority (negative ones before the node-bound ones, positive ones after, lower first).
//
// One-by-one listeners (TouchListener) claim a touch by returning true from onTouchBegan and
// then hear its moves and its end; a claiming listener that swallows keeps the touch from every
// later listener. All-at-once listeners (TouchesListener) then hear the touches nobody
// swallowed, several fingers at a time.
//
// Listeners and their nodes are held for the length of a dispatch, so a handler may remove
// listeners or nodes (its own included); a removed listener hears nothing more.
#pragma once

#include "engine/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace eng {

class Node;

struct Touch {
    int id = 0;
    Vec2 location; // design units, origin bottom left
    Vec2 previous; // location at the previous event
    Vec2 start;    // location when the touch began

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return start; }
    Vec2 getDelta() const { return location - previous; }
    int getId() const { return id; }
};

class Listener {
public:
    virtual ~Listener() = default;
    bool enabled = true;

private:
    friend class TouchDispatcher;
    Node* node_ = nullptr; // null for a fixed priority
    int priority_ = 0;
    bool alive_ = true;
    unsigned order_ = 0; // registration order
};

class TouchListener : public Listener {
public:
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    bool swallowTouches = false;
};

class TouchesListener : public Listener {
public:
    using Handler = std::function<void(const std::vector<Touch*>&)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;
};

class KeyboardListener : public Listener {
public:
    using KeyHandler = std::function<void(int key)>;
    KeyHandler onKeyPressed;
    KeyHandler onKeyReleased;
};

class TouchDispatcher {
public:
    // Node-bound listener.
    template <typename L>
    L* add(std::shared_ptr<L> listener, Node* node) {
        return static_cast<L*>(addListener(std::move(listener), node, 0));
    }
    // Fixed-priority listener; priority must not be 0.
    template <typename L>
    L* add(std::shared_ptr<L> listener, int priority) {
        return static_cast<L*>(addListener(std::move(listener), nullptr, priority));
    }
    void removeListener(const Listener* listener);
    void removeListenersForNode(Node* node);
    void clear();

    // Touch points in design units.
    struct Point {
        int id;
        Vec2 location;
    };
    void touchesBegan(const std::vector<Point>& points);
    void touchesMoved(const std::vector<Point>& points);
    void touchesEnded(const std::vector<Point>& points);
    // Cancels every touch that is down.
    void cancelAll();
    size_t activeTouchCount() const { return touches_.size(); }
    bool isTouchDown(int id) const { return touches_.count(id) > 0; }

    void keyPressed(int key);
    void keyReleased(int key);

private:
    using Held = std::shared_ptr<Listener>;
    struct TouchState {
        Touch touch;
        std::vector<std::shared_ptr<TouchListener>> claimedBy; // in dispatch order
        bool swallowed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };

    Listener* addListener(Held listener, Node* node, int priority);
    // Live listeners in dispatch order, with their nodes retained by the caller's snapshot.
    std::vector<Held> ordered() const;
    bool hears(const Listener& l) const;
    // Moves the known touches among points to their new locations; returns their ids.
    std::vector<int> moveTouches(const std::vector<Point>& points);
    void dispatchPhase(const std::vector<int>& ids, Phase phase);
    // Calls `handler` of every live keyboard listener that has one, in dispatch order.
    using KeyHandler = KeyboardListener::KeyHandler;
    void dispatchKey(int key, KeyHandler KeyboardListener::*handler);

    std::vector<Held> listeners_;
    std::map<int, TouchState> touches_;
    unsigned nextOrder_ = 0;
};

} // namespace eng
