// Scroll views and sliders: a drag that starts on a button in a list scrolls the list instead
// of pressing the button, scrolling stays within the content, and sliders report on release.
#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"

#include <cmath>

using namespace eng;

TEST_F(EngineTest, ListsScrollFromTheirButtonsAndStayWithinTheirContent) {
    ScrollView* list = ScrollView::create();
    list->setContentSize({400, 300}); // at 100..500 x 100..400
    list->setPosition(100, 100);
    list->setInnerContainerSize({400, 1000});
    list->jumpToTop();
    scene->addChild(list);
    Button* item = Button::create();
    item->setContentSize({200, 60});
    item->setPosition(200, 900); // near the top of the content, on screen at (300, 300)
    list->addChild(item);
    int clicks = 0;
    item->setCallback([&](Button*) { ++clicks; });
    TouchDispatcher& d = director().touchDispatcher();
    EXPECT_EQ(list->getInnerContainerPosition(), (Vec2{0, -700}));

    // A tap presses the button.
    d.touchesBegan({{0, {300, 300}}});
    d.touchesEnded({{0, {302, 301}}});
    EXPECT_EQ(clicks, 1);

    // A drag from the button scrolls the list (vertically only) and presses nothing.
    d.touchesBegan({{0, {300, 300}}});
    d.touchesMoved({{0, {310, 350}}});
    d.touchesMoved({{0, {320, 400}}});
    d.touchesEnded({{0, {320, 400}}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->getInnerContainerPosition(), (Vec2{0, -600}));

    // Scrolling stops at the bottom of the content; the button scrolled out of the view no
    // longer takes taps.
    list->dragBy({0, 5000});
    EXPECT_EQ(list->getInnerContainerPosition(), (Vec2{0, 0}));
    d.touchesBegan({{0, {300, 300}}});
    d.touchesEnded({{0, {300, 300}}});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineTest, SlidersFollowTheFingerAndReportOnRelease) {
    Slider* s = Slider::create();
    s->setContentSize({200, 30});
    s->setPosition(300, 300); // 200..400 x 285..315
    scene->addChild(s);
    std::vector<int> released;
    s->setOnReleased([&](Slider* x) { released.push_back(x->getPercent()); });
    TouchDispatcher& d = director().touchDispatcher();
    d.touchesBegan({{0, {250, 300}}});
    EXPECT_EQ(s->getPercent(), 25);
    d.touchesMoved({{0, {900, 300}}}); // beyond the end
    EXPECT_EQ(s->getPercent(), 100);
    EXPECT_TRUE(released.empty());
    d.touchesEnded({{0, {380, 300}}});
    EXPECT_EQ(released, std::vector<int>{90});

    RefPtr<ProgressBar> bar(ProgressBar::create());
    bar->setPercent(150);
    EXPECT_EQ(bar->getPercent(), 100);
    bar->setPercent(std::nanf(""));
    EXPECT_EQ(bar->getPercent(), 0);
}

// A title wider than its button (a long translation) shrinks to fit inside it, whichever is set
// last, the title or the size; a title that fits keeps its size.
TEST_F(EngineTest, AButtonTitleWiderThanTheButtonShrinksToFit) {
    Button* button = Button::create();
    scene->addChild(button);
    button->setTitleFontSize(28);
    button->setContentSize({120, 60});
    button->setTitleText("Go");
    EXPECT_FLOAT_EQ(button->getTitleLabel()->getScale(), 1);

    button->setTitleText("Besuchen und ansehen");
    const Label* title = button->getTitleLabel();
    EXPECT_LT(title->getScale(), 1);
    EXPECT_LE(title->getContentSize().width * title->getScale(), 120);

    button->setContentSize({1000, 60});
    EXPECT_FLOAT_EQ(title->getScale(), 1);
}
