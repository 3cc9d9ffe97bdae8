// Labels: the outline lies evenly around the text, one outline wide on every side, whether the
// label is one line or wrapped, and whatever its alignment; the widgets' system-font switch,
// which a language the game's fonts cannot draw turns on, reaches every label of a TTF font,
// those on screen at their next draw.
#include "engine/Label.h"

#include "EngineFixture.h"
#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/Ref.h"

#include <algorithm>
#include <climits>

using namespace eng;

namespace {

// The smallest window-pixel box around the pixels that pass the test.
struct Box {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    void add(int x, int y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    bool empty() const { return maxX < minX; }
};

} // namespace

TEST_F(EngineTest, AnOutlineLiesEvenlyAroundItsTextOnOneLineOrWrapped) {
    constexpr int kOutline = 3;
    struct Case {
        const char* name;
        const char* text;
        float wrap;
        TextAlign align;
    };
    const Case cases[] = {
        {"one line", "Language", 0, TextAlign::Center},
        {"wrapped, centred", "Language", 700, TextAlign::Center},
        {"wrapped, left", "Language", 700, TextAlign::Left},
        {"wrapped, right", "Language", 700, TextAlign::Right},
        {"two lines, centred", "Passengers want to get off first", 400, TextAlign::Center},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(1136, 640);
        Label* label = Label::createWithTTF(c.text, "res/Hobo.ttf", 40);
        label->setTextColor({255, 255, 255, 255});
        label->enableOutline({255, 0, 0, 255}, kOutline);
        label->setMaxLineWidth(c.wrap);
        label->setAlignment(c.align);
        label->setPosition(568, 320);
        scene->addChild(label);
        director().mainLoop(0);

        Image pixels;
        ASSERT_TRUE(director().backend()->readPixels(pixels));
        Box text, outline;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                const uint8_t* p = &pixels.rgba[(y * pixels.width + x) * 4];
                if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
                    text.add(x, y);
                } else if (p[0] > 128 && p[1] < 64 && p[2] < 64) {
                    outline.add(x, y);
                }
            }
        }
        ASSERT_FALSE(text.empty());
        ASSERT_FALSE(outline.empty());
        // One outline on each side, give or take the pixel the edges' smoothing takes.
        for (int margin : {text.minX - outline.minX, outline.maxX - text.maxX,
                           text.minY - outline.minY, outline.maxY - text.maxY}) {
            EXPECT_GE(margin, kOutline - 1);
            EXPECT_LE(margin, kOutline + 1);
        }
    }
}

TEST_F(EngineTest, TheSystemFontSwitchDrawsEveryTtfLabelWithTheSystemFont) {
    struct SwitchOff {
        ~SwitchOff() { Label::setSystemFontForWidgets(false); }
    } switchOff; // for the tests after this one, whatever happens here
    const std::string words = "Orvalis Field";
    auto widthOf = [&](Label* label) { return label->getContentSize().width; };
    auto onScreen = [&](Node* node) {
        node->setPosition(568, 320);
        scene->addChild(node);
        return node;
    };
    auto* before = static_cast<Label*>(onScreen(Label::createWithTTF(words, "res/Hobo.ttf", 30)));
    auto* system = static_cast<Label*>(onScreen(Label::createWithSystemFont(words, "Arial", 30)));
    auto* button = static_cast<Button*>(onScreen(Button::create("ui/button_blue.png")));
    button->setTitleText(words);
    button->setTitleFontSize(30);
    const float gameFont = widthOf(before);
    const float systemFont = widthOf(system);
    ASSERT_NE(gameFont, systemFont); // the two fonts tell apart by their widths
    EXPECT_EQ(widthOf(button->getTitleLabel()), gameFont);

    Label::setSystemFontForWidgets(true);
    RefPtr<Label> after(Label::createWithTTF(words, "res/Hobo.ttf", 30));
    EXPECT_EQ(after->getDrawnFont(), Label::kSystemFont);
    EXPECT_EQ(after->getFont(), "res/Hobo.ttf");
    EXPECT_EQ(widthOf(after.get()), systemFont);
    // The labels on screen follow at their next draw, a button's title with them.
    director().mainLoop(0);
    EXPECT_EQ(widthOf(before), systemFont);
    EXPECT_EQ(widthOf(button->getTitleLabel()), systemFont);

    Label::setSystemFontForWidgets(false);
    director().mainLoop(0);
    EXPECT_EQ(widthOf(before), gameFont);
    EXPECT_EQ(widthOf(button->getTitleLabel()), gameFont);
    EXPECT_EQ(widthOf(system), systemFont); // a system-font label keeps its font either way
}
