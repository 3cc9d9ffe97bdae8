/*
 * Turns touches from the dispatcher into the press, drag, release and cancel hooks of a subclass.
 * The constructor registers a listener and the destructor removes it, because its callbacks
 * capture this. A touch stays with the widget until handedTo_ is set; from then on moves go to
 * that scroll view and the end of the touch is dropped.
 */
#include "engine/Widget.h"

#include "engine/Director.h"
#include "engine/ScrollView.h"

namespace eng {

Widget::Widget() {
    setTouchEnabled(true);
}

Widget::~Widget() {
    setTouchEnabled(false);
}

void Widget::setTouchEnabled(bool enabled) {
    TouchDispatcher& dispatcher = Director::getInstance().touchDispatcher();
    if (!enabled) {
        if (listener_)
            dispatcher.removeListener(listener_);
        listener_ = nullptr;
        return;
    }
    if (listener_)
        return;
    auto l = std::make_shared<TouchListener>();
    l->swallowTouches = swallow_;
    l->onTouchBegan = [this](Touch* t) {
        handedTo_ = nullptr;
        if (!enabled_ || !hitTest(t->getLocation()))
            return false;
        return onPress(t);
    };
    l->onTouchMoved = [this](Touch* t) {
        if (handedTo_) {
            handedTo_->dragBy(t->getDelta());
            return;
        }
        ScrollView* scroll = enclosingScrollView();
        if (scroll && scroll != this &&
            t->getLocation().distance(t->getStartLocation()) > kTapTravel) {
            onCancel(t);
            handedTo_ = scroll;
            // The first call passes the whole travel since the press, say 12 units, so the content
            // catches up with the finger; later moves pass only their delta.
            scroll->dragBy(t->getLocation() - t->getStartLocation());
            return;
        }
        onDrag(t);
    };
    l->onTouchEnded = [this](Touch* t) {
        if (handedTo_) {
            handedTo_ = nullptr;
            return;
        }
        onRelease(t);
    };
    l->onTouchCancelled = [this](Touch* t) {
        handedTo_ = nullptr;
        onCancel(t);
    };
    listener_ = dispatcher.add(std::move(l), this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_)
        listener_->swallowTouches = swallow;
}

ScrollView* Widget::enclosingScrollView() const {
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* s = dynamic_cast<ScrollView*>(p))
            return s;
    return nullptr;
}

bool Widget::hitTest(Vec2 world) const {
    if (!Node::hitTest(world))
        return false;
    // The qualified Node::hitTest below tests just that one scroll view; this loop already visits
    // the outer ones, which the virtual call would walk again.
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* s = dynamic_cast<ScrollView*>(p))
            if (!s->Node::hitTest(world))
                return false;
    return true;
}

} // namespace eng
