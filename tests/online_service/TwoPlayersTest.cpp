// Two players of the window game on one real orvalis-service on a loopback port, each with their
// own data directory and their own headless runs. Both register through the first launch as
// guests ("alpha" and "bravo", airports "Alpha Field" and "Bravo Field"); from then on every
// run resumes the player's saved airport. Every tap is found in the dump of an earlier run;
// screenshots are kept in build/tests/online_service/shots/two-players/ to be looked at.
#include "e2e/ScriptedGame.h"
#include "service/Harness.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifdef ORVALIS_PROGRAM

namespace {

namespace fs = std::filesystem;
using scripted::Dump;
using scripted::tapOn;

// Noon of 15 March 2027, local time: no daily reward is on offer on a first visit that day.
long fixedClock() {
    std::tm t{};
    t.tm_year = 2027 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 15;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return static_cast<long>(std::mktime(&t));
}

// One tap of a flow: the first shown node whose path ends with `tail` and runs through
// `under`; inside a list row when `rowText` is given (the row whose `rowTail` shows it).
struct Tap {
    std::string tail;
    std::string under;                // a part of the node's path; "" for any
    std::string rowText;              // the text of the row to tap in; "" for no row
    std::string text;                 // typed after the tap when not empty
    std::string rowTail = "username"; // the row's node that shows `rowText`
};

Tap button(const std::string& tail, const std::string& under) {
    Tap t;
    t.tail = tail;
    t.under = under;
    return t;
}
Tap typeInChat(const std::string& text) {
    Tap t = button("msgToBSent", "ChatView");
    t.text = text;
    return t;
}
Tap inRow(const std::string& tail, const std::string& rowText, const std::string& rowTail) {
    Tap t;
    t.tail = tail;
    t.rowText = rowText;
    t.rowTail = rowTail;
    return t;
}

// The HUD's buttons and the chat's tabs.
const Tap SOCIAL = button("connectionBtn", "HudView");
const Tap INVENTORY = button("inventoryButton", "HudView");
const Tap LEADERS = button("leadersButton", "HudView");
const Tap FRIENDS_TAB = button("friendsBtn", "ChatView");
const Tap REQUESTS_TAB = button("requestBtn", "ChatView");
const Tap GIFTS_TAB = button("giftsBtn", "ChatView");
const Tap SEND = button("sendBtn", "ChatView");

class TwoPlayersTest : public testing::Test {
protected:
    fs::path root;
    fs::path shots;
    servicetest::ServiceProcess service;
    scripted::Player alpha;
    scripted::Player bravo;

    void SetUp() override {
        root = servicetest::makeTempDir("orvalis-two-players-");
        ASSERT_FALSE(root.empty());
        std::string error;
        ASSERT_TRUE(service.start({"--threads", "4", "--data-dir", (root / "service").string()},
                                  (root / "service.log").string(), error))
            << error;
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        shots = fs::path(ORVALIS_SHOTS_DIR) / "two-players" / name;
        fs::create_directories(shots);
        alpha = playerIn("alpha");
        bravo = playerIn("bravo");
        ASSERT_NO_FATAL_FAILURE(registerAsGuest(alpha, "alpha", "Alpha Field"));
        ASSERT_NO_FATAL_FAILURE(registerAsGuest(bravo, "bravo", "Bravo Field"));
    }
    void TearDown() override {
        EXPECT_EQ(service.stop(), 0);
        if (!HasFailure()) {
            fs::remove_all(root);
        }
    }

    scripted::Player playerIn(const std::string& name) const {
        scripted::Player p;
        p.work = root / name;
        p.dataDir = p.work / "data";
        p.serviceUrl = "http://127.0.0.1:" + std::to_string(service.port()) + "/";
        return p;
    }
    static std::string at(const scripted::Player& p, const std::string& file) {
        return (p.work / file).string();
    }
    std::string shot(const std::string& file) const { return (shots / file).string(); }
    static std::string log(const scripted::Player& p) {
        return scripted::readText(p.work / "game.log");
    }

