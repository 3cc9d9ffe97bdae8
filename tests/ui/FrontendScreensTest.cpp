// The start-up screens: the splash's route and its wait for the language screen and the sprite
// sheets (which count when they fail), the language screen with its list that scrolls and its
// system-font switch, the naming of a new airport, the region choice and the tips, over the real
// catalogue, language files and layouts.
#include "UiFixture.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"
#include "model/Airport.h"
#include "persistence/Json.h"
#include "persistence/Settings.h"
#include "ui/frontend/LanguageSelectionView.h"
#include "ui/frontend/SplashView.h"
#include "ui/frontend/TipsView.h"
#include "ui/frontend/WelcomeScreen.h"
#include "ui/frontend/WelcomeSelectRegionView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ErrorInfoView.h"

#include <fstream>

namespace {

// Adds nothing to UiTest: the running scene, the loaded language, the data directory and helpers
// such as start, step and tap come from there. The class just gives these tests a suite of their
// own.
class FrontendScreensTest : public UiTest {};

// The tips are text keys, not texts: a view looks each one up in the current language, so the
// tests compare with text("tip2") and not with the key.
const char* TIPS_OF_THREE = R"({"tips": [{"tip": "tip1"}, {"tip": "tip2"}, {"tip": "tip3"}]})";

} // namespace

// Registration follows the registered flag alone, while continuing a game needs both flags.
// guestMode looks at tutorialDone alone, so the two answers part in the second case: unregistered
// with the tutorial done routes to START_NEW_GAME, but the guest mode is START_CONTINUE.
TEST_F(FrontendScreensTest, TheSplashRoutesByRegistrationAndTutorial) {
    const struct {
        bool registered, tutorialDone;
        bool registration;
        AIRPORT_START_MODES mode;
    } cases[] = {
        {false, false, true, START_NEW_GAME},
        {false, true, true, START_NEW_GAME},
        {true, true, false, START_CONTINUE},
        // A game left during the tutorial starts again from the starting level.
        {true, false, false, START_NEW_GAME},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.registered = c.registered;
        settings.tutorialDone = c.tutorialDone;
        const SplashView::Route route = SplashView::routeFor(settings);
        EXPECT_EQ(route.registration, c.registration) << c.registered << c.tutorialDone;
        EXPECT_EQ(route.mode, c.mode) << c.registered << c.tutorialDone;
        // Without a registration screen an unregistered player goes on as a registered one.
        EXPECT_EQ(SplashView::guestMode(settings),
                  c.tutorialDone ? START_CONTINUE : START_NEW_GAME);
    }
}

// The pictures are dealt out in turn, picture n to sheet n % 6. With seven pictures the last one,
// atlas6, wraps round and joins atlas0 in sheet 0, while sheet 5 has atlas5 alone. The names come
// back with the res/ folder in front.
TEST_F(FrontendScreensTest, TheSheetsSplitTheAtlasIndexSixWays) {
    const std::string index =
        R"({"atlases": [{"file": "atlas0.png"}, {"file": "atlas1.png"}, {"file": "atlas2.png"},
            {"file": "atlas3.png"}, {"file": "atlas4.png"}, {"file": "atlas5.png"},
            {"file": "atlas6.png"}]})";
    EXPECT_EQ(SplashView::sheetPictures(index, 0),
              (std::vector<std::string>{"res/atlas0.png", "res/atlas6.png"}));
    EXPECT_EQ(SplashView::sheetPictures(index, 5), std::vector<std::string>{"res/atlas5.png"});
    // A sheet with no pictures and an index that cannot be parsed both give an empty list, not an
    // error. The splash depends on this to get past a broken index.
    EXPECT_TRUE(SplashView::sheetPictures(R"({"atlases": []})", 2).empty());
    EXPECT_TRUE(SplashView::sheetPictures("not json", 0).empty());
}

