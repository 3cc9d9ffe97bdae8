// A one-line text entry. A tap gives it the focus (typed text then goes to it, Backspace
// deletes the last character, Enter or a tap elsewhere ends the entry); the placeholder shows
// while it is empty. Password fields show one dot per character.
#pragma once

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Widget.h"

#include <functional>

namespace eng {

class TextField : public Widget, public TextInputTarget {
public:
    static TextField* create(const std::string& placeholder = "",
                             const std::string& font = "res/Hobo.ttf", float size = 24);
    ~TextField() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    // Characters (not bytes); 0 means no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return password_; }
    void setTextColor(Color4B color);
    void setFontSize(float size);
    void setFontName(const std::string& font);
    void setOnChanged(std::function<void(TextField*)> fn) { onChanged_ = std::move(fn); }

    bool hasFocus() const;
    void focus();

    // TextInputTarget
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void focusLost() override;

    void setContentSize(Size size) override;
    void onExit() override;

protected:
    TextField();
    bool onPress(Touch* touch) override;

private:
    void refresh();

    std::string text_;
    std::string placeholder_;
    int maxLength_ = 0;
    bool password_ = false;
    Color4B textColor_{255, 255, 255, 255};
    Label* label_ = nullptr;                 // child
    std::shared_ptr<TouchListener> outside_; // ends the entry on a tap elsewhere
    TouchListener* outsideListener_ = nullptr;
    std::function<void(TextField*)> onChanged_;
};

} // namespace eng
