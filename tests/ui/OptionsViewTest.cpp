// The options screen over the offscreen engine: every part its layout must hold, the sliders
// stored and applied on release, restart and new game raised only after their alerts, the
// buttons without a screen to open, the re-titling after a language change, and the screens at
// 1136 and 1280 points wide (output/options_*.png).
#include "ui/frontend/OptionsView.h"

#include "UiFixture.h"
#include "core/EventTypes.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Slider.h"
#include "persistence/Settings.h"
#include "platform/SoundSystem.h"
#include "sim/GameSession.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/MenuManager.h"

#include <memory>

namespace {

// Drives the options screen with simulated touches and reads the results back from the settings
// record, the audio engine, the recorded events and the labels. The fixture owns one settings
// record and one sound system built over it, and open() hands both to each screen, so a slider's
// release can be checked in the same objects. The language and tips openers are static hooks of
// the screen, so a test must set them before open() and teardown clears them. Alerts are looked up
// through the scene, not through the screen that raised them.
class OptionsViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        settings = Settings();
        sound = std::make_unique<SoundSystem>(settings);
        recorder = std::make_unique<EventRecorder>();
    }
    void TearDown() override {
        // The openers are static and outlive the test. One left behind would keep references to
        // dead locals such as tipsOpened and would switch the buttons on in the next test.
        OptionsView::setLanguageScreenOpener(nullptr);
        OptionsView::setTipsScreenOpener(nullptr);
        recorder.reset();
        sound.reset();
        UiTest::TearDown();
    }
    OptionsView* open() {
        OptionsView* view = OptionsView::create(settings, *sound);
        // The screen is added straight to the scene here, with no MenuManager involved, so the
        // test centres it itself.
        AlertDialog::centerMenuView(view);
        scene->addChild(view);
        return view;
    }
    // A touch on the slider at that fraction of its width, lifted there.
    void slide(eng::Slider* slider, float fraction) {
        const eng::Size s = slider->getContentSize();
        // The point is worked out in the slider's own coordinates and then converted, so the touch
        // lands correctly wherever the screen was centred. A fraction of 0.35 should give 35
        // percent.
        tap(slider->convertToWorldSpace({s.width * fraction, s.height / 2}));
    }
    // Returns the last alert in the scene, or null when there is none, so callers assert on it
    // before use.
    AlertDialog* openAlert() {
        std::vector<AlertDialog*> alerts = sceneChildren<AlertDialog>();
        return alerts.empty() ? nullptr : alerts.back();
    }

    Settings settings;
    std::unique_ptr<SoundSystem> sound;
    std::unique_ptr<EventRecorder> recorder;
};

TEST_F(OptionsViewTest, SlidersStartAtTheSettingsAndAReleaseStoresAndAppliesThem) {
    // Set before open(), because the sliders take their starting positions from the record.
    settings.musicVolume = 10;
    settings.sfxVolume = 80;
    OptionsView* view = open();
    EXPECT_EQ(view->getMusicSlider()->getPercent(), 10);
    EXPECT_EQ(view->getEffectsSlider()->getPercent(), 80);

    slide(view->getMusicSlider(), 0.35f);
    EXPECT_EQ(settings.musicVolume, 35);
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.35f);
    // The music slider must not disturb the other volume, which stays at 80 / 100 = 0.80.
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getEffectsVolume(), 0.80f);
    // Saved: a fresh record reads the value back from the data directory.
    Settings reread;
    reread.load();
    EXPECT_EQ(reread.musicVolume, 35);

    slide(view->getEffectsSlider(), 0.0f);
    EXPECT_EQ(settings.sfxVolume, 0);
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getEffectsVolume(), 0.0f);
}

TEST_F(OptionsViewTest, RestartAndNewGameRaiseTheirEventOnlyWhenTheAlertIsConfirmed) {
    const struct {
        const char* button;
        const char* question;
        int event;
    } cases[] = {{"restartLabelBtn", "rusure_restart", EVENT_RESTART_LEVEL},
                 {"newGameBtn", "rusure_newgame", EVENT_START_NEW_GAME}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        OptionsView* view = open();
        auto* button = view->getLayout()->findByName<eng::Button>(c.button);
        ASSERT_NE(button, nullptr);

        // Closing the alert raises nothing.
        press(button);
        AlertDialog* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(labelText(alert->getLayout(), "titleText"), text("settings"));
        EXPECT_EQ(alert->getTag(), MenuManager::MODAL_TAG);
        press(alert->getCloseButton());
        // The whole list is compared, so a stray event of another type fails the test too.
        EXPECT_EQ(recorder->drainTypes(), std::vector<int>{});

        press(button);
        // Looked up again, because the earlier pointer belongs to the alert that was closed.
        alert = openAlert();
        ASSERT_NE(alert, nullptr);
        press(alert->getOkButton());
        EXPECT_EQ(recorder->drainTypes(), std::vector<int>{c.event});
        view->close();
    }
    // The questions are the ones of each button.
    OptionsView* view = open();
    press(view->getLayout()->findByName<eng::Button>("newGameBtn"));
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(labelText(openAlert()->getLayout(), "descriptText"), text("rusure_newgame"));
}