    // Plays the lines, waits `settle` frames for the service's answers, dumps as `file` and
    // quits; the dump.
    static Dump play(const scripted::Player& p, const std::string& lines, const std::string& file,
                     int settle = 120) {
        const std::string script =
            lines + "wait " + std::to_string(settle) + "\ndump " + at(p, file) + "\nquit\n";
        EXPECT_EQ(scripted::play(p, script), 0) << log(p);
        return Dump(at(p, file));
    }

    // The script of the taps one after another, each found in the dump of a run that went as
    // far as the tap before (so only a last tap added by the caller may change anything on the
    // service). Each tap waits until its node is shown. A tap not found fails the test with
    // the screen's paths; the script so far is returned.
    static std::string reach(const scripted::Player& p, const std::vector<Tap>& taps) {
        std::string script = "wait 30\n";
        for (const Tap& t : taps) {
            const Dump here = play(p, script, "reach.json", 60);
            const rapidjson::Value* node = t.rowText.empty()
                                               ? here.find(t.tail, t.under)
                                               : here.inRow(t.tail, t.rowTail, t.rowText);
            const scripted::Box box = Dump::rect(node);
            if (box.empty()) {
                ADD_FAILURE() << "no " << t.tail << " under \"" << t.under << "\" in the row of \""
                              << t.rowText << "\" in\n"
                              << here.paths();
                return script;
            }
            script += "waitfor " + t.tail.substr(t.tail.rfind('/') + 1) + " 600\n" + tapOn(box);
            if (!t.text.empty()) {
                script += "text \"" + t.text + "\"\n";
            }
        }
        return script;
    }
    // The taps reached and played, then `after`; the dump as `file` once the answers came.
    static Dump walk(const scripted::Player& p, const std::vector<Tap>& taps,
                     const std::string& file, const std::string& after = "") {
        return play(p, reach(p, taps) + after, file);
    }

    // The screens of a friendship made in the chat, as dumped on the way.
    struct Befriended {
        Dump found;    // bravo's search for "alpha" in the friends tab
        Dump banner;   // two frames after bravo's offer
        Dump offered;  // once the offer was answered
        Dump requests; // alpha's requests tab
    };
    // Bravo finds alpha in the friends tab's search and offers friendship; alpha accepts it in
    // the requests tab.
    void befriend(Befriended& out) {
        const std::string search = reach(bravo, {SOCIAL, FRIENDS_TAB, typeInChat("alpha"), SEND});
        out.found = play(bravo, search, "found.json");
        const scripted::Box offer = Dump::rect(out.found.inRow("btn2", "username", "alpha"));
        ASSERT_FALSE(offer.empty()) << out.found.paths();
        out.offered =
            play(bravo, search + tapOn(offer, 2) + "dump " + at(bravo, "banner.json") + "\n",
                 "offered.json");
        out.banner.load(at(bravo, "banner.json"));

        const std::string requests = reach(alpha, {SOCIAL, REQUESTS_TAB});
        out.requests = play(alpha, requests, "requests.json");
        const scripted::Box accept = Dump::rect(out.requests.inRow("btn2", "username", "bravo"));
        ASSERT_FALSE(accept.empty()) << out.requests.paths();
        play(alpha, requests + tapOn(accept), "accepted.json");
    }