// Two conditions hold the splash back: the sheets must be loaded and the language screen must be
// closed. The test lets the first come true by itself and checks that the second still stops the
// routing.
TEST_F(FrontendScreensTest, TheAirportWaitsForTheLanguageScreenEvenWhenLoaded) {
    Settings settings;
    SplashView* splash = SplashView::create(realCatalogue(), settings, language);
    eng::RefPtr<SplashView> hold(splash); // read after it routed on to the airport
    director().runWithScene(splash);
    // The flag is set as soon as the screen is shown, before the player has chosen or closed
    // anything, so a launch broken off here does not count as one without the language screen.
    EXPECT_TRUE(settings.languagesShown);
    auto* screen = splash->findByName<LanguageSelectionView>("LanguageSelectionView");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTag(), SplashView::MODAL_TAG);
    // The tip line reads "Tip: " and a translated tip.
    const std::string tipLine = labelText(splash, "tipLine");
    // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
    // with" test. The next check adds 2 for the colon and the space: a longer line means that a
    // tip follows them.
    EXPECT_EQ(tipLine.rfind(text("tip") + ": ", 0), 0u) << tipLine;
    EXPECT_GT(tipLine.size(), text("tip").size() + 2);
    // One second of frames. The splash takes one sheet a frame, so loading has long finished when
    // the loop ends and the open language screen is the one thing left to wait for.
    for (int frame = 0; frame < 60; ++frame) {
        step(1.0f / 60);
    }
    EXPECT_TRUE(splash->isReady());
    EXPECT_EQ(splash->getSheetsLoaded(), SplashView::SHEET_COUNT);
    // isReady speaks of the sheets alone; hasRouted also needs the language screen gone. Closing
    // the screen does not have to route at once, so a frame is stepped before the last check.
    EXPECT_FALSE(splash->hasRouted());
    screen->close();
    step(1.0f / 60);
    EXPECT_TRUE(splash->hasRouted());
}

// Each window size starts the director afresh with new Settings. Their languagesShown is still
// false, so the splash opens the language screen again in every round.
TEST_F(FrontendScreensTest, TheFirstLaunchLanguagePanelFitsItsLanguagesAboveTheTipLine) {
    for (const auto& [width, height] :
         {std::pair{1136, 640}, std::pair{1600, 720}, std::pair{2048, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        start(width, height);
        Settings settings;
        eng::RefPtr<SplashView> splash(SplashView::create(realCatalogue(), settings, language));
        director().runWithScene(splash.get());
        auto* screen = splash->findByName<LanguageSelectionView>("LanguageSelectionView");
        ASSERT_NE(screen, nullptr);
        const eng::Rect local = screen->getPanelBounds();
        // getPanelBounds answers in the screen's own coordinates. The origin alone is converted
        // and the size is taken over as it is, which holds as long as no node above the panel
        // scales it.
        const eng::Vec2 at = screen->convertToWorldSpace(local.origin);
        const eng::Rect panel(at.x, at.y, local.size.width, local.size.height);
        eng::Node* tip = splash->getChildByName("tipLine");
        // The panel's lower edge has to clear the upper edge of the tip line, which is TIP_Y plus
        // the height of the label.
        EXPECT_GT(panel.minY(), SplashView::TIP_Y + tip->getContentSize().height);
        EXPECT_LE(panel.minY() + panel.size.height, static_cast<float>(height));
        // Two languages: a list of two rows, and the list and close button on the panel.
        eng::ScrollView* list = screen->getList();
        // With few languages the list is exactly as high as its rows, one ITEM_PITCH for each, so
        // nothing needs to scroll. With twelve languages, in a later test, it has to stop growing
        // and scroll.
        EXPECT_EQ(list->getContentSize().height, 2 * LanguageSelectionView::ITEM_PITCH);
        // Both corners are converted to world coordinates to compare them with the panel. The
        // upper edge may pass the panel's by one unit, the lower edge has no such slack.
        for (eng::Node* part : {static_cast<eng::Node*>(list), screen->findByName("closeButton")}) {
            const eng::Size s = part->getContentSize();
            const eng::Vec2 low = part->convertToWorldSpace({0, 0});
            const eng::Vec2 high = part->convertToWorldSpace({s.width, s.height});
            EXPECT_GE(low.y, panel.minY()) << part->getName();
            EXPECT_LE(high.y, panel.minY() + panel.size.height + 1) << part->getName();
        }
    }
}

// A sheet counts when the splash has dealt with it, whether or not its pictures were found. If
// failures were left out of the count, isReady would stay false and the player would be stuck on
// the splash.
TEST_F(FrontendScreensTest, SheetsThatFailToLoadStillCountSoTheSplashGoesOn) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(dataDir) / "assets";
    fs::create_directories(assets / "res");
    const struct {
        const char* name;
        const char* index; // the atlas index's text; null: no index at all
    } cases[] = {
        {"every picture missing",
         R"({"atlases": [{"file": "lost0.png"}, {"file": "lost1.png"}, {"file": "lost2.png"},
             {"file": "lost3.png"}, {"file": "lost4.png"}, {"file": "lost5.png"},
             {"file": "lost6.png"}]})"},
        {"an index that does not parse", R"({"atlases": [{"file": )"},
        {"no index", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the case before must go, or the "no index" case would read the broken index
        // again. Removing a file that does not exist, as in the first case, is no error.
        fs::remove(assets / "res" / "atlases.json");
        if (c.index != nullptr) {
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the splash reads the index.
            std::ofstream(assets / "res" / "atlases.json") << c.index;
        }
        // The test's assets come first; without the generated ones there is no index at all.
        eng::FileUtils::getInstance().setAssetRoots(
            {assets.string(), ORVALIS_SOURCE_DIR "/assets"});
        Settings settings;
        // With these three flags set the splash opens no language screen and needs no
        // registration, so the sheets are the only thing that can delay its route.
        settings.languagesShown = true;
        settings.registered = true;
        settings.tutorialDone = true;
        SplashView* splash = SplashView::create(realCatalogue(), settings, language);
        eng::RefPtr<SplashView> hold(splash); // read after it routed on
        director().replaceScene(splash);
        // The splash handles one sheet a frame, even with no pictures to load: it is not ready
        // before each of the SHEET_COUNT steps and ready after the last of them.
        for (int frame = 0; frame < SplashView::SHEET_COUNT; ++frame) {
            EXPECT_FALSE(splash->isReady()) << frame;
            step(1.0f / 60);
        }
        EXPECT_EQ(splash->getSheetsLoaded(), SplashView::SHEET_COUNT);
        EXPECT_TRUE(splash->isReady());
        // The route may be taken in the frame after the last sheet, so one more frame is stepped
        // before it is checked.
        step(1.0f / 60);
        EXPECT_TRUE(splash->hasRouted());
    }
}

