// The first launch through every lesson of the tutorial, played headless against a real
// orvalis-service on a loopback port the way a person plays it: each step is read off the dump
// of the screen the game shows at that moment. The splash with its tip, the language screen
// (the second language changes the texts), the registration as the guest "abc", the new
// airport's name and region, then every lesson: a tap where the arrow points, a drag from the
// plane to the building the lesson names, or a wait while the game does the work. Every lesson
// that points is kept as a screenshot (build/tests/online_service/shots/TutorialServiceTest/,
// a folder a test) and checked: the arrow on the lesson's element, the panel clear of it, the
// text inside the panel. A game left during the tutorial starts again from the starting level;
// once the tutorial is done the next launch opens the saved airport. The lessons are played
// again in a wide window.
#include "LiveGame.h"
#include "progression/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#ifdef ORVALIS_PROGRAM

namespace {

using namespace livegame;

// What a person does for a lesson, as its instruction says.
enum class Act {
    TAP_ARROW, // tap where the arrow points; the arrow is on the element named by `target`
    DRAG,      // drag the plane onto the building whose view class is `target`
    TAP_NAMED, // tap the node named `target` (the arrow is hidden)
    WAIT,      // let the game run
};

struct Step {
    const char* lesson;
    Act act;
    const char* target; // node name, "" for the airplane; or a building view class
    const char* under;  // part of the target's path
};

const Step STEPS[] = {
    {"lesson1", Act::TAP_ARROW, "shopButton", "HudView"},
    {"lesson1.1", Act::TAP_ARROW, "buyButton", "ShopView"},
    {"lesson1.2", Act::WAIT, "", ""}, // the building's first spot is valid
    {"lesson2", Act::TAP_ARROW, "buildButton", ""},
    {"lesson3", Act::TAP_ARROW, "airlinesButton", "HudView"},
    {"lesson4", Act::TAP_ARROW, "acceptButton", "AirlinesView"},
    {"lesson5", Act::TAP_ARROW, "plate", "AirplaneAproachView"},
    {"lesson6", Act::TAP_ARROW, "plate", "AirplaneAproachView"},
    {"lesson7", Act::TAP_ARROW, "delayButton", "ATCView"},
    {"lesson8", Act::TAP_NAMED, "closeButton", "ATCView"},
    {"lesson8.1", Act::WAIT, "", ""},
    {"lesson8.2", Act::WAIT, "", ""},
    {"lesson9", Act::DRAG, "TerminalView", ""},
    {"lesson10", Act::TAP_ARROW, "", ""},
    {"lesson11", Act::TAP_ARROW, "", ""},
    {"lesson12", Act::WAIT, "", ""},
    {"lesson13", Act::TAP_ARROW, "", ""},
    {"lesson14", Act::TAP_ARROW, "taskButton", "PlaneInfoMenuView"},
    {"lesson15", Act::WAIT, "", ""},
    {"lesson16", Act::DRAG, "HangarView", ""},
    {"lesson17", Act::WAIT, "", ""},
    {"lesson18", Act::TAP_ARROW, "", ""},
    {"lesson19", Act::TAP_ARROW, "taskButton", "PlaneInfoMenuView"},
    {"lesson19.1", Act::TAP_ARROW, "", ""},
    {"lesson20", Act::TAP_ARROW, "instantButton", "PlaneInfoMenuView"},
    {"lesson21", Act::DRAG, "FuelStationView", ""},
    {"lesson22", Act::WAIT, "", ""},
    {"lesson23", Act::TAP_ARROW, "", ""},
    {"lesson24", Act::TAP_ARROW, "taskButton", "PlaneInfoMenuView"},
    {"lesson25", Act::WAIT, "", ""},
    {"lesson26", Act::DRAG, "PlaneParkingView", ""},
    {"lesson27", Act::WAIT, "", ""},
    {"lesson28", Act::TAP_ARROW, "", ""},
    {"lesson29", Act::TAP_ARROW, "instantButton", "PlaneInfoMenuView"},
    {"lesson30", Act::DRAG, "TerminalView", ""},
    {"lesson31", Act::WAIT, "", ""},
    {"lesson32", Act::TAP_ARROW, "", ""},
    {"lesson33", Act::TAP_ARROW, "taskButton", "PlaneInfoMenuView"},
    {"lesson34", Act::WAIT, "", ""},
    {"lesson35", Act::DRAG, "RunwayView", ""},
    {"lesson36", Act::WAIT, "", ""},
    {"lesson37", Act::TAP_ARROW, "", ""},
    {"lesson38", Act::TAP_ARROW, "taskButton", "PlaneInfoMenuView"},
    {"lesson39", Act::WAIT, "", ""},
};

const Step* stepOf(const std::string& lesson) {
    for (const Step& step : STEPS) {
        if (lesson == step.lesson) {
            return &step;
        }
    }
    return nullptr;
}

int queueIndexOf(const std::string& lesson) {
    const std::vector<Lesson>& table = Tutorial::lessonTable();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].text == lesson) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string at(float x, float y) {
    return std::to_string(static_cast<int>(std::lround(x))) + " " +
           std::to_string(static_cast<int>(std::lround(y)));
}

