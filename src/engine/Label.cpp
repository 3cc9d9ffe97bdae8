/*
 * Renders a string into one backend texture and draws it as a single quad. Setters store their
 * value and go through rebuild, which drops the old texture, resolves the font, renders again and
 * takes the texture's size as content size. The widget switch and its generation are process-wide,
 * and each label remembers the generation it last rendered for, so draw can tell when its texture
 * is stale.
 */
#include "engine/Label.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"

#include <filesystem>

namespace eng {

namespace {

// Fonts the layouts and screens name, and the shipped font that stands for each.
struct FontMapping {
    const char* name;
    const char* file;
};
constexpr FontMapping kFontTable[] = {
    {"res/Hobo.ttf", "DejaVuSans-Bold.ttf"},
    {"Hobo.ttf", "DejaVuSans-Bold.ttf"},
    {"Arial", "DejaVuSans.ttf"},
    {"", "DejaVuSans.ttf"},
};
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

// The widgets' system-font switch; its generation counts the changes, so labels drawn before a
// change rebuild at their next draw.
bool gSystemFontForWidgets = false;
unsigned gSystemFontGeneration = 0;

} // namespace

// Table names win over a packaged file of the same name. "Arial" gives "DejaVuSans.ttf": the
// packaged "fonts/DejaVuSans.ttf" is tried first, then the path in the system font directory is
// returned without a check that it exists.
std::string resolveFont(const std::string& name) {
    std::string file;
    for (const FontMapping& m : kFontTable)
        if (name == m.name)
            file = m.file;
    FileUtils& files = FileUtils::getInstance();
    if (!file.empty()) {
        std::string shipped = files.fullPathForFilename("fonts/" + file);
        if (!shipped.empty())
            return shipped;
        return kSystemFontDir + file;
    }
    std::string direct = files.fullPathForFilename(name);
    if (!direct.empty())
        return direct;
    // Any other name: the regular shipped font.
    std::string shipped = files.fullPathForFilename("fonts/DejaVuSans.ttf");
    return shipped.empty() ? std::string(kSystemFontDir) + "DejaVuSans.ttf" : shipped;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label* Label::createWithTTF(const std::string& text, const std::string& font, float size) {
    Label* l = new Label();
    l->font_ = font;
    l->size_ = size;
    l->text_ = text;
    l->rebuild();
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size) {
    Label* l = new Label();
    // Set before rebuild: with the switch on, getDrawnFont would otherwise pick the widgets' font,
    // and draw never corrects a system-font label.
    l->systemFont_ = true;
    l->font_ = font;
    l->size_ = size;
    l->text_ = text;
    l->rebuild();
    return l;
}

void Label::setSystemFontForWidgets(bool on) {
    if (on == gSystemFontForWidgets)
        return;
    gSystemFontForWidgets = on;
    ++gSystemFontGeneration;
}

bool Label::isSystemFontForWidgets() {
    return gSystemFontForWidgets;
}

const std::string& Label::getDrawnFont() const {
    // Static because the function returns a reference and kSystemFont is only a character pointer;
    // a temporary string would dangle.
    static const std::string systemFont = kSystemFont;
    return gSystemFontForWidgets && !systemFont_ ? systemFont : font_;
}

Label::~Label() {
    if (texture_)
        if (Backend* backend = Director::getInstance().backend())
            backend->destroyTexture(texture_);
}

void Label::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    rebuild();
}

void Label::setFont(const std::string& font) {
    font_ = font;
    rebuild();
}

void Label::setFontSize(float size) {
    size_ = size;
    rebuild();
}

void Label::setTextColor(Color4B color) {
    textColor_ = color;
    rebuild();
}

void Label::enableOutline(Color4B color, int width) {
    outlineColor_ = color;
    outline_ = width;
    rebuild();
}

void Label::setMaxLineWidth(float width) {
    wrap_ = width;
    rebuild();
}

void Label::setAlignment(TextAlign align) {
    align_ = align;
    rebuild();
}

void Label::rebuild() {
    Backend* backend = Director::getInstance().backend();
    if (texture_ && backend)
        backend->destroyTexture(texture_);
    // Cleared before the early return, so draw skips an empty label and the old id is not used
    // again.
    texture_ = 0;
    textureW_ = textureH_ = 0;
    // Recorded even when nothing is rendered, or an empty label would rebuild at every draw after
    // a switch.
    switchSeen_ = gSystemFontGeneration;
    if (!backend || text_.empty()) {
        // An empty label has no width but keeps its font size as height: 0 by 24 at the default
        // size.
        setContentSize({0, size_});
        return;
    }
    TextStyle style;
    style.fontFile = resolveFont(getDrawnFont());
    // Rounds to the nearest whole size, so 23.5 becomes 24.
    style.size = static_cast<int>(size_ + 0.5f);
    style.color = textColor_;
    style.outline = outline_;
    style.outlineColor = outlineColor_;
    style.wrapWidth = static_cast<int>(wrap_);
    style.align = static_cast<int>(align_);
    texture_ = backend->renderText(style, text_, textureW_, textureH_);
    setContentSize({static_cast<float>(textureW_), static_cast<float>(textureH_)});
}

void Label::draw(Renderer& renderer, const Affine& world, Color4B displayed) {
    if (switchSeen_ != gSystemFontGeneration && !systemFont_)
        rebuild();
    if (!texture_)
        return;
    renderer.drawTexture(texture_, 0, 0, textureW_, textureH_, world,
                         Rect(0, 0, static_cast<float>(textureW_), static_cast<float>(textureH_)),
                         displayed);
}

} // namespace eng