TEST_F(FrontendScreensTest, ASplashWithTheLanguagesShownOpensNoLanguageScreen) {
    Settings settings;
    settings.languagesShown = true;
    SplashView* splash = SplashView::create(realCatalogue(), settings, language);
    director().runWithScene(splash);
    EXPECT_EQ(splash->getChildByTag(SplashView::MODAL_TAG), nullptr);
}

// The label keeps its translated prefix and nothing follows it. An empty list must not be indexed
// when the tip is picked.
TEST_F(FrontendScreensTest, AnEmptyTipsListGivesAnEmptyTipLine) {
    Json noTips(R"({"tips": []})");
    Settings settings;
    settings.languagesShown = true;
    SplashView* splash = SplashView::create(noTips, settings, language);
    director().runWithScene(splash);
    EXPECT_EQ(labelText(splash, "tipLine"), text("tip") + ": ");
}

// A click on a language only asks; the choice is made by the OK button of the question. Until then
// the callback has not run, and after it the view has set the language, posted its event and
// closed itself.
TEST_F(FrontendScreensTest, ChoosingTheSecondLanguageChangesTheTexts) {
    Settings settings;
    int chosen = 0;
    LanguageSelectionView* view =
        LanguageSelectionView::create(realCatalogue(), settings, language, [&] { ++chosen; });
    eng::RefPtr<LanguageSelectionView> hold(view); // read after it closed
    scene->addChild(view);
    ASSERT_NE(view->getItemButton(0), nullptr);
    ASSERT_NE(view->getItemButton(1), nullptr);
    EXPECT_EQ(view->getItemButton(0)->getTitleText(), "English");
    EXPECT_EQ(view->getItemButton(1)->getTitleText(), "Deutsch");
    // The current language is dimmed.
    EXPECT_LT(view->getItemButton(0)->getOpacity(), view->getItemButton(1)->getOpacity());
    // text() reads the current language, so the English wording has to be kept before the switch
    // to have something to compare with.
    const std::string english = text("tip");

    view->getItemButton(1)->click();
    std::vector<AlertDialog*> questions = sceneChildren<AlertDialog>();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(labelText(questions[0], "descriptText"), "Deutsch?");
    EXPECT_EQ(chosen, 0);
    // Created after the first click, so what it hears comes from the OK button alone.
    EventRecorder recorder;
    questions[0]->getOkButton()->click();
    EXPECT_EQ(chosen, 1);
    // Settings hold the language's id and not its place in the list: Deutsch is button 1 but has
    // id 2.
    EXPECT_EQ(settings.language, 2);
    EXPECT_NE(text("tip"), english);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(typesOf(recorder.drain()), std::vector<int>{EVENT_LANGUAGE_CHANGED});
}