constexpr const char* TUTORIAL = "AirportScene/AirportView/TutorialView";

class TutorialServiceTest : public programtest::ProgramServiceTest {
protected:
    void SetUp() override {
        ProgramServiceTest::SetUp();
        shots = fs::path(ORVALIS_SHOTS_DIR) / "TutorialServiceTest" /
                testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(shots);
        fs::create_directories(shots);
    }

    fs::path data() const { return root / "data"; }
    fs::path shot(const std::string& name) const { return shots / (name + ".png"); }

    // Plays the lines and looks at the screen; false when the game gave no dump.
    bool look(LiveGame& game, const std::string& lines = "wait 1\n") {
        now = std::make_unique<Dump>();
        return now->parse(game.dump(lines));
    }
    bool lookWithShot(LiveGame& game, const std::string& name, const std::string& lines = "") {
        now = std::make_unique<Dump>();
        return now->parse(game.shot(shot(name), lines));
    }
    // Taps the middle of the shown node; false when there is none.
    bool tap(LiveGame& game, const std::string& name, const std::string& under = "",
             int frames = 15) {
        const rapidjson::Value* node = now->node(name, under);
        if (node == nullptr) {
            return false;
        }
        const Box box = Dump::rect(node);
        return look(game,
                    "tap " + at(box.cx(), box.cy()) + "\nwait " + std::to_string(frames) + "\n");
    }
    // Taps the node until it is gone (a message that came up in between took the tap: it is
    // closed first); false when it stays.
    bool tapAway(LiveGame& game, const std::string& name, const std::string& under) {
        for (int i = 0; i < 5; ++i) {
            closeMessages(game);
            if (now->node(name, under) == nullptr) {
                return true;
            }
            if (!tap(game, name, under)) {
                return false;
            }
        }
        return now->node(name, under) == nullptr;
    }
    // A person closes the messages that come up (an airline's offer, a contract) first.
    void closeMessages(LiveGame& game) {
        for (int i = 0; i < 5; ++i) {
            const auto buttons = now->nodes("closeButton", "AlertDialog");
            if (buttons.empty()) {
                return;
            }
            const Box box = Dump::rect(buttons.back());
            look(game, "tap " + at(box.cx(), box.cy()) + "\nwait 5\n");
        }
    }

    const rapidjson::Value* arrow() const {
        return now->nodeAt(std::string(TUTORIAL) + "/eng::Sprite");
    }
    // Where the arrow's tip touches, a little inside its picture.
    bool arrowTip(float& x, float& y) const {
        const rapidjson::Value* picture = arrow();
        if (picture == nullptr) {
            return false;
        }
        const Box box = Dump::rect(picture);
        x = box.cx();
        y = box.y + box.h - 3;
        return true;
    }
    bool airplane(Box& out) const {
        const auto& planes = now->doc["airplanes"];
        if (!planes.IsArray() || planes.Empty()) {
            return false;
        }
        out = Dump::rect(&planes[0]);
        return true;
    }
    int buildingsOf(const std::string& group) const {
        int count = 0;
        for (const auto& b : now->doc["buildings"].GetArray()) {
            count += group == b["group"].GetString() ? 1 : 0;
        }
        return count;
    }
    // The middle of the first building view of that class, and a tile's size around it.
    bool building(const std::string& viewClass, Box& out) const {
        const rapidjson::Value* view =
            now->nodeAt("AirportScene/AirportView/panZoom/scenary/" + viewClass + "[");
        if (view == nullptr) {
            return false;
        }
        const Box box = Dump::rect(view);
        out = {box.x - 32, box.y - 32, 64, 64};
        return true;
    }
    // The element a tapping lesson's arrow must be on: the node of that name holding the tip
    // (of several, as in the airlines list), or the airplane.
    bool target(const Step& step, float tipX, float tipY, Box& out) const {
        if (std::string(step.target).empty()) {
            return airplane(out);
        }
        const auto found = now->nodes(step.target, step.under);
        for (const rapidjson::Value* node : found) {
            if (Dump::rect(node).contains(tipX, tipY)) {
                out = Dump::rect(node);
                return true;
            }
        }
        if (!found.empty()) {
            out = Dump::rect(found.front());
            return true;
        }
        return false;
    }

