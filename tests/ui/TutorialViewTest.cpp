// The tutorial's guide: the lesson's instruction in its panel, the arrow on the element of the
// lesson's slot, the panel moved off the element, the map brought to a lesson's elements, the
// skip that asks first, and the arrow table of the lesson numbers.
#include "ui/frontend/TutorialView.h"

#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "progression/Tutorial.h"
#include "sim/GameSession.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/MenuManager.h"

#include <memory>
#include <vector>

namespace {

class TutorialViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        session->startTutorial();
        view = TutorialView::create(session->getTutorial(),
                                    [this](eng::Vec2, float zoom, eng::Vec2 shift) {
                                        pans.push_back({zoom, shift});
                                    });
        scene->addChild(view);
    }
    void TearDown() override {
        scene->removeAllChildren();
        session.reset();
        UiTest::TearDown();
    }

    // The lessons' events in queue order, up to (not including) the lesson of that key.
    void advanceTo(const std::string& key) {
        Tutorial& tutorial = session->getTutorial();
        while (tutorial.getCurrentLesson() != nullptr && tutorial.getCurrentLesson()->text != key) {
            bb::Event event;
            event.type = tutorial.getCurrentLesson()->trigger;
            tutorial.Event(event);
        }
        ASSERT_NE(tutorial.getCurrentLesson(), nullptr) << key;
    }
    eng::Sprite* element(int slot, float x, float y) {
        auto* sprite = eng::Sprite::create("ui/close_button.png");
        sprite->setPosition(x, y);
        scene->addChild(sprite);
        session->getTutorial().setTarget(slot, sprite);
        return sprite;
    }

    struct Pan {
        float zoom;
        eng::Vec2 shift;
    };
    std::unique_ptr<GameSession> session;
    TutorialView* view = nullptr; // held by the scene
    std::vector<Pan> pans;        // the map moves the view asked for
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
    view->update(1.0f / 60);
    EXPECT_FALSE(view->isVisible()) << "the guide stays over an open message";
    EXPECT_NE(session->getTutorial().getCurrentLesson(), nullptr); // nothing dropped yet
    questions[0]->getOkButton()->click();
    EXPECT_EQ(session->getTutorial().getCurrentLesson(), nullptr);
    view->update(1.0f / 60);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(TutorialViewTest, TheGuideStandsAsideForAModalScreenItDoesNotPointInto) {
    element(Tutorial::SLOT_SHOP_BUTTON, 1000, 500);
    view->update(1.0f / 60);
    ASSERT_TRUE(view->isVisible());

    // A screen the lesson points past (achievements, a level-up): the guide is hidden.
    auto* screen = eng::Node::create();
    screen->setTag(MenuManager::MODAL_TAG);
    scene->addChild(screen);
    view->update(1.0f / 60);
    EXPECT_FALSE(view->isVisible()) << "the guide stands over a modal screen";
    scene->removeChild(screen);
    view->update(1.0f / 60);
    EXPECT_TRUE(view->isVisible());

    // A screen that holds the lesson's element (the shop's buy button): shown over it.
    auto* shop = eng::Node::create();
    shop->setTag(MenuManager::MODAL_TAG);
    scene->addChild(shop);
    auto* buy = eng::Sprite::create("ui/close_button.png");
    shop->addChild(buy);
    session->getTutorial().setTarget(Tutorial::SLOT_SHOP_BUTTON, buy);
    view->update(1.0f / 60);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->getArrow()->isVisible());
}

TEST_F(TutorialViewTest, ThePanelMovesToTheOtherSideRatherThanCoverTheElement) {
    const struct {
        const char* lesson;
        int slot;
        float y; // of the element
        bool top;
    } cases[] = {
        {"lesson1", Tutorial::SLOT_SHOP_BUTTON, 500, false},  // clear of the bottom panel
        {"lesson1", Tutorial::SLOT_SHOP_BUTTON, 80, true},    // under it: the panel goes up
        {"lesson1.1", Tutorial::SLOT_BUY_BUTTON, 80, true},   // clear of the top panel
        {"lesson1.1", Tutorial::SLOT_BUY_BUTTON, 420, false}, // under it: the panel goes down
        {"lesson8.2", Tutorial::SLOT_PLANE_VIEW, 80, false},  // the lesson points at nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lesson) + " at " + std::to_string(c.y));
        advanceTo(c.lesson);
        element(c.slot, 568, c.y);
        view->update(1.0f / 60);
        EXPECT_EQ(view->isPanelAtTop(), c.top);
        const float panelY = view->getPanel()->getPosition().y;
        EXPECT_FLOAT_EQ(panelY, c.top ? 640 - TutorialView::PANEL_TOP_GAP -
                                            view->getPanel()->getContentSize().height
                                      : 0);
    }
}

TEST_F(TutorialViewTest, ALessonOnTheMapBringsItsElementsIntoViewOnceAndSlidesBetweenThem) {
    // The HUD's elements do not move with the map.
    element(Tutorial::SLOT_SHOP_BUTTON, 568, 80);
    view->update(1.0f / 60);
    EXPECT_TRUE(pans.empty());

    // The drag from the plane, low under the panel, to the terminal above it.
    advanceTo("lesson9");
    eng::Sprite* plane = element(Tutorial::SLOT_PLANE_VIEW, 300, 40);
    element(Tutorial::SLOT_TERMINAL_VIEW, 300, 220);
    view->update(1.0f / 60);
    ASSERT_EQ(pans.size(), 1u);
    EXPECT_FLOAT_EQ(pans[0].zoom, 1);
    EXPECT_FLOAT_EQ(pans[0].shift.x, 0);
    // The plane's lower edge lands just above the panel and the margin.
    const float planeBottom = 40 - plane->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(pans[0].shift.y, view->getPanel()->getContentSize().height +
                                         TutorialView::MAP_MARGIN - planeBottom);
    // The hint slides from the plane's middle toward the terminal's.
    view->update(0.5f);
    const eng::Vec2 tip = view->getArrow()->getPosition();
    EXPECT_FLOAT_EQ(tip.x, 300);
    EXPECT_GT(tip.y, 40);
    EXPECT_LT(tip.y, 220);
    EXPECT_EQ(pans.size(), 1u) << "the map moved again during the same lesson";

    // Elements further apart than the free part is high are zoomed out to fit.
    advanceTo("lesson16");
    element(Tutorial::SLOT_HANGAR_VIEW, 300, 1400);
    view->update(1.0f / 60);
    ASSERT_EQ(pans.size(), 2u);
    EXPECT_LT(pans[1].zoom, 1);
}
