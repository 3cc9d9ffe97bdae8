/*
 * Sends touches and keys to the registered listeners in one order, rebuilt by ordered() for each
 * dispatch. touchesBegan() creates a TouchState per finger and records who claims it; moves, ends
 * and cancels then go through dispatchPhase() to those claimants, and afterwards to the
 * all-at-once listeners if the touch was not swallowed. Handlers may change the listener list or
 * the touch table while a dispatch runs. The loops therefore work on snapshots, and check alive_
 * or hears() again just before a call.
 */
#include "engine/TouchDispatcher.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

namespace {

// Visit index of every node of the tree in draw order.
void drawOrder(Node* node, std::unordered_map<Node*, int>& index, int& counter) {
    // Relies on the children being sorted by z order. Those below 0 are drawn before their parent:
    // children at -1, 0 and 2 get 0, 2 and 3, and the parent gets 1.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        drawOrder(children[i], index, counter);
    index[node] = counter++;
    for (; i < children.size(); ++i)
        drawOrder(children[i], index, counter);
}

// Keeps the nodes of a listener snapshot alive for a dispatch.
struct NodeHold {
    std::vector<RefPtr<Node>> nodes;
};

} // namespace

Listener* TouchDispatcher::addListener(Held listener, Node* node, int priority) {
    if (!listener)
        return nullptr;
    listener->node_ = node;
    // Priority 0 marks a node-bound listener in ordered(), which then looks up its node. A fixed
    // listener given 0 is moved to 1, since it has no node to look up.
    listener->priority_ = node ? 0 : (priority == 0 ? 1 : priority);
    listener->alive_ = true;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
    return listener.get();
}

void TouchDispatcher::removeListener(const Listener* listener) {
    for (auto& l : listeners_)
        if (l.get() == listener)
            l->alive_ = false;
    std::erase_if(listeners_, [](const Held& l) { return !l->alive_; });
}

void TouchDispatcher::removeListenersForNode(Node* node) {
    bool any = false;
    for (auto& l : listeners_)
        if (l->node_ == node) {
            l->alive_ = false;
            // The node may be destroyed after this, so a listener that lives on in a snapshot must
            // not keep the pointer. hears() tests alive_ first, so the null is not taken for a
            // fixed priority.
            l->node_ = nullptr;
            any = true;
        }
    if (any)
        std::erase_if(listeners_, [](const Held& l) { return !l->alive_; });
}

void TouchDispatcher::clear() {
    for (auto& l : listeners_)
        l->alive_ = false;
    listeners_.clear();
    // Touches that are down are forgotten without a cancel call; use cancelAll() first if the
    // claimants need to know.
    touches_.clear();
}

bool TouchDispatcher::hears(const Listener& l) const {
    if (!l.alive_ || !l.enabled)
        return false;
    if (!l.node_)
        return true;
    return l.node_->isRunning() && l.node_->isShown();
}

std::vector<TouchDispatcher::Held> TouchDispatcher::ordered() const {
    std::unordered_map<Node*, int> index;
    int counter = 0;
    if (Node* scene = Director::getInstance().getRunningScene())
        drawOrder(scene, index, counter);
    std::vector<Held> result;
    // A node can be running and shown yet not be reached from the running scene; it has no draw
    // index, so its listener is left out and index.at() below cannot throw.
    for (const Held& l : listeners_)
        if (hears(*l) && (!l->node_ || index.count(l->node_)))
            result.push_back(l);
    auto key = [&](const Held& l) {
        // Fixed negative first, then node-bound topmost first, then fixed positive.
        int group = l->priority_ < 0 ? 0 : (l->priority_ == 0 ? 1 : 2);
        // Negating the draw index puts the topmost node first: indexes 0, 1 and 2 become 0, -1 and
        // -2, and -2 sorts lowest. Listeners on the same node, or with equal priorities, go in
        // order of registration.
        int within = l->priority_ != 0 ? l->priority_ : -index.at(l->node_);
        return std::make_tuple(group, within, l->order_);
    };
    std::stable_sort(result.begin(), result.end(),
                     [&](const Held& a, const Held& b) { return key(a) < key(b); });
    return result;
}

void TouchDispatcher::touchesBegan(const std::vector<Point>& points) {
    std::vector<Held> listeners = ordered();
    NodeHold hold;
    for (const Held& l : listeners)
        if (l->node_)
            hold.nodes.emplace_back(l->node_);

    std::vector<int> ids;
    for (const Point& p : points) {
        TouchState& state = touches_[p.id];
        // A touch id that is used again starts afresh, without the claims or the swallowed flag of
        // an earlier touch. All the states exist before the first handler runs.
        state = TouchState{};
        state.touch.id = p.id;
        state.touch.location = state.touch.previous = state.touch.start = p.location;
        ids.push_back(p.id);
    }
    for (int id : ids) {
        for (const Held& l : listeners) {
            auto one = std::dynamic_pointer_cast<TouchListener>(l);
            if (!one || !one->onTouchBegan || !hears(*one))
                continue;
            auto it = touches_.find(id);
            if (it == touches_.end())
                break; // a handler cancelled the touch
            if (!one->onTouchBegan(&it->second.touch))
                continue;
            // Looked up again because the handler may have cancelled the touch, which erases its
            // entry and makes the old iterator invalid. Such a touch records no claim.
            it = touches_.find(id);
            if (it == touches_.end())
                break;
            it->second.claimedBy.push_back(one);
            if (one->swallowTouches) {
                // Ends the search for claimants, and also hides the touch from the all-at-once
                // listeners here and in every later phase.
                it->second.swallowed = true;
                break;
            }
        }
    }
    for (const Held& l : listeners) {
        auto all = std::dynamic_pointer_cast<TouchesListener>(l);
        if (!all || !all->onTouchesBegan || !hears(*all))
            continue;
        std::vector<Touch*> free;
        for (int id : ids) {
            auto it = touches_.find(id);
            if (it != touches_.end() && !it->second.swallowed)
                free.push_back(&it->second.touch);
        }
        if (!free.empty())
            all->onTouchesBegan(free);
    }
}

