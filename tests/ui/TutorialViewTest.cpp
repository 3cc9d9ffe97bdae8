// The tutorial's guide: the lesson's instruction in its panel, the arrow on the element of the
// lesson's slot, the skip that asks first, and the arrow table of the lesson numbers.
#include "ui/frontend/TutorialView.h"

#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "progression/Tutorial.h"
#include "sim/GameSession.h"
#include "ui/hud/AlertDialog.h"

#include <memory>

namespace {

class TutorialViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        session->startTutorial();
        view = TutorialView::create(session->getTutorial());
        scene->addChild(view);
    }
    void TearDown() override {
        scene->removeAllChildren();
        session.reset();
        UiTest::TearDown();
    }

    std::unique_ptr<GameSession> session;
    TutorialView* view = nullptr; // held by the scene
};

} // namespace

TEST_F(TutorialViewTest, TheArrowTableNamesTheSlotOfEveryPointingLesson) {
    const struct {
        int number, from, to, clears;
        bool below;
    } cases[] = {{1, 1, 0, 0, false},    {2, 3, 0, 3, false},    {3, 4, 0, 4, false},
                 {4, 5, 0, 0, false},    {6, 6, 0, 0, false},    {7, 7, 0, 7, false},
                 {12, 11, 0, 0, false},  {40, 11, 0, 0, false},  {16, 8, 0, 0, false},
                 {41, 8, 0, 0, false},   {23, 9, 0, 0, false},   {100, 2, 0, 2, false},
                 {101, 15, 0, 2, true},  {11, 11, 12, 0, false}, {18, 11, 13, 0, false},
                 {24, 11, 14, 0, false}, {29, 11, 15, 0, false}, {38, 11, 16, 0, false},
                 {8, 0, 0, 0, false},    {0, 0, 0, 0, false}};
    for (const auto& c : cases) {
        const TutorialView::ArrowRule rule = TutorialView::arrowRuleFor(c.number);
        EXPECT_EQ(rule.from, c.from) << c.number;
        EXPECT_EQ(rule.to, c.to) << c.number;
        EXPECT_EQ(rule.clears, c.clears) << c.number;
        EXPECT_EQ(rule.below, c.below) << c.number;
    }
}

TEST_F(TutorialViewTest, TheFirstLessonIsShownWithTheArrowOnItsElement) {
    auto* shop = eng::Sprite::create("ui/close_button.png");
    shop->setPosition(1000, 500);
    scene->addChild(shop);
    session->getTutorial().setTarget(Tutorial::SLOT_SHOP_BUTTON, shop);
    view->update(1.0f / 60);
    const Lesson* lesson = session->getTutorial().getCurrentLesson();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(view->getShownText(), localizedText(lesson->text));
    EXPECT_FALSE(view->getShownText().empty());
    ASSERT_TRUE(view->getArrow()->isVisible());
    const eng::Vec2 tip = view->getArrow()->getPosition();
    EXPECT_NEAR(tip.x, 1000, 1);
    EXPECT_NEAR(tip.y, 500, 1);
    EXPECT_FLOAT_EQ(view->getPanel()->getPosition().y, 0); // at the bottom
}

TEST_F(TutorialViewTest, SkippingAsksFirstAndThenDropsEveryLesson) {
    view->update(1.0f / 60);
    view->getPanel()->findByName<eng::Button>("skipBtn")->click();
    std::vector<AlertDialog*> questions = sceneChildren<AlertDialog>();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(session->getTutorial().getCurrentLesson(), nullptr); // nothing dropped yet
    questions[0]->getOkButton()->click();
    EXPECT_EQ(session->getTutorial().getCurrentLesson(), nullptr);
    view->update(1.0f / 60);
    EXPECT_FALSE(view->isVisible());
}
