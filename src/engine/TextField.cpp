/*
 * Keeps the typed text as UTF-8 in text_ and mirrors it into a child label. Changes to the text,
 * placeholder, colour or password mode end in refresh, which rebuilds what the label shows. The
 * focus itself is stored in the Director, so hasFocus asks there. While the field is being edited,
 * an extra touch listener watches for taps outside it.
 */
#include "engine/TextField.h"

namespace eng {

namespace {

// Counts characters by skipping continuation bytes, those of the form 10xxxxxx: "é" is C3 A9, and
// only C3 counts.
size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

TextField::TextField() {
    setAnchorPoint({0.5f, 0.5f});
    label_ = Label::createWithTTF("", "res/Hobo.ttf", 24);
    label_->setAnchorPoint({0, 0.5f});
    addChild(label_);
    Node::setContentSize({200, 40});
    label_->setPosition(0, 20);
}

TextField* TextField::create(const std::string& placeholder, const std::string& font, float size) {
    TextField* f = new TextField();
    f->label_->setFont(font);
    f->label_->setFontSize(size);
    f->setPlaceHolder(placeholder);
    return f;
}

TextField::~TextField() {
    if (hasFocus())
        Director::getInstance().setTextFocus(nullptr, nullptr);
    // The listener's handler captures this, so it must not outlive the field.
    if (outsideListener_)
        Director::getInstance().touchDispatcher().removeListener(outsideListener_);
}

void TextField::setContentSize(Size size) {
    Node::setContentSize(size);
    if (label_)
        label_->setPosition(0, size.height / 2);
}

// Replaces the text without applying maxLength_ or calling onChanged_; only insertText and
// deleteBackward do that.
void TextField::setString(const std::string& text) {
    text_ = text;
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextField::setPasswordEnabled(bool enabled) {
    password_ = enabled;
    refresh();
}

void TextField::setTextColor(Color4B color) {
    textColor_ = color;
    refresh();
}

void TextField::setFontSize(float size) {
    label_->setFontSize(size);
}
void TextField::setFontName(const std::string& font) {
    label_->setFont(font);
}

bool TextField::hasFocus() const {
    return Director::getInstance().getTextFocus() == this;
}

void TextField::focus() {
    Director::getInstance().setTextFocus(this, this);
    if (!outsideListener_) {
        // A tap anywhere outside ends the entry; it claims nothing, so the tap still works.
        auto l = std::make_shared<TouchListener>();
        l->onTouchBegan = [this](Touch* t) {
            // The qualified call bypasses Widget's override, so only the node's own test decides
            // what counts as outside.
            if (!Node::hitTest(t->getLocation()))
                Director::getInstance().setTextFocus(nullptr, nullptr);
            return false;
        };
        // A negative priority runs before the node-bound listeners, so this hears the tap even if
        // a widget then swallows it.
        outsideListener_ = Director::getInstance().touchDispatcher().add(std::move(l), -1000);
    }
    refresh();
}

bool TextField::onPress(Touch*) {
    focus();
    return true;
}

void TextField::insertText(const std::string& utf8) {
    std::string added;
    for (char c : utf8)
        if (c != '\n' && c != '\r')
            added += c;
    if (added.empty())
        return;
    // Input that would exceed the limit is refused whole, not cut: with a limit of 5, adding "ef"
    // to "abcd" leaves "abcd".
    if (maxLength_ > 0 && utf8Length(text_) + utf8Length(added) > static_cast<size_t>(maxLength_))
        return;
    text_ += added;
    refresh();
    if (onChanged_)
        onChanged_(this);
}

void TextField::deleteBackward() {
    if (text_.empty())
        return;
    // Steps back over continuation bytes to the character's first byte. For "aé" (61 C3 A9), end
    // goes from 2 to 1, and the erase leaves "a".
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
        --end;
    text_.erase(end);
    refresh();
    if (onChanged_)
        onChanged_(this);
}

void TextField::focusLost() {
    if (outsideListener_) {
        Director::getInstance().touchDispatcher().removeListener(outsideListener_);
        // Null lets the next focus() register a new listener and keeps the destructor from
        // removing this one again.
        outsideListener_ = nullptr;
    }
    refresh();
}

void TextField::onExit() {
    if (hasFocus())
        Director::getInstance().setTextFocus(nullptr, nullptr);
    Widget::onExit();
}

void TextField::refresh() {
    if (!label_)
        return;
    std::string shown;
    if (password_) {
        for (size_t i = 0; i < utf8Length(text_); ++i)
            shown += "\u2022"; // a dot a character
    } else {
        shown = text_;
    }
    // Taken before the cursor bar is added, which would make an empty field look filled.
    bool empty = shown.empty();
    if (hasFocus())
        shown += "|";
    if (empty && !hasFocus()) {
        label_->setTextColor({textColor_.r, textColor_.g, textColor_.b, 128});
        label_->setString(placeholder_);
    } else {
        label_->setTextColor(textColor_);
        label_->setString(shown);
    }
}

} // namespace eng
