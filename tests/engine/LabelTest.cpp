// Text labels: the widgets' system-font switch, which a language the game's fonts cannot draw
// turns on, reaches every label of a TTF font, those on screen at their next draw.
#include "engine/Label.h"

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/Ref.h"

using namespace eng;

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
