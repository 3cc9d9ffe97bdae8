// A text node drawn with a TrueType font, optionally outlined and wrapped. Fonts the layouts and
// screens name map to the fonts we ship through one table (resolveFont).
#pragma once

#include "engine/Backend.h"
#include "engine/Node.h"

namespace eng {

// The font file for a font name of the game ("res/Hobo.ttf", a system font name, or a file).
std::string resolveFont(const std::string& name);

enum class TextAlign { Left, Center, Right };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& font, float size);
    static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                       float size);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFont(const std::string& font);
    const std::string& getFont() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return size_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, int width);
    int getOutlineWidth() const { return outline_; }
    // Wraps lines at this width in design units; 0 keeps one line.
    void setMaxLineWidth(float width);
    void setAlignment(TextAlign align);

    void draw(Renderer& renderer, const Affine& world, Color4B displayed) override;

protected:
    Label();

private:
    void rebuild();

    std::string text_;
    std::string font_;
    float size_ = 24;
    Color4B textColor_;
    int outline_ = 0;
    Color4B outlineColor_{0, 0, 0, 255};
    float wrap_ = 0;
    TextAlign align_ = TextAlign::Left;
    TextureId texture_ = 0; // owned
    int textureW_ = 0, textureH_ = 0;
};

} // namespace eng