    // The lesson as shown: its text in the panel, inside it; for a pointing lesson the arrow on
    // its element and the panel clear of it, kept as a screenshot.
    void checkShown(LiveGame& game, const Step& step, int order) {
        SCOPED_TRACE(step.lesson);
        const rapidjson::Value* panel = now->node("panel", TUTORIAL);
        const rapidjson::Value* text = now->node("descript", TUTORIAL);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Dump::text(text), languageText(language, step.lesson));
        const Box panelBox = Dump::rect(panel);
        EXPECT_TRUE(Dump::rect(text).inside(panelBox)) << "the text runs out of the panel";
        float x = 0, y = 0;
        if (step.act != Act::TAP_ARROW && step.act != Act::DRAG) {
            EXPECT_FALSE(arrowTip(x, y)) << "an arrow where the lesson points at nothing";
            return;
        }
        ASSERT_TRUE(lookWithShot(game, std::to_string(order) + "-" + step.lesson));
        ASSERT_TRUE(arrowTip(x, y)) << "no arrow";
        const auto& window = now->doc["window"];
        EXPECT_TRUE((Box{0, 0, window[0].GetFloat(), window[1].GetFloat()}.contains(x, y)))
            << "the arrow points off the screen at " << at(x, y);
        if (step.act == Act::TAP_ARROW) {
            Box element;
            ASSERT_TRUE(target(step, x, y, element)) << "no " << step.target;
            EXPECT_TRUE(element.contains(x, y))
                << "the arrow points at " << at(x, y) << ", beside " << step.target;
            EXPECT_FALSE(element.overlaps(panelBox)) << "the panel covers " << step.target;
            return;
        }
        Box plane, to;
        ASSERT_TRUE(airplane(plane));
        ASSERT_TRUE(building(step.target, to)) << "no " << step.target;
        EXPECT_FALSE(plane.overlaps(panelBox)) << "the panel covers the plane";
        EXPECT_FALSE(to.overlaps(panelBox)) << "the panel covers the " << step.target;
    }

    // Does what the lesson asks once.
    void act(LiveGame& game, const Step& step) {
        float x = 0, y = 0;
        switch (step.act) {
        case Act::TAP_ARROW:
            ASSERT_TRUE(arrowTip(x, y)) << step.lesson;
            ASSERT_TRUE(look(game, "tap " + at(x, y) + "\nwait 15\n"));
            return;
        case Act::TAP_NAMED:
            if (!tap(game, step.target, step.under)) {
                ASSERT_TRUE(look(game, "wait 15\n"));
            }
            return;
        case Act::DRAG: {
            Box plane, to;
            ASSERT_TRUE(airplane(plane)) << step.lesson;
            ASSERT_TRUE(building(step.target, to)) << step.lesson;
            const float mx = (plane.cx() + to.cx()) / 2, my = (plane.cy() + to.cy()) / 2;
            ASSERT_TRUE(look(game, "press " + at(plane.cx(), plane.cy()) + "\nmove " + at(mx, my) +
                                       " 8\nmove " + at(to.cx(), to.cy()) + " 8\nrelease " +
                                       at(to.cx(), to.cy()) + "\nwait 15\n"));
            return;
        }
        case Act::WAIT:
            ASSERT_TRUE(look(game, "wait 30\n"));
            return;
        }
    }

    // Plays the lessons until none is left (or, with `stopAt`, until that one is current).
    void playLessons(LiveGame& game, const std::string& stopAt = "") {
        std::string shown;
        int order = 0;
        int lastIndex = -1;
        for (int tries = 0; tries < 1500; ++tries) {
            closeMessages(game);
            const std::string lesson = now->sessionText("lesson");
            if (lesson.empty() || lesson == stopAt) {
                return;
            }
            const Step* step = stepOf(lesson);
            ASSERT_NE(step, nullptr) << lesson;
            if (lesson != shown) {
                shown = lesson;
                const int index = queueIndexOf(lesson);
                EXPECT_GT(index, lastIndex) << lesson << " out of the queue's order";
                lastIndex = index;
                ++order;
                checkShown(game, *step, order);
                if (HasFatalFailure()) {
                    return;
                }
            }
            act(game, *step);
            if (HasFatalFailure()) {
                return;
            }
        }
        FAIL() << "the tutorial did not end; stuck at " << now->sessionText("lesson");
    }

    // From the splash of a launch that has an account to the airport.
    void reachAirport(LiveGame& game) {
        for (int i = 0; i < 20 && now->scene() != "AirportView"; ++i) {
            ASSERT_TRUE(look(game, "wait 15\n"));
        }
        ASSERT_EQ(now->scene(), "AirportView");
    }
    // The new airport's name and region, which start the tutorial.
    void nameAndRegion(LiveGame& game, const std::string& tag) {
        for (int i = 0; i < 20 && now->node("airportNameTextField") == nullptr; ++i) {
            ASSERT_TRUE(look(game, "wait 15\n"));
        }
        closeMessages(game);
        ASSERT_TRUE(lookWithShot(game, "welcome-" + tag));
        EXPECT_EQ(Dump::text(now->node("title", "WelcomeScreen")),
                  languageText(language, "wlcomeNewManager"));
        for (int i = 0; i < 5 && Dump::text(now->node("airportNameTextField")) != "Test Field";
             ++i) {
            closeMessages(game);
            ASSERT_TRUE(tap(game, "airportNameTextField", "WelcomeScreen", 2));
            ASSERT_TRUE(look(game, "key Backspace\ntext \"Test Field\"\nwait 2\n"));
        }
        EXPECT_EQ(Dump::text(now->node("airportNameTextField")), "Test Field");
        ASSERT_TRUE(tapAway(game, "saveButton", "WelcomeScreen"));
        closeMessages(game);
        ASSERT_TRUE(lookWithShot(game, "region-" + tag));
        ASSERT_TRUE(tapAway(game, "europe", "WelcomeSelectRegion"));
        for (int i = 0; i < 20 && now->sessionText("lesson").empty(); ++i) {
            ASSERT_TRUE(look(game, "wait 5\n"));
        }
        EXPECT_EQ(now->sessionText("lesson"), "lesson1");
    }

    // From the registration screen, as the guest "abc", to the new airport.
    void registerAsGuest(LiveGame& game) {
        for (int i = 0; i < 20 && now->node("guestButton") == nullptr; ++i) {
            ASSERT_TRUE(look(game, "wait 15\n"));
        }
        ASSERT_TRUE(lookWithShot(game, "registration"));
        EXPECT_EQ(Dump::text(now->node("title", "Registration")),
                  languageText(language, "account"));
        ASSERT_TRUE(tap(game, "guestButton", "", 10));
        ASSERT_TRUE(tap(game, "username", "", 2));
        ASSERT_TRUE(look(game, "text \"abc\"\nwait 2\n"));
        ASSERT_TRUE(lookWithShot(game, "guest"));
        ASSERT_TRUE(tap(game, "saveButton", "", 30));
        reachAirport(game);
        EXPECT_EQ(now->sessionText("started_from"), "new_game");
    }

    fs::path shots;
    std::string language = "german.xml"; // the texts' language file
    std::unique_ptr<Dump> now;           // the screen as last looked at
};

} // namespace