// English, and a language the game's fonts cannot draw (its texts are the German file's).
const char* LANGUAGES_ONE_UNSUPPORTED = R"({
    "languages": [{"id": "1", "name": "English", "file": "english.xml", "supported": "1"},
                  {"id": "7", "name": "Symbols", "file": "german.xml", "supported": "0"}],
    "tips": [{"tip": "tip1"}]})";

// The switch is static and shared by all labels, and it is set in two places: when a splash is
// created, by the current language, and when a language is chosen. Both loops take language 7
// first and language 1 last, so each sees the switch go on and off again, and the test leaves it
// off.
TEST_F(FrontendScreensTest, ALanguageTheGameFontsCannotDrawSwitchesEveryTextWidgetToTheSystemFont) {
    Json catalogue(LANGUAGES_ONE_UNSUPPORTED);
    const struct {
        int language;
        bool systemFont;
    } cases[] = {{7, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        eng::Label::setSystemFontForWidgets(!c.systemFont); // the splash sets it either way
        language.initLanguage(catalogue, c.language);
        Settings settings;
        settings.languagesShown = true;
        eng::RefPtr<SplashView> splash(SplashView::create(catalogue, settings, language));
        EXPECT_EQ(eng::Label::isSystemFontForWidgets(), c.systemFont);
        // The tip line and a label made after the switch draw with the font of the rule.
        const std::string expected = c.systemFont ? eng::Label::kSystemFont : "res/Hobo.ttf";
        EXPECT_EQ(splash->findByName<eng::Label>("tipLine")->getDrawnFont(), expected);
        // The layout is loaded by itself, with no TipsView around it, so the font can come from
        // nothing but the labels' own rule.
        eng::RefPtr<eng::Node> layout(ViewLayout::load(TipsView::LAYOUT));
        EXPECT_EQ(layout->findByName<eng::Label>("title")->getDrawnFont(), expected);
    }

    // Choosing a language sets the switch by that language.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Settings settings;
        eng::RefPtr<LanguageSelectionView> view(
            LanguageSelectionView::create(catalogue, settings, language, nullptr));
        scene->addChild(view.get());
        // chooseLanguage takes the place in the list, so id 7 is place 1 and id 1 is place 0. It
        // skips the question that a click would raise, and the view works without a callback.
        view->chooseLanguage(c.language == 7 ? 1 : 0);
        EXPECT_EQ(settings.language, c.language);
        EXPECT_EQ(eng::Label::isSystemFontForWidgets(), c.systemFont);
    }
}

