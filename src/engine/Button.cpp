/*
 * Draws a picture with a title and turns touches into clicks. The touch handlers share the pressed
 * state: a press sets it, a drag updates it, and a release consumes it and may run the call-back.
 * Drawing reads the same state, together with the enabled and bright states, to choose a picture
 * and a tint. Changes of size, text or font each end in placing the title again, since its fit
 * depends on both the button's and the label's width.
 */
#include "engine/Button.h"

#include "engine/Renderer.h"

namespace eng {

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
    title_ = Label::createWithTTF("", "res/Hobo.ttf", 24);
    addChild(title_, 1);
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    Button* b = new Button();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    normal_ = normal;
    pressedImage_ = pressed;
    disabled_ = disabled;
    // Only the normal picture sets the size; the others are drawn into the same rectangle. An
    // empty name leaves the size as it was.
    if (!normal.empty()) {
        const SpriteFrame& f = SpriteFrameCache::getInstance().get(normal);
        setContentSize({static_cast<float>(f.width), static_cast<float>(f.height)});
    }
}

void Button::setContentSize(Size size) {
    // The base stores the size first, because placeTitle() reads it back.
    Node::setContentSize(size);
    placeTitle();
}

void Button::placeTitle() {
    if (!title_)
        return;
    title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    constexpr float margin = 8; // each side, so the title stays off the button's rim
    const float room = getContentSize().width - 2 * margin;
    const float width = title_->getContentSize().width;
    // A button 200 wide leaves room 184, so a title 230 wide is scaled by 0.8 and one 100 wide
    // stays at 1. At a width of 16 or less room is not positive, and the scale stays 1 rather than
    // dropping to zero or below.
    title_->setScale(width > room && room > 0 ? room / width : 1);
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
    placeTitle();
}
std::string Button::getTitleText() const {
    return title_->getString();
}
void Button::setTitleFontName(const std::string& font) {
    title_->setFont(font);
    placeTitle();
}
void Button::setTitleFontSize(float size) {
    title_->setFontSize(size);
    placeTitle();
}
void Button::setTitleColor(Color3B color) {
    title_->setTextColor({color.r, color.g, color.b, 255});
}

void Button::click() {
    if (callback_) {
        // The call-back may remove the button; keep it alive for the call.
        RefPtr<Button> hold(this);
        // Run a copy, so that a call-back that calls setCallback() does not destroy the function
        // it is running in.
        auto callback = callback_;
        callback(this);
    }
}

bool Button::onPress(Touch*) {
    pressed_ = true;
    return true;
}

void Button::onDrag(Touch* touch) {
    // Dragging off the button releases it visually, and dragging back on presses it again.
    pressed_ = hitTest(touch->getLocation());
}

void Button::onRelease(Touch* touch) {
    bool inside = pressed_ && hitTest(touch->getLocation());
    // Cleared before click(), so the call-back sees an unpressed button and no member is touched
    // after a call that may remove it.
    pressed_ = false;
    if (inside && isEnabled())
        click();
}

void Button::onCancel(Touch*) {
    pressed_ = false;
}

void Button::draw(Renderer& renderer, const Affine& world, Color4B displayed) {
    Color4B c = displayed;
    // A disabled button with its own picture is not darkened for being disabled. Alpha is left
    // alone.
    if (!bright_ || (!isEnabled() && disabled_.empty())) {
        c.r = static_cast<uint8_t>(c.r / 2);
        c.g = static_cast<uint8_t>(c.g / 2);
        c.b = static_cast<uint8_t>(c.b / 2);
    }
    const std::string* image = &normal_;
    if (!isEnabled() && !disabled_.empty())
        image = &disabled_;
    else if (pressed_ && !pressedImage_.empty())
        image = &pressedImage_;
    else if (pressed_) {
        // Without a pressed picture the press shows as a darker tint, on top of any halving above:
        // 200 becomes 150, or 100 and then 75 when not bright.
        c.r = static_cast<uint8_t>(c.r * 3 / 4);
        c.g = static_cast<uint8_t>(c.g * 3 / 4);
        c.b = static_cast<uint8_t>(c.b * 3 / 4);
    }
    Size s = getContentSize();
    if (image->empty())
        return;
    renderer.drawFrame(SpriteFrameCache::getInstance().get(*image), world,
                       Rect(0, 0, s.width, s.height), c);
}

} // namespace eng
