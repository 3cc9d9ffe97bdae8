// A clipped view onto a larger inner container. Children added to the scroll view go into the
// inner container, whose position (origin at its bottom left) scrolls between showing its top
// (or left) edge and its bottom (or right) edge. A drag scrolls along the allowed directions.
#pragma once

#include "engine/Widget.h"

namespace eng {

class ScrollView : public Widget {
public:
    enum class Direction { Vertical, Horizontal, Both };
    static ScrollView* create();

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    Node* getInnerContainer() const { return inner_; }
    // Never smaller than the view itself.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    void setInnerContainerPosition(Vec2 p); // clamped to the scroll range
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Scrolls by a drag of the given design units along the allowed directions.
    void dragBy(Vec2 delta);

    void addChild(Node* child, int localZOrder = 0, int tag = -1) override;
    void removeAllItems() { inner_->removeAllChildren(); }
    void setContentSize(Size size) override;
    void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
               Color3B parentColor) override;

protected:
    ScrollView();
    bool onPress(Touch* touch) override;
    void onDrag(Touch* touch) override;

private:
    Vec2 clamp(Vec2 p) const;

    Node* inner_ = nullptr; // child
    Direction direction_ = Direction::Vertical;
};

} // namespace eng