// For each window the languages are visited from top to bottom, with drags just where the next one
// is not yet in sight. Each is tapped and its question closed again. Then the list is pulled past
// its end and back, and opened anew on a language far down.
TEST_F(FrontendScreensTest, AListOfMoreLanguagesThanFitReachesEveryOneByDragging) {
    constexpr int COUNT = 12;
    std::string languages;
    for (int i = 1; i <= COUNT; ++i) {
        // The comma goes before every entry but the first. For i = 2 the piece is a comma and an
        // object with id "2" and name "Language 2". All entries share the English file, since only
        // the names matter here.
        languages += std::string(i > 1 ? "," : "") + R"({"id": ")" + std::to_string(i) +
                     R"(", "name": "Language )" + std::to_string(i) +
                     R"(", "file": "english.xml", "supported": "1"})";
    }
    Json catalogue("{\"languages\": [" + languages + "]}");
    for (const auto& [width, height] : {std::pair{1136, 640}, std::pair{1600, 720}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        start(width, height);
        Settings settings;
        LanguageSelectionView* view =
            LanguageSelectionView::create(catalogue, settings, language, nullptr);
        AlertDialog::centerMenuView(view);
        scene->addChild(view);
        eng::ScrollView* list = view->getList();
        // Read after the view has been centred and added, because low and grip are world positions
        // and would be wrong if the view moved later. Scrolling moves the buttons but leaves this
        // box where it is.
        const eng::Vec2 low = list->convertToWorldSpace({0, 0});
        const eng::Size box = list->getContentSize();
        const eng::Vec2 grip = low + eng::Vec2{box.width / 2, box.height / 2};
        // Worked out anew on each call, since every drag moves the buttons.
        auto centreOf = [&](int index) {
            eng::Button* button = view->getItemButton(index);
            const eng::Size s = button->getContentSize();
            return button->convertToWorldSpace({s.width / 2, s.height / 2});
        };
        // Shown whole inside the list.
        auto shown = [&](int index) {
            const eng::Vec2 c = centreOf(index);
            // The button's upper and lower edges must both lie in the list's box, with half a unit
            // to spare for rounding.
            const float half = view->getItemButton(index)->getContentSize().height / 2;
            return c.y - half >= low.y - 0.5f && c.y + half <= low.y + box.height + 0.5f;
        };
        // One finger, id 0, goes down in the middle of the list and travels dy in ten equal moves:
        // drag(100) passes 10, 20 and so on to 100. Upwards is positive, which brings later
        // languages into view; a negative dy goes back.
        auto drag = [&](float dy) {
            eng::TouchDispatcher& touches = director().touchDispatcher();
            touches.touchesBegan({{0, grip}});
            for (int step = 1; step <= 10; ++step) {
                touches.touchesMoved(
                    {{0, grip + eng::Vec2{0, dy * static_cast<float>(step) / 10}}});
            }
            touches.touchesEnded({{0, grip + eng::Vec2{0, dy}}});
        };
        EXPECT_TRUE(shown(0)); // the current language, the first
        EXPECT_FALSE(shown(COUNT - 1));
        std::filesystem::create_directories(ORVALIS_TEST_OUTPUT_DIR);
        const std::string shots = std::string(ORVALIS_TEST_OUTPUT_DIR) + "/language_list_";
        // This only asks for the picture. It is taken in the mainLoop call that follows, which
        // passes no time and so leaves the list as it stands.
        director().requestScreenshot(shots + "top_" + size + ".png");
        director().mainLoop(0);
        // A drag never presses the button it starts on.
        EXPECT_TRUE(sceneChildren<AlertDialog>().empty());
        for (int i = 0; i < COUNT; ++i) {
            // Dragging one way is enough because the languages are visited in ascending order. The
            // limit of COUNT drags makes a list that does not scroll fail at the check below
            // instead of looping for ever.
            for (int drags = 0; drags < COUNT && !shown(i); ++drags) {
                drag(100);
            }
            ASSERT_TRUE(shown(i)) << i;
            // A touch at the button's place rather than click(), so the test also covers that the
            // button under the finger is the one that answers after scrolling.
            tap(centreOf(i));
            std::vector<AlertDialog*> questions = sceneChildren<AlertDialog>();
            ASSERT_EQ(questions.size(), 1u) << i;
            EXPECT_EQ(labelText(questions[0], "descriptText"),
                      "Language " + std::to_string(i + 1) + "?");
            // The close button declines the question: the language stays as it was and the list
            // stays open for the next round. The question has to be gone by then, as exactly one
            // is expected.
            questions[0]->getCloseButton()->click();
            step(1.0f / 60);
        }
        // Past its end the list stays at the last language; dragged back it shows the first.
        drag(600);
        EXPECT_TRUE(shown(COUNT - 1));
        director().requestScreenshot(shots + "bottom_" + size + ".png");
        director().mainLoop(0);
        EXPECT_TRUE(director().lastScreenshotSaved());
        for (int drags = 0; drags < COUNT && !shown(0); ++drags) {
            drag(-300);
        }
        EXPECT_TRUE(shown(0));
        view->removeFromParent();

        // Opened with a language far down the list, the list shows it.
        for (int current : {10, COUNT}) {
            // The list looks up the current language when it is created, so it must be set first.
            // Ids start at 1 and buttons at 0, hence current - 1 below.
            language.initLanguage(catalogue, current);
            eng::RefPtr<LanguageSelectionView> again(
                LanguageSelectionView::create(catalogue, settings, language, nullptr));
            scene->addChild(again.get());
            eng::Button* button = again->getItemButton(current - 1);
            const eng::Size s = button->getContentSize();
            const eng::Vec2 c = button->convertToWorldSpace({s.width / 2, s.height / 2});
            // The button is measured against the box of the first view's list, so this relies on
            // both views placing their list at the same height.
            EXPECT_GE(c.y - s.height / 2, low.y - 0.5f) << current;
            EXPECT_LE(c.y + s.height / 2, low.y + box.height + 0.5f) << current;
            again->removeFromParent();
        }
        // The next window's round expects the first language to be in sight at the start; with
        // language 12 still current the list would open at its end.
        language.initLanguage(realCatalogue(), 1);
    }
}

