/*
 * Scrolls by moving one inner node under a clip rectangle. Jumps, drags and size changes all end
 * in clamp(), which keeps the inner node covering the view; this relies on setInnerContainerSize()
 * keeping that node at least as large as the view.
 */
#include "engine/ScrollView.h"

#include "engine/Renderer.h"

#include <algorithm>

namespace eng {

ScrollView::ScrollView() {
    inner_ = Node::create();
    // Needs the Node version: this class's addChild() would add inner_ to itself.
    Node::addChild(inner_);
    Node::setContentSize({200, 200});
    inner_->setContentSize({200, 200});
}

ScrollView* ScrollView::create() {
    return new ScrollView();
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    if (inner_) {
        // Applies the inner size again so that it grows with the view; a smaller view leaves it as
        // it is.
        setInnerContainerSize(inner_->getContentSize());
        jumpToTop();
    }
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    inner_->setPosition(clamp(inner_->getPosition()));
}

Vec2 ScrollView::clamp(Vec2 p) const {
    Size view = getContentSize();
    Size in = inner_->getContentSize();
    // Zero or less while the inner node is at least as large as the view, as std::clamp needs.
    // With a view 200 high and an inner node 500 high, y runs from -300 (top showing) to 0 (bottom
    // showing).
    float minX = view.width - in.width, minY = view.height - in.height;
    return {std::clamp(p.x, minX, 0.0f), std::clamp(p.y, minY, 0.0f)};
}

void ScrollView::setInnerContainerPosition(Vec2 p) {
    inner_->setPosition(clamp(p));
}

void ScrollView::jumpToTop() {
    inner_->setPosition(clamp(
        {inner_->getPosition().x, getContentSize().height - inner_->getContentSize().height}));
}
void ScrollView::jumpToBottom() {
    inner_->setPosition(clamp({inner_->getPosition().x, 0}));
}
void ScrollView::jumpToLeft() {
    inner_->setPosition(clamp({0, inner_->getPosition().y}));
}
void ScrollView::jumpToRight() {
    inner_->setPosition(
        clamp({getContentSize().width - inner_->getContentSize().width, inner_->getPosition().y}));
}

void ScrollView::dragBy(Vec2 delta) {
    // Drags arrive in world units; the view's own scale turns them into local ones.
    Vec2 origin = convertToNodeSpace({0, 0});
    // Subtracting the mapped origin cancels the view's position, leaving scale and rotation: at
    // scale 2 a delta of 10 becomes 5.
    Vec2 local = convertToNodeSpace(delta) - origin;
    if (direction_ == Direction::Vertical)
        local.x = 0;
    if (direction_ == Direction::Horizontal)
        local.y = 0;
    inner_->setPosition(clamp(inner_->getPosition() + local));
}

bool ScrollView::onPress(Touch*) {
    return true;
}

void ScrollView::onDrag(Touch* touch) {
    dragBy(touch->getDelta());
}

void ScrollView::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                       Color3B parentColor) {
    if (!isVisible())
        return;
    Affine world = parentTransform * nodeToParentTransform();
    Size s = getContentSize();
    // Pushed after the visibility test, so the early return leaves no clip behind.
    renderer.pushClip(world, Rect(0, 0, s.width, s.height));
    // Multiplies as fractions of 255: 128 under a parent of 128 gives 64. The colour channels
    // below work the same way.
    uint8_t opacity = static_cast<uint8_t>(getOpacity() * parentOpacity / 255);
    Color3B own = getColor();
    Color3B color{static_cast<uint8_t>(own.r * parentColor.r / 255),
                  static_cast<uint8_t>(own.g * parentColor.g / 255),
                  static_cast<uint8_t>(own.b * parentColor.b / 255)};
    visitChildren(renderer, world, opacity, color);
    renderer.popClip();
}

} // namespace eng