    // The first launch from the splash shows the language screen (and records that it did); the
    // second offers the guest way on the registration screen, whose name is typed and saved, and
    // the new airport opens. The next launch from the splash starts the level again and asks
    // for the airport's name, which is given as `airport`; the game ends on the region choice,
    // so later runs resume that airport with no tutorial. Each tap waits for its screen.
    static void registerAsGuest(scripted::Player& p, const std::string& name,
                                const std::string& airport) {
        p.options = "--clock " + std::to_string(fixedClock());
        ASSERT_TRUE(play(p, "waitfor language_select_layout 900\n", "languages.json", 1)
                        .shows("LanguageSelectionView"));
        const Dump registration = play(p, "waitfor guestButton 900\n", "registration.json", 1);
        const std::string guest =
            "waitfor guestButton 900\n" + tapOn(registration.rect("guestButton"));
        const Dump naming = play(p, guest + "waitfor username 900\n", "naming.json", 1);
        const scripted::Box field = naming.rect("username");
        const scripted::Box save = naming.rect("saveButton");
        ASSERT_FALSE(field.empty()) << naming.paths();
        ASSERT_FALSE(save.empty());
        const Dump registered = play(p,
                                     guest + "waitfor username 900\n" + tapOn(field) + "text \"" +
                                         name + "\"\n" + tapOn(save) + "waitfor HudView 900\n",
                                     "registered.json", 30);
        ASSERT_EQ(registered.scene(), "AirportView") << log(p);
        const std::string settings = scripted::readText(p.dataDir / "settings.json");
        ASSERT_NE(settings.find("\"user\":\"" + name + "\""), std::string::npos) << settings;

        const std::string welcomed = "waitfor airportNameTextField 900\nwait 60\n";
        const Dump welcome = play(p, welcomed, "welcome.json", 1);
        // An airline's offer standing over the welcome screen is closed first.
        const scripted::Box offerClose = welcome.rect("closeButton", "airline_messages_layout");
        const std::string offer = offerClose.empty() ? "" : tapOn(offerClose);
        const scripted::Box nameField = welcome.rect("airportNameTextField", "WelcomeScreen");
        const scripted::Box named = welcome.rect("saveButton", "WelcomeScreen");
        ASSERT_FALSE(nameField.empty()) << welcome.paths();
        const Dump region = play(
            p, welcomed + offer + tapOn(nameField) + "text \"" + airport + "\"\n" + tapOn(named),
            "region.json", 30);
        ASSERT_TRUE(region.shows("WelcomeSelectRegionView")) << region.paths();
        p.options = "--start continue " + p.options;
    }
};

} // namespace