// save() drops control characters and the spaces around the name, then wants at least three bytes.
// A good name goes to the airport, posts one event and closes the screen; a short one leaves the
// airport's default "not set" and the screen open, and shows a banner.
TEST_F(FrontendScreensTest, AnAirportNameNeedsThreeBytes) {
    // The literal with the umlaut is split before its "b" because a hex escape takes in every hex
    // digit that follows, and b is one. Joined, it would be another string.
    const struct {
        std::string typed;
        bool taken;
        std::string name;
    } cases[] = {
        {"", false, "not set"},
        {"ab", false, "not set"},
        {"a\tb", false, "not set"}, // control characters do not count
        {"abc", true, "abc"},
        {"\xc3\xa4"
         "b",
         true,
         "\xc3\xa4"
         "b"}, // bytes, not characters
        {"Test Field", true, "Test Field"},
        {"   ", false, "not set"}, // spaces around the name do not count either
        {"  ab ", false, "not set"},
        {" Big Sky  ", true, "Big Sky"},
    };
    for (const auto& c : cases) {
        Airport airport;
        EventRecorder recorder;
        WelcomeScreen* screen = WelcomeScreen::create(airport);
        eng::RefPtr<WelcomeScreen> keep(screen);
        scene->addChild(screen);
        EXPECT_EQ(labelText(screen, "title"), text("wlcomeNewManager"));
        screen->getNameField()->setString(c.typed);
        EXPECT_EQ(screen->save(), c.taken) << c.typed;
        EXPECT_EQ(airport.name, c.name) << c.typed;
        EXPECT_EQ(screen->getParent() == nullptr, c.taken) << c.typed;
        const std::vector<int> heard = typesOf(recorder.drain());
        EXPECT_EQ(heard, c.taken ? std::vector<int>{EVENT_WELCOME_DONE} : std::vector<int>{})
            << c.typed;
        if (!c.taken) {
            // Banners of earlier refused names may still be in the scene, so the count is not
            // fixed and the newest, the last child, is the one to read. It shows its text in
            // capitals.
            std::vector<ErrorInfoView*> banners = sceneChildren<ErrorInfoView>();
            ASSERT_FALSE(banners.empty());
            EXPECT_EQ(banners.back()->getText(), upper(text("nameshrt")));
        }
        // Clears a refused screen away before the next case; an accepted one has already left the
        // scene.
        screen->removeFromParent();
    }
}

