// Scene effects: the dots of the drag line and the balloons of the celebration.
#include "engine/Director.h"
#include "scene/CelebrationEffect.h"
#include "scene/DragEffectView.h"
#include "scene/GameSprite.h"
#include "scene/ViewRandom.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using namespace eng;

namespace {

struct Dot {
    float x, y, rotation;
    bool operator==(const Dot&) const = default;
};

std::vector<Dot> shownDots(const DragEffectView& v) {
    std::vector<Dot> dots;
    for (int i = 0; i < DragEffectView::DOTS; ++i) {
        Node* d = v.getDot(i);
        if (d->isVisible())
            dots.push_back({d->getPosition().x, d->getPosition().y, d->getRotation()});
    }
    return dots;
}

} // namespace

TEST(DragEffectViewTest, DotsSitOnAFortyPointGridAlongTheMajorAxis) {
    RefPtr<DragEffectView> view(DragEffectView::create());
    bb::CPoint2D from{0, 0}, to{200, 0};
    view->makeLine(from, to);
    EXPECT_EQ(
        shownDots(*view),
        (std::vector<Dot>{
            {0, 0, 360}, {40, 0, 360}, {80, 0, 360}, {120, 0, 360}, {160, 0, 360}, {200, 0, 360}}));

    // A few points more along the line leave the dots where they were.
    bb::CPoint2D nudged{215, 0};
    view->makeLine(from, nudged);
    EXPECT_EQ(shownDots(*view).size(), 6u);
    EXPECT_EQ(shownDots(*view).back(), (Dot{200, 0, 360}));

    // A steep line walks y; it points up, so the dots turn to 360 - 90.
    bb::CPoint2D up{0, 100};
    view->makeLine(from, up);
    EXPECT_EQ(shownDots(*view), (std::vector<Dot>{{0, 0, 270}, {0, 40, 270}, {0, 80, 270}}));
}

TEST(DragEffectViewTest, LongLinesShowTwentyOneDotsFromTheLowerEndAndReusePoints) {
    RefPtr<DragEffectView> view(DragEffectView::create());
    bb::CPoint2D from{2000, 10}, to{0, 10}; // drawn right to left
    view->makeLine(from, to);
    std::vector<Dot> dots = shownDots(*view);
    ASSERT_EQ(dots.size(), 21u);
    EXPECT_EQ(dots.front().x, 0);
    EXPECT_EQ(dots.back().x, 800);
    EXPECT_FLOAT_EQ(dots.front().rotation, 180); // 360 - 180
    EXPECT_FLOAT_EQ(dots.front().y, 10);         // a flat line keeps its minor coordinate

    // The 51 points of that line return to the free list and serve the next lines.
    int free = view->freePointCount();
    EXPECT_EQ(free, 51);
    view->makeLine(to, from);
    EXPECT_EQ(view->freePointCount(), free);
}

TEST(CelebrationEffectTest, BalloonsRiseAndTheEffectLeavesOnceAllAreAboveTheHeight) {
    RefPtr<Node> parent(Node::create());
    auto* effect = CelebrationEffect::create(640);
    RefPtr<Node> watch(effect);
    parent->addChild(effect);
    for (int i = 0; i < CelebrationEffect::BALLOONS; ++i) {
        const auto& b = effect->getBalloon(i);
        EXPECT_EQ(b.sprite->getPosition(), (Vec2{128.0f * i + 64, 0}));
        EXPECT_GE(b.speedX, -10);
        EXPECT_LE(b.speedX, 10);
        EXPECT_GE(b.speedY, 30);
        EXPECT_LE(b.speedY, 60);
    }
    int frames = 0;
    while (effect->getParent() && frames < 1000) {
        bool allAbove = true;
        for (int i = 0; i < CelebrationEffect::BALLOONS; ++i)
            allAbove = allAbove && effect->getBalloon(i).sprite->getPosition().y > 640;
        Director::getInstance().scheduler().update(0.5f);
        ++frames;
        EXPECT_EQ(effect->getParent() == nullptr, allAbove) << "frame " << frames;
    }
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_GT(frames, 640 / 60 * 2); // the fastest balloon needs more than 10.6 s
}

TEST(CelebrationEffectTest, BalloonsDrawFromTheViewsStreamNeverTheSimulations) {
    // The simulation's next numbers with and without a celebration made in between.
    srand48(42);
    const long expected[3] = {lrand48(), lrand48(), lrand48()};
    srand48(42);
    std::vector<float> speeds;
    for (int round = 0; round < 2; ++round) {
        ViewRandom::seed(7);
        RefPtr<CelebrationEffect> effect(CelebrationEffect::create(640));
        for (int i = 0; i < CelebrationEffect::BALLOONS; ++i) {
            speeds.push_back(effect->getBalloon(i).speedX);
            speeds.push_back(effect->getBalloon(i).speedY);
        }
    }
    for (long value : expected) {
        EXPECT_EQ(lrand48(), value);
    }
    // The views' stream repeats from its seed.
    const size_t half = speeds.size() / 2;
    EXPECT_TRUE(std::equal(speeds.begin(), speeds.begin() + half, speeds.begin() + half));
}

TEST(GameSpriteTest, FramesChangeByName) {
    RefPtr<GameSprite> s(GameSprite::createWithSpriteFrameName("baloon.png"));
    EXPECT_EQ(s->getSpriteFrameName(), "baloon.png");
    s->setFrame("drag_dot2.png");
    EXPECT_EQ(s->getSpriteFrameName(), "drag_dot2.png");
}