TEST_F(TutorialServiceTest, AFirstLaunchFollowsEveryLessonToTheEnd) {
    {
        LiveGame game;
        ASSERT_TRUE(game.start(data(), service.port(), root));
        // The splash with a tip, under the language screen of a first launch.
        ASSERT_TRUE(lookWithShot(game, "splash"));
        EXPECT_EQ(now->scene(), "SplashView");
        const std::string tip = Dump::text(now->node("tipLine"));
        const std::string tipHead = languageText("english.xml", "tip") + ": ";
        EXPECT_EQ(tip.rfind(tipHead, 0), 0u) << tip;
        EXPECT_GT(tip.size(), tipHead.size()) << tip;
        EXPECT_EQ(Dump::text(now->node("title", "LanguageSelectionView")),
                  languageText("english.xml", "language_title"));

        // The second language, confirmed: the screens after it speak it.
        ASSERT_TRUE(tap(game, "button", "item1", 2));
        ASSERT_TRUE(lookWithShot(game, "language-question"));
        ASSERT_TRUE(tap(game, "okButton", "AlertDialog", 60));
        registerAsGuest(game);
        ASSERT_FALSE(HasFatalFailure());
        nameAndRegion(game, "first");

        // Left in the middle of the tutorial...
        playLessons(game, "lesson9");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(now->sessionText("lesson"), "lesson9");
        EXPECT_EQ(buildingsOf("commercial"), 1) << "the shop the lessons bought";
        EXPECT_EQ(game.quit(), 0) << game.printed();
    }
    const std::string registered = readText(data() / "settings.json");
    EXPECT_NE(registered.find("\"registered\":\"1\""), std::string::npos) << registered;
    EXPECT_NE(registered.find("\"user\":\"abc\""), std::string::npos) << registered;
    EXPECT_NE(registered.find("\"tutorialDone\":\"0\""), std::string::npos) << registered;

    {
        // ...the game starts again from the starting level, with its name and region, and
        // this time the lessons are followed to the end.
        LiveGame game;
        ASSERT_TRUE(game.start(data(), service.port(), root));
        ASSERT_TRUE(look(game));
        reachAirport(game);
        EXPECT_EQ(now->sessionText("started_from"), "new_game");
        EXPECT_EQ(buildingsOf("commercial"), 0) << "the level as it starts";
        EXPECT_EQ(now->node("LanguageSelectionView"), nullptr);
        nameAndRegion(game, "again");
        playLessons(game);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(lookWithShot(game, "done"));
        EXPECT_EQ(now->nodeAt(TUTORIAL), nullptr);
        EXPECT_FALSE(now->doc["session"]["tutorial_on"].GetBool());
        EXPECT_EQ(now->doc["session"]["takeoffs"].GetInt(), 1);
        EXPECT_EQ(game.quit(), 0) << game.printed();
    }
    const std::string done = readText(data() / "settings.json");
    EXPECT_NE(done.find("\"tutorialDone\":\"1\""), std::string::npos) << done;

    // The next launch opens the saved airport (start mode 0), with no tutorial.
    LiveGame game;
    ASSERT_TRUE(game.start(data(), service.port(), root));
    ASSERT_TRUE(look(game));
    reachAirport(game);
    ASSERT_TRUE(lookWithShot(game, "next-launch", "wait 30\n"));
    EXPECT_EQ(now->sessionText("started_from"), "save");
    EXPECT_EQ(now->node("WelcomeScreen"), nullptr);
    EXPECT_EQ(now->nodeAt(TUTORIAL), nullptr);
    EXPECT_EQ(game.quit(), 0) << game.printed();
}

TEST_F(TutorialServiceTest, EveryLessonFitsAWideWindow) {
    // The arrows, panels and map moves of every lesson in a window wider than the layouts.
    language = "english.xml";
    LiveGame game;
    ASSERT_TRUE(game.start(data(), service.port(), root, "1600x720"));
    ASSERT_TRUE(look(game));
    ASSERT_TRUE(tapAway(game, "closeButton", "LanguageSelectionView"));
    registerAsGuest(game);
    ASSERT_FALSE(HasFatalFailure());
    nameAndRegion(game, "wide");
    playLessons(game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(lookWithShot(game, "done"));
    EXPECT_FALSE(now->doc["session"]["tutorial_on"].GetBool());
    EXPECT_EQ(game.quit(), 0) << game.printed();
}
#endif
