// A push button: a picture (normal, pressed, disabled), a title, and a call-back run when a
// press is released over the button. Disabled buttons ignore touches; a dimmed (not bright)
// button is drawn greyed.
#pragma once

#include "engine/Label.h"
#include "engine/Textures.h"
#include "engine/Widget.h"

#include <functional>

namespace eng {

class Button : public Widget {
public:
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B color);
    Label* getTitleLabel() const { return title_; }

    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    bool isPressed() const { return pressed_; }
    void setCallback(std::function<void(Button*)> callback) { callback_ = std::move(callback); }
    // Runs the call-back as a release over the button would.
    void click();

    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const Affine& world, Color4B displayed) override;

protected:
    Button();
    bool onPress(Touch* touch) override;
    void onDrag(Touch* touch) override;
    void onRelease(Touch* touch) override;
    void onCancel(Touch* touch) override;

private:
    // Centres the title, shrunk to fit the button when it is wider (a long translation).
    void placeTitle();

    std::string normal_, pressedImage_, disabled_;
    Label* title_ = nullptr; // child
    bool bright_ = true;
    bool pressed_ = false;
    std::function<void(Button*)> callback_;
};

} // namespace eng