TEST_F(TwoPlayersTest, FriendsFoundInSearchThenChatAndAVisitOfTheFriendsAirport) {
    // Alpha writes in the world chat while the two are strangers: bravo's row of it offers
    // friendship.
    const Dump said = walk(alpha, {SOCIAL, typeInChat("Hello from alpha"), SEND}, "said.json");
    ASSERT_TRUE(said.hasRow("msg", "Hello from alpha")) << said.paths();
    EXPECT_EQ(said.inRow("viewButton", "msg", "Hello from alpha"), nullptr); // one's own
    EXPECT_EQ(said.inRow("btn2", "msg", "Hello from alpha"), nullptr);
    const Dump stranger = walk(bravo, {SOCIAL}, "stranger.json");
    ASSERT_TRUE(stranger.hasRow("msg", "Hello from alpha")) << stranger.paths();
    EXPECT_NE(stranger.inRow("btn2", "msg", "Hello from alpha"), nullptr);

    Befriended made;
    ASSERT_NO_FATAL_FAILURE(befriend(made));
    EXPECT_TRUE(made.banner.showsText("FRIEND REQUEST SENT!")) << made.banner.paths();
    EXPECT_EQ(made.offered.inRow("btn2", "username", "alpha"), nullptr); // hidden once offered
    EXPECT_EQ(Dump::text(made.requests.inRow("btn2", "username", "bravo")), "Accept");
    EXPECT_EQ(Dump::text(made.requests.inRow("btn1", "username", "bravo")), "Decline");
    // Friends now: a confirmed friend's row offers no friendship button.
    const Dump friendsOfAlpha = walk(alpha, {SOCIAL, FRIENDS_TAB}, "friends.json");
    ASSERT_TRUE(friendsOfAlpha.hasRow("username", "bravo")) << friendsOfAlpha.paths();
    EXPECT_EQ(friendsOfAlpha.inRow("btn2", "username", "bravo"), nullptr);

    // In bravo's world chat alpha's message is now a friend's: no friendship button, and its
    // view button visits the sender.
    const std::string chatting = reach(bravo, {SOCIAL});
    const Dump chat =
        play(bravo, chatting + "wait 60\nshot " + shot("b-world-chat.png") + "\n", "chat.json");
    ASSERT_TRUE(chat.hasRow("msg", "Hello from alpha")) << chat.paths();
    EXPECT_EQ(Dump::text(chat.inRow("username", "msg", "Hello from alpha")), "alpha");
    EXPECT_EQ(chat.inRow("btn2", "msg", "Hello from alpha"), nullptr);
    const scripted::Box visit = Dump::rect(chat.inRow("viewButton", "msg", "Hello from alpha"));
    ASSERT_FALSE(visit.empty()) << chat.paths();

    // Bravo visits alpha's airport: view-only, with the home button; home returns to bravo's.
    const std::string visiting =
        chatting + "waitfor viewButton 600\n" + tapOn(visit) + "waitfor gobackToHomeBtn 900\n";
    const Dump viewed =
        play(bravo, visiting + "wait 30\nshot " + shot("b-visits-a.png") + "\n", "visit.json", 1);
    EXPECT_EQ(viewed.scene(), "AirportView");
    EXPECT_EQ(viewed.sessionText("started_from"), "viewed");
    EXPECT_TRUE(viewed.showsText("Alpha Field"));
    const scripted::Box home = viewed.rect("gobackToHomeBtn", "HudView");
    ASSERT_FALSE(home.empty()) << viewed.paths();
    for (const char* name : {"shopButton", "connectionBtn", "inventoryButton", "leadersButton"}) {
        const rapidjson::Value* other = viewed.find(name, "HudView");
        ASSERT_NE(other, nullptr) << name;
        EXPECT_FALSE(Dump::enabled(other)) << name;
        EXPECT_TRUE(other->HasMember("color")) << name << " is not greyed";
    }
    const Dump back =
        play(bravo,
             visiting + "wait 30\n" + tapOn(home, 1) + "waitfor connectionBtn 900\nwait 30\nshot " +
                 shot("b-home-again.png") + "\n",
             "home.json", 1);
    EXPECT_EQ(back.sessionText("started_from"), "save");
    EXPECT_TRUE(back.showsText("Bravo Field"));
    EXPECT_FALSE(back.showsText("Alpha Field"));
    EXPECT_TRUE(Dump::enabled(back.find("shopButton", "HudView")));
    EXPECT_EQ(back.find("gobackToHomeBtn", "HudView"), nullptr);
}

