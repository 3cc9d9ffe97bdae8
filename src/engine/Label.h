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
    // A label of a system font: it draws with that font whatever the switch below says.
    static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                       float size);
    ~Label() override;

    // The text widgets' system-font switch, for a language the game's own fonts cannot draw:
    // while it is on, every label of a TTF font (the labels of layouts, buttons' titles, text
    // fields) draws with the system font instead. Labels on screen follow at their next draw.
    static void setSystemFontForWidgets(bool on);
    static bool isSystemFontForWidgets();
    static constexpr const char* kSystemFont = "Arial";
    // The font the label draws with: its own, or the system font while the switch holds it.
    const std::string& getDrawnFont() const;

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
    bool systemFont_ = false; // made with createWithSystemFont: the switch leaves it alone
    unsigned switchSeen_ = 0; // the switch's generation the texture was drawn for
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
