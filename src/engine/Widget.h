// Base of the touchable widgets (buttons, sliders, text fields, scroll views): a node with a
// node-bound one-by-one touch listener. A widget inside a scroll view hands its touch over to
// the scroll view once the finger travels further than a tap, so lists scroll from anywhere.
#pragma once

#include "engine/Node.h"
#include "engine/TouchDispatcher.h"

namespace eng {

class ScrollView;

class Widget : public Node {
public:
    ~Widget() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return listener_ != nullptr; }
    void setSwallowTouches(bool swallow);
    bool isSwallowingTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Inside the content rectangle and inside every enclosing scroll view.
    bool hitTest(Vec2 world) const override;

    static constexpr float kTapTravel = 10; // design units a tap may travel

protected:
    Widget();
    // Return true to claim the touch.
    virtual bool onPress(Touch* touch) = 0;
    virtual void onDrag(Touch*) {}
    virtual void onRelease(Touch*) {}
    virtual void onCancel(Touch*) {}
    ScrollView* enclosingScrollView() const;

private:
    TouchListener* listener_ = nullptr; // owned by the dispatcher
    bool swallow_ = true;
    bool enabled_ = true;
    ScrollView* handedTo_ = nullptr; // scroll view that took over the current touch
};

} // namespace eng