void TouchDispatcher::touchesMoved(const std::vector<Point>& points) {
    dispatchPhase(moveTouches(points), Phase::Moved);
}

void TouchDispatcher::touchesEnded(const std::vector<Point>& points) {
    dispatchPhase(moveTouches(points), Phase::Ended);
}

std::vector<int> TouchDispatcher::moveTouches(const std::vector<Point>& points) {
    std::vector<int> ids;
    for (const Point& p : points) {
        auto it = touches_.find(p.id);
        // Ids that are not in the table, such as those of touches already cancelled, are dropped
        // without a call to any handler.
        if (it == touches_.end())
            continue;
        it->second.touch.previous = it->second.touch.location;
        it->second.touch.location = p.location;
        ids.push_back(p.id);
    }
    return ids;
}

void TouchDispatcher::cancelAll() {
    // The ids are collected first because dispatchPhase() erases from touches_ as it goes.
    std::vector<int> ids;
    for (auto& [id, state] : touches_)
        ids.push_back(id);
    dispatchPhase(ids, Phase::Cancelled);
}

void TouchDispatcher::dispatchPhase(const std::vector<int>& ids, Phase phase) {
    if (ids.empty())
        return;
    // The touch states leave the table before any handler runs, for ends and cancels, so a
    // handler that starts new touches or cancels all cannot disturb this dispatch.
    std::map<int, TouchState> ending;
    std::vector<TouchState*> states;
    for (int id : ids) {
        auto it = touches_.find(id);
        if (it == touches_.end())
            continue;
        if (phase == Phase::Moved) {
            states.push_back(&it->second);
        } else {
            // A map keeps its elements in place, so the pointers put in states stay good as more
            // are added. An id listed twice is found once and then skipped.
            TouchState& moved = ending[id] = std::move(it->second);
            touches_.erase(it);
            states.push_back(&moved);
        }
    }
    // Hold the listeners and nodes involved for the whole dispatch.
    std::vector<Held> listeners = ordered();
    NodeHold hold;
    for (const Held& l : listeners)
        if (l->node_)
            hold.nodes.emplace_back(l->node_);
    // Claims and touches are copied before any handler runs: on a move the states still sit in
    // touches_, and a handler that cancels would erase them. Handlers get pointers to these
    // copies, which last no longer than the dispatch.
    std::vector<std::vector<std::shared_ptr<TouchListener>>> claims;
    for (TouchState* s : states) {
        claims.push_back(s->claimedBy);
        for (auto& c : s->claimedBy)
            if (c->node_)
                hold.nodes.emplace_back(c->node_);
    }
    std::vector<Touch> touchCopies;
    std::vector<bool> swallowed;
    for (TouchState* s : states) {
        touchCopies.push_back(s->touch);
        swallowed.push_back(s->swallowed);
    }

    for (size_t i = 0; i < touchCopies.size(); ++i) {
        for (auto& one : claims[i]) {
            // hears() is not used here on purpose of the check itself: a claimant whose node was
            // hidden in mid-touch still gets the move, end or cancel. Only removal or disabling
            // stops it.
            if (!one->alive_ || !one->enabled)
                continue;
            auto& handler = phase == Phase::Moved   ? one->onTouchMoved
                            : phase == Phase::Ended ? one->onTouchEnded
                                                    : one->onTouchCancelled;
            if (handler)
                handler(&touchCopies[i]);
            if (one->swallowTouches)
                break;
        }
    }
    for (const Held& l : listeners) {
        auto all = std::dynamic_pointer_cast<TouchesListener>(l);
        if (!all || !hears(*all))
            continue;
        auto& handler = phase == Phase::Moved   ? all->onTouchesMoved
                        : phase == Phase::Ended ? all->onTouchesEnded
                                                : all->onTouchesCancelled;
        if (!handler)
            continue;
        std::vector<Touch*> free;
        for (size_t i = 0; i < touchCopies.size(); ++i)
            if (!swallowed[i])
                free.push_back(&touchCopies[i]);
        if (!free.empty())
            handler(free);
    }
}

void TouchDispatcher::keyPressed(int key) {
    dispatchKey(key, &KeyboardListener::onKeyPressed);
}

void TouchDispatcher::keyReleased(int key) {
    dispatchKey(key, &KeyboardListener::onKeyReleased);
}

void TouchDispatcher::dispatchKey(int key, KeyHandler KeyboardListener::*handler) {
    std::vector<Held> listeners = ordered();
    NodeHold hold;
    for (const Held& l : listeners)
        if (l->node_)
            hold.nodes.emplace_back(l->node_);
    for (const Held& l : listeners) {
        auto k = std::dynamic_pointer_cast<KeyboardListener>(l);
        // hears() is asked at the moment of the call, since an earlier handler may have removed or
        // disabled this listener or hidden its node. Keys are not claimed, so one key goes to
        // every listener that passes.
        if (k && (*k).*handler && hears(*k))
            ((*k).*handler)(key);
    }
}

} // namespace eng