TEST_F(TwoPlayersTest, AGiftSentFromTheInventoryIsReceivedAndKeptThroughAKill) {
    Befriended made;
    ASSERT_NO_FATAL_FAILURE(befriend(made));

    // Alpha sends bravo one of the two tyres a new airport holds, through the friend picker.
    const std::string pick = reach(alpha, {INVENTORY, inRow("itemButton", "Tyres", "itemName"),
                                           button("buyButton", "InventoryView")});
    const Dump picker = play(alpha, pick + "shot " + shot("a-picker.png") + "\n", "picker.json");
    ASSERT_TRUE(picker.hasRow("username", "bravo")) << picker.paths();
    const rapidjson::Value* choose = picker.inRow("btn2", "username", "bravo");
    EXPECT_EQ(Dump::text(choose), "Choose");
    const Dump given = play(alpha, pick + tapOn(Dump::rect(choose)), "given.json");
    EXPECT_EQ(Dump::text(given.inRow("quantityText", "itemName", "Tyres")), "1") << given.paths();

    // Bravo's HUD shows the social marker; the gifts tab has alpha's tyre.
    const Dump marked = play(bravo, "wait 30\nshot " + shot("b-marker.png") + "\n", "marker.json");
    EXPECT_NE(marked.find("chartAlert", "HudView"), nullptr) << marked.paths();
    const std::string giftsTab = reach(bravo, {SOCIAL, GIFTS_TAB});
    const Dump gifts = play(bravo, giftsTab + "shot " + shot("b-gifts.png") + "\n", "gifts.json");
    ASSERT_TRUE(gifts.hasRow("username", "alpha")) << gifts.paths();
    EXPECT_EQ(Dump::text(gifts.inRow("msg", "username", "alpha")), "sent you Tyres.");
    const rapidjson::Value* receive = gifts.inRow("btn1", "username", "alpha");
    ASSERT_NE(receive, nullptr) << gifts.paths();
    EXPECT_EQ(Dump::text(receive), "Receive");

    // Bravo receives it, and the game is killed hard as soon as the banner says it is done.
    {
        const int DUMPS = 60;
        std::string script = giftsTab + "waitfor btn1 600\n" + tapOn(Dump::rect(receive), 1);
        for (int i = 0; i < DUMPS; ++i) {
            script +=
                "wait 2\ndump " + at(bravo, "receiving-" + std::to_string(i) + ".json") + "\n";
        }
        scripted::Running run;
        ASSERT_TRUE(run.start(bravo, script + "wait 100000\nquit\n", bravo.work / "game.log"));
        bool received = false;
        for (int i = 0; i < DUMPS && !received; ++i) {
            const fs::path dump = at(bravo, "receiving-" + std::to_string(i) + ".json");
            ASSERT_TRUE(run.waitForDump(dump, 60)) << log(bravo);
            received = Dump(dump).showsText("DONE!");
        }
        run.killHard();
        ASSERT_TRUE(received) << "no \"DONE!\" banner after receiving";
    }
    const Dump kept =
        walk(bravo, {INVENTORY}, "kept.json", "shot " + shot("b-inventory.png") + "\n");
    EXPECT_EQ(Dump::text(kept.inRow("quantityText", "itemName", "Tyres")), "3") << kept.paths();
    const Dump giftsAfter = walk(bravo, {SOCIAL, GIFTS_TAB}, "gifts-after.json");
    EXPECT_FALSE(giftsAfter.hasRow("username", "alpha")) << "the gift is offered again";
}

TEST_F(TwoPlayersTest, TheLeaderboardListsBothPlayersWithTheirPositions) {
    for (const char* window : {"1136x640", "1280x640"}) {
        SCOPED_TRACE(window);
        bravo.window = window;
        const Dump leaders =
            walk(bravo, {LEADERS}, "leaders.json",
                 "shot " + shot(std::string("b-leaders-") + window + ".png") + "\n");
        std::vector<std::string> names;
        for (const rapidjson::Value* n : leaders.all("name", "LeaderboardView")) {
            names.push_back(Dump::text(n));
        }
        std::sort(names.begin(), names.end());
        EXPECT_TRUE(names == std::vector<std::string>({"1. alpha", "2. bravo"}) ||
                    names == std::vector<std::string>({"1. bravo", "2. alpha"}))
            << testing::PrintToString(names) << "\n"
            << leaders.paths();
    }
    // A leader's view button visits that airport.
    const std::string alphaLeader =
        Dump(at(bravo, "leaders.json")).hasRow("name", "1. alpha") ? "1. alpha" : "2. alpha";
    const Dump viewed = walk(bravo, {LEADERS, inRow("viewButton", alphaLeader, "name")},
                             "visit.json", "waitfor gobackToHomeBtn 900\n");
    EXPECT_EQ(viewed.sessionText("started_from"), "viewed");
    EXPECT_TRUE(viewed.showsText("Alpha Field"));
}

#endif
