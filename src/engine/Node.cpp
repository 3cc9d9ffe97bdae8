/*
 * Keeps the node tree and everything attached to a node: geometry, tint, scheduled callbacks,
 * actions and drawing. Children are sorted lazily: changes mark the list unsorted, and the next
 * walk that needs draw order sorts it. Entering and leaving the running scene spread from parent
 * to children, as does visit, which multiplies transforms, opacity and colour on the way down.
 * Scheduling, action stepping and touch listeners are registered with the Director's services, so
 * cleanup and the destructor have to undo them.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

Node* Node::create() {
    return new Node();
}

Node::~Node() {
    Director& director = Director::getInstance();
    if (updateScheduled_ || hasSchedules_)
        director.scheduler().unscheduleAll(this);
    director.touchDispatcher().removeListenersForNode(this);
    director.forgetNode(this);
    for (Node* child : children_) {
        // A child that someone else retains outlives this node, so its parent pointer must be
        // cleared before the release.
        child->parent_ = nullptr;
        child->release();
    }
}

// --- Tree ---

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this)
        return;
    // A node is not moved between parents: it has to be removed from the old one first, otherwise
    // the call changes nothing.
    if (child->parent_) {
        log("addChild: the node already has a parent");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->z_ = localZOrder;
    // -1 stands for "no tag given" and keeps the tag the child already has.
    if (tag != -1)
        child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenSorted_ = false;
    // Under a running parent the child enters at once. Otherwise it enters later, when the
    // parent's onEnter walks its children.
    if (running_)
        child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child)
        return;
    child->setName(name);
    // Goes through the virtual overload, so a subclass that overrides it also handles children
    // added by name.
    addChild(child, localZOrder, -1);
}

// index must be valid in the current order of children_. The child exits and is cleaned up while
// still attached, and the release comes last because it may destroy the child.
void Node::detachChild(size_t index, bool cleanupChild) {
    Node* child = children_[index];
    if (child->running_)
        child->onExit();
    if (cleanupChild)
        child->cleanup();
    children_.erase(children_.begin() + static_cast<long>(index));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end())
        detachChild(static_cast<size_t>(it - children_.begin()), cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_)
        parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    // Taking the last child each time means no erase has to shift the others.
    while (!children_.empty())
        detachChild(children_.size() - 1, cleanupChildren);
}

void Node::sortChildren() const {
    if (childrenSorted_)
        return;
    // Ties need the arrival number because sorting reorders the list itself. With A and B added at
    // z 0, raising A to 1 gives B, A; setting it back to 0 must give A, B again, which a stable
    // sort on z alone would not do.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

// Returns the live list, not a copy, so adding or removing a child while looping over it
// invalidates the loop.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name)
            return child;
    return nullptr;
}

Node* Node::findByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name)
            return child;
        if (Node* found = child->findByName(name))
            return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == z_)
        return;
    z_ = z;
    // The order is held by the parent, so it is the parent's list that needs sorting again.
    if (parent_)
        parent_->childrenSorted_ = false;
}

// --- Geometry ---

void Node::setPosition(Vec2 p) {
    position_ = p;
}

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_)
            return false;
    return true;
}

// Scales, then rotates, then shifts so that the anchor point lands on the position. For size 100 x
// 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the anchor is (50, 25) and the shift is
// (200 - 100, 100 - 50) = (100, 50).
Affine Node::nodeToParentTransform() const {
    // Rotation is clockwise on screen, so counter-clockwise by -rotation in y-up space.
    float radians = -rotation_ * 3.14159265358979f / 180.0f;
    float cs = rotation_ == 0 ? 1.0f : std::cos(radians);
    float sn = rotation_ == 0 ? 0.0f : std::sin(radians);
    Affine t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    float ax = anchor_.x * size_.width, ay = anchor_.y * size_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    return transformedBounds(nodeToParentTransform(), Rect(0, 0, size_.width, size_.height));
}

bool Node::hitTest(Vec2 world) const {
    // Testing in the node's own space follows a rotated or scaled node's real outline, not its
    // larger bounding box.
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, size_.width, size_.height).contains(local);
}

// --- Colour ---

uint8_t Node::getDisplayedOpacity() const {
    int value = opacity_;
    // Works on current values without a draw pass. Integer division rounds down at each level: 128
    // under a parent at 128 gives 16384 / 255 = 64.
    for (const Node* p = parent_; p; p = p->parent_)
        value = value * p->opacity_ / 255;
    return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
    int r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// --- Processing ---

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    Director::getInstance().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_)
        return;
    updateScheduled_ = false;
    Director::getInstance().scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // Records that the scheduler may hold callbacks for this node; unscheduleAll and the
    // destructor rely on it to decide whether to call the scheduler.
    hasSchedules_ = true;
    Director::getInstance().scheduler().schedule(this, std::move(callback), interval, false, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    hasSchedules_ = true;
    Director::getInstance().scheduler().schedule(this, std::move(callback), delay, true, key);
}

void Node::unschedule(const std::string& key) {
    // The flag stays set, since callbacks under other keys may remain.
    if (hasSchedules_)
        Director::getInstance().scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
    if (!updateScheduled_ && !hasSchedules_)
        return;
    updateScheduled_ = false;
    hasSchedules_ = false;
    Director::getInstance().scheduler().unscheduleAll(this);
}

// --- Actions ---

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    actions_.emplace_back(action);
    action->startWithTarget(this);
    Director::getInstance().actionManager().addTarget(this);
    return action;
}

void Node::stepActions(float dt) {
    steppingActions_ = true;
    // Actions started during the walk are appended and first step next frame.
    const size_t count = actions_.size();
    // Walks by index because an action may start another during its step, and the growing vector
    // would invalidate iterators. The Action objects themselves stay put, as the vector holds only
    // pointers to them.
    for (size_t i = 0; i < count; ++i) {
        Action* a = actions_[i].get();
        if (!a->isDone())
            a->step(dt);
    }
    steppingActions_ = false;
    // Finished and stopped actions are erased here, after the walk, so that none disappears while
    // its step is still running.
    std::erase_if(actions_, [](const std::unique_ptr<Action>& a) { return a->isDone(); });
}

void Node::stopAllActions() {
    for (auto& a : actions_)
        a->stop();
    // During a step the actions are only marked as stopped. Clearing them here would destroy the
    // one whose step made this call; stepActions sweeps them afterwards.
    if (!steppingActions_)
        actions_.clear();
}

void Node::stopAction(Action* action) {
    for (auto& a : actions_)
        if (a.get() == action)
            a->stop();
    if (!steppingActions_)
        std::erase_if(actions_, [](const std::unique_ptr<Action>& a) { return a->isDone(); });
}

void Node::stopActionByTag(int tag) {
    for (auto& a : actions_)
        if (a->getTag() == tag && !a->isDone()) {
            // Stops the first live match only. The return must follow at once, because stopAction
            // may erase from actions_ and invalidate this loop.
            stopAction(a.get());
            return;
        }
}

Action* Node::getActionByTag(int tag) const {
    for (auto& a : actions_)
        if (a->getTag() == tag && !a->isDone())
            return a.get();
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](auto& a) { return !a->isDone(); }));
}

// --- Lifecycle ---

void Node::onEnter() {
    // The node is marked running before its children enter, so a child added from a child's
    // onEnter also enters.
    running_ = true;
    for (Node* child : getChildren())
        child->onEnter();
}

void Node::onExit() {
    running_ = false;
    for (Node* child : getChildren())
        child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (Node* child : children_)
        child->cleanup();
}

// --- Drawing ---

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                 Color3B parentColor) {
    // Hiding a node hides its whole subtree, because the children are reached only from here.
    if (!visible_)
        return;
    Affine world = parentTransform * nodeToParentTransform();
    uint8_t opacity = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    Color3B color{static_cast<uint8_t>(color_.r * parentColor.r / 255),
                  static_cast<uint8_t>(color_.g * parentColor.g / 255),
                  static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    visitChildren(renderer, world, opacity, color);
}

void Node::visitChildren(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) {
    sortChildren();
    size_t i = 0;
    // Relies on the sort: negative z values form the front of the list, and i carries on from
    // there after draw. With z values -1, 0 and 2 the order is -1, this node, 0, 2.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(renderer, world, opacity, color);
    draw(renderer, world, {color.r, color.g, color.b, opacity});
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, world, opacity, color);
}

void Node::draw(Renderer&, const Affine&, Color4B) {}

} // namespace eng
