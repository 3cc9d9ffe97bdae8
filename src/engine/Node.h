// The node tree. A node owns its children (it retains them); removing a child releases it, which
// destroys it unless someone else retains it. Children draw in the order of their draw order
// (local z), ties in the order they were added; children below 0 draw before their parent.
// Opacity and tint cascade: a node shows its own value times its parent's shown value.
//
// Changes during walks: the tree is never walked while callers' code runs, except by the
// scheduler, the action manager and touch dispatch, which all work on retained snapshots, so a
// node may add or remove nodes (itself included) from any update, action or touch handler.
#pragma once

#include "engine/Action.h"
#include "engine/Ref.h"
#include "engine/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Renderer;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // --- Tree ---
    virtual void addChild(Node* child, int localZOrder = 0, int tag = -1);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes and releases; with cleanup its actions and updates (and its subtree's) stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in draw order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const; // direct children only
    // First node of that name in the subtree below this one, depth first in draw order.
    Node* findByName(const std::string& name) const;
    template <typename T>
    T* findByName(const std::string& name) const {
        return dynamic_cast<T*>(findByName(name));
    }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }

    // --- Geometry (parent space) ---
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { Node::setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size) { size_ = size; }
    Size getContentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; } // clockwise
    float getRotation() const { return rotation_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible and every ancestor visible.
    bool isShown() const;

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // Whether the world point lies inside the content rectangle.
    virtual bool hitTest(Vec2 world) const;

    // --- Colour ---
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const;

    // --- Processing ---
    // Calls update(dt) every frame until unscheduled or the node is cleaned up.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // A keyed callback every `interval` seconds (0 = every frame) until unscheduled; the same
    // key replaces an earlier callback. scheduleOnce runs its callback once after `delay`.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();

    // --- Actions ---
    // Takes ownership of the action and starts it on this node.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Lifecycle ---
    // Part of the running scene's tree.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and updates of this node and its subtree.
    void cleanup();

    // --- Drawing ---
    virtual void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                       Color3B parentColor);
    virtual void draw(Renderer& renderer, const Affine& world, Color4B displayed);

protected:
    Node() = default;

    // Draws the children below 0, this node, then the other children.
    void visitChildren(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color);

private:
    friend class ActionManager;
    void sortChildren() const;
    void detachChild(size_t index, bool cleanup);
    void stepActions(float dt);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_; // retained
    mutable bool childrenSorted_ = true;
    unsigned arrival_ = 0;     // order of addition among siblings
    unsigned nextArrival_ = 0; // counter for the children
    int tag_ = -1;
    std::string name_;
    int z_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    bool updateScheduled_ = false;
    bool hasSchedules_ = false;    // keyed callbacks registered with the scheduler
    bool inActionManager_ = false; // retained by the action manager
    bool steppingActions_ = false; // actions_ is being walked: stop only marks

    // Actions run by the action manager; finished and stopped ones are swept after each step.
    std::vector<std::unique_ptr<Action>> actions_;
};

} // namespace eng