// The region is the button's place in REGION_BUTTONS plus one. The array's order is therefore the
// numbering, and reordering it would send players to other regions.
TEST_F(FrontendScreensTest, TheRegionButtonsChooseRegionsOneToFive) {
    int region = 1;
    for (const char* button : WelcomeSelectRegionView::REGION_BUTTONS) {
        Settings settings;
        EventRecorder recorder;
        WelcomeSelectRegionView* view = WelcomeSelectRegionView::create(settings);
        eng::RefPtr<WelcomeSelectRegionView> keep(view);
        scene->addChild(view);
        view->findByName<eng::Button>(button)->click();
        EXPECT_EQ(settings.player.region, region) << button;
        EXPECT_EQ(view->getParent(), nullptr) << button;
        EXPECT_EQ(typesOf(recorder.drain()), std::vector<int>{EVENT_REGION_SELECTED}) << button;
        ++region;
    }
}

// stepPosition takes the position, the number of tips and the step. With three tips, 2 + 1 wraps
// to 0 and 0 - 1 to 2. No tips at all give 0, with no division by the zero count.
TEST_F(FrontendScreensTest, TipsOpenOnTheSecondAndWrapBothWays) {
    EXPECT_EQ(TipsView::stepPosition(2, 3, 1), 0);
    EXPECT_EQ(TipsView::stepPosition(0, 3, -1), 2);
    EXPECT_EQ(TipsView::stepPosition(0, 1, 1), 0);
    EXPECT_EQ(TipsView::stepPosition(0, 0, -1), 0);

    Json three(TIPS_OF_THREE);
    TipsView* tips = TipsView::create(three);
    scene->addChild(tips);
    EXPECT_EQ(labelText(tips, "title"), text("tip"));
    // The view opens at position 1. Two steps back go 1, 0, 2 and show tip3; one step forward
    // wraps from 2 to 0 and shows tip1.
    EXPECT_EQ(tips->getShownText(), text("tip2"));
    tips->back();
    tips->back();
    EXPECT_EQ(tips->getShownText(), text("tip3"));
    tips->findByName<eng::Button>("fwdBtn")->click();
    EXPECT_EQ(tips->getShownText(), text("tip1"));

    // There is no second tip to open on, so the view falls back to the single one.
    Json one(R"({"tips": [{"tip": "tip7"}]})");
    TipsView* only = TipsView::create(one);
    scene->addChild(only);
    EXPECT_EQ(only->getShownText(), text("tip7"));

    Json none(R"({"tips": []})");
    TipsView* empty = TipsView::create(none);
    eng::RefPtr<TipsView> hold(empty); // read after it closed
    scene->addChild(empty);
    // Without tips the text is empty and both arrows are off, but the close button must still work
    // or the player could not leave.
    EXPECT_EQ(empty->getShownText(), "");
    EXPECT_FALSE(empty->findByName<eng::Button>("fwdBtn")->isEnabled());
    EXPECT_FALSE(empty->findByName<eng::Button>("bkBtn")->isEnabled());
    empty->findByName<eng::Button>("closeButton")->click();
    EXPECT_EQ(empty->getParent(), nullptr);
}

TEST_F(FrontendScreensTest, TheTipsScreenIsCentredInEveryWindow) {
    for (int width : {1136, 1280}) {
        start(width, 640);
        TipsView* tips = TipsView::create(realCatalogue());
        AlertDialog::centerMenuView(tips);
        scene->addChild(tips);
        // The panel's middle is the window's.
        eng::Node* panel = tips->findByName("panel");
        ASSERT_NE(panel, nullptr);
        // The panel's own middle, turned into world coordinates, has to lie at half the window's
        // width: 568 for 1136 and 640 for 1280, give or take one unit. The height is not checked.
        const eng::Vec2 middle = panel->convertToWorldSpace(
            {panel->getContentSize().width / 2, panel->getContentSize().height / 2});
        EXPECT_NEAR(middle.x, static_cast<float>(width) / 2, 1) << width;
        std::filesystem::create_directories(ORVALIS_TEST_OUTPUT_DIR);
        director().requestScreenshot(std::string(ORVALIS_TEST_OUTPUT_DIR) + "/tips-" +
                                     std::to_string(width) + ".png");
        director().mainLoop(0);
        EXPECT_TRUE(director().lastScreenshotSaved());
    }
}