TEST_F(OptionsViewTest, LanguageAndTipsOpenTheirScreensAndAChosenLanguageRetitlesTheScreen) {
    // Without the screens to open, both buttons are off.
    OptionsView* view = open();
    EXPECT_FALSE(view->getLanguageButton()->isEnabled());
    EXPECT_FALSE(view->getTipsButton()->isEnabled());
    EXPECT_EQ(view->getLanguageButton()->getTitleText(), language.getName());
    EXPECT_EQ(labelText(view->getLayout(), "title"), text("settings"));
    view->close();

    int tipsOpened = 0;
    std::function<void()> chosen;
    OptionsView::setTipsScreenOpener([&] { ++tipsOpened; });
    // The opener only keeps the callback, which lets the test decide when the language counts as
    // chosen, even after the screen has closed.
    OptionsView::setLanguageScreenOpener([&](std::function<void()> then) { chosen = then; });
    // A new screen is needed: the earlier one was made without openers and had both buttons off.
    view = open();
    press(view->getTipsButton());
    EXPECT_EQ(tipsOpened, 1);
    press(view->getLanguageButton());
    ASSERT_TRUE(chosen);

    // The language has to change before the callback runs, since the expected titles are the new
    // language's.
    language.initLanguage(realCatalogue(), 2);
    chosen();
    EXPECT_EQ(labelText(view->getLayout(), "title"), language.getStringForKey("settings"));
    EXPECT_EQ(labelText(view->getLayout(), "musicLabel"), language.getStringForKey("music"));
    EXPECT_EQ(view->getLanguageButton()->getTitleText(), language.getName());
    EXPECT_EQ(view->getConnectButton()->getTitleText(), language.getStringForKey("connect"));
    // Guards the checks above, which would also pass if the language had stayed English.
    EXPECT_NE(language.getStringForKey("settings"), "Settings");

    // A language chosen after the screen closed reaches nothing.
    view->close();
    chosen();
}

TEST_F(OptionsViewTest, TheSettingsButtonsEventOpensTheScreenModal) {
    GameSession session(START_NEW_GAME, realCatalogue());
    MenuManager* manager = MenuManager::create(session, realCatalogue());
    scene->addChild(manager, MenuManager::DRAW_ORDER);
    session.menuManager = manager;
    bb::EventDispatcher::getInstance()->notify(EVENT_SETTINGS_BUTTON);
    recorder->drain();
    auto* view = manager->findByName<OptionsView>("OptionsView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTag(), MenuManager::MODAL_TAG);
    EXPECT_TRUE(manager->isModalOpen());
    press(view->getLayout()->findByName("closeButton"));
    EXPECT_FALSE(manager->isModalOpen());
    // The session is a local that ends with this test, while the manager belongs to the scene, so
    // the link between them is undone first.
    session.menuManager = nullptr;
}

TEST_F(OptionsViewTest, TheScreenAt1136And1280PointsWide) {
    for (int width : {1136, 1280}) {
        start(width, 640);
        // Set in each round before open(), so that both buttons are drawn enabled in the pictures.
        OptionsView::setTipsScreenOpener([] {});
        OptionsView::setLanguageScreenOpener([](std::function<void()>) {});
        OptionsView* view = open();
        eng::Node* panel = view->getLayout()->findByName("panel");
        ASSERT_NE(panel, nullptr);
        const eng::Vec2 centre = panel->convertToWorldSpace(
            {panel->getContentSize().width / 2, panel->getContentSize().height / 2});
        // The panel must sit in the middle of either width, at 568 for 1136 and at 640 for 1280,
        // give or take one point.
        EXPECT_NEAR(centre.x, width / 2.0f, 1);
        shoot("options_" + std::to_string(width) + "x640");
    }
}

} // namespace
