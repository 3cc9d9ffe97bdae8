// The leaderboard screen against a real orvalis-service on a loopback port, with scores posted
// by a few players: the menu manager opens it on the world's leaders, each tab lists its
// region's leaders in reply order with their positions, an empty or failed reply leaves an empty
// list and no marker, a reply for a tab left since (or for a closed screen) changes nothing, and
// a row's visit raises the visit with the leader's save, or leaves the screen as it was when
// there is none, and a leader's name is shown plain and cut to its place. Offscreen engine, real
// catalogue and English texts.
#ifdef ORVALIS_SCREENS

#include "ServiceScreenTest.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "online/Accounts.h"
#include "online/CloudSave.h"
#include "online/CurlTransport.h"
#include "online/Leaderboard.h"
#include "online/Network.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "service/Harness.h"
#include "sim/GameSession.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/MenuManager.h"
#include "ui/social/LeaderView.h"
#include "ui/social/LeaderboardView.h"

#include <chrono>
#include <map>
#include <thread>

namespace {

// The libcurl transport, whose replies can be held once they arrived and then let through in
// the order a test chooses.
class HoldingTransport : public HttpTransport {
public:
    struct Arrived {
        std::string url;             // the request's URL
        std::function<void()> reply; // runs the request's handler
    };

    void send(HttpRequest request, ReplyHandler handler) override {
        sendReadingHeaders(std::move(request),
                           [handler](int status, std::string body, HttpHeaders) {
                               if (handler) {
                                   handler(status, std::move(body));
                               }
                           });
    }
    void sendReadingHeaders(HttpRequest request, HeadersReplyHandler handler) override {
        std::string url = request.url;
        inner.sendReadingHeaders(
            std::move(request),
            [this, url, handler](int status, std::string body, HttpHeaders headers) {
                arrived.push_back({url, [handler, status, body, headers] {
                                       if (handler) {
                                           handler(status, body, headers);
                                       }
                                   }});
            });
    }
    void failWithoutSending(ReplyHandler handler) override {
        inner.failWithoutSending(std::move(handler));
    }
    void deliverReplies() override {
        inner.deliverReplies();
        if (!holding) {
            releaseWhere("");
        }
    }
    size_t pendingCount() const override { return inner.pendingCount() + arrived.size(); }

    // Runs the held replies whose URL holds `part`, in arrival order.
    void releaseWhere(const std::string& part) {
        std::vector<Arrived> now;
        for (auto it = arrived.begin(); it != arrived.end();) {
            if (it->url.find(part) != std::string::npos) {
                now.push_back(std::move(*it));
                it = arrived.erase(it);
            } else {
                ++it;
            }
        }
        for (Arrived& a : now) {
            a.reply();
        }
    }

    bool holding = false;
    std::vector<Arrived> arrived; // replies come and held
    CurlTransport inner;
};

// Hears the visit event.
class VisitListener : public bb::IEventListener {
public:
    VisitListener() { bb::EventDispatcher::getInstance()->addListener(this, EVENT_VISIT_AIRPORT); }
    ~VisitListener() override { bb::EventDispatcher::getInstance()->removeListener(this); }
    void onEvent(bb::Event event) override { documents.push_back(event.text); }
    std::vector<std::string> documents; // the text of each visit event heard
};

class LeaderboardScreenTest : public ServiceScreenTest {
protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        auto owned = std::make_unique<HoldingTransport>();
        transport = owned.get();
        Network::setTransport(std::move(owned));
        bb::EventDispatcher::getInstance()->cleanUpEvents();

        // Scores of four players in two regions, one save, and the player looking on.
        struct Entry {
            const char* name;
            int score;
            int region;
        };
        for (const Entry& e : {Entry{"Bo", 700, REGION_AMERICA}, Entry{"Ada", 900, REGION_EUROPE},
                               Entry{"Cy", 500, REGION_EUROPE}, Entry{"Dee", 600, REGION_ASIA}}) {
            players[e.name] = registerPlayer(e.name);
            bool posted = false;
            Leaderboard::postScore(e.score, e.region, [&](bool ok) { posted = ok; });
            settle();
            ASSERT_TRUE(posted) << e.name;
        }
        Settings::getInstance().player = players["Ada"];
        bool uploaded = false;
        CloudSave::upload(ADA_SAVE, "Ada Field", [&](bool ok) { uploaded = ok; });
        settle();
        ASSERT_TRUE(uploaded);
        registerPlayer("Zed");
    }
    void TearDown() override {
        scene->removeAllChildren();
        bb::EventDispatcher::getInstance()->cleanUpEvents();
        ServiceScreenTest::TearDown();
    }

    static constexpr const char* ADA_SAVE = "{\"settings\":[{\"airportName\":\"Ada Field\"}]}";

    // Delivers until `count` replies are held.
    void awaitHeld(size_t count) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (transport->arrived.size() < count) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a reply never came";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Network::deliverReplies();
        }
    }
    LeaderboardView* open() {
        LeaderboardView* view = LeaderboardView::create();
        AlertDialog::centerMenuView(view);
        scene->addChild(view);
        return view;
    }
    static std::vector<LeaderView*> rowsOf(LeaderboardView* view) {
        std::vector<LeaderView*> rows;
        for (eng::Node* child : view->getRows()->getChildren()) {
            if (auto* row = dynamic_cast<LeaderView*>(child)) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    // The rows as "name | score".
    static std::vector<std::string> shown(LeaderboardView* view) {
        std::vector<std::string> out;
        for (LeaderView* row : rowsOf(view)) {
            out.push_back(row->getNameLabel()->getString() + " | " +
                          row->getScoreLabel()->getString());
        }
        return out;
    }

    HoldingTransport* transport = nullptr; // owned by Network
    std::map<std::string, Player> players;
};

using Rows = std::vector<std::string>;

TEST_F(LeaderboardScreenTest, EachTabListsItsRegionsLeadersInReplyOrderWithPositions) {
    // The HUD's button opens it through the menu manager, on the world's leaders.
    GameSession session(START_NEW_GAME, realCatalogue());
    session.saveGameOverride = [] {};
    MenuManager* manager = MenuManager::create(session);
    scene->addChild(manager);
    bb::Event event;
    event.type = EVENT_LEADERBOARD_BUTTON;
    manager->onEvent(event);
    auto* view = dynamic_cast<LeaderboardView*>(manager->getChildByTag(MenuManager::MODAL_TAG));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(labelText(view, "leaderboard"), text("leaderboard"));
    EXPECT_EQ(view->getRegion(), REGION_WORLD);
    EXPECT_TRUE(view->isLoading());
    settle();
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(shown(view), (Rows{"1. Ada | 900", "2. Bo | 700", "3. Dee | 600", "4. Cy | 500"}));
    const std::vector<LeaderView*> rows = rowsOf(view);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i]->getPosition().x, 557.7f);
        EXPECT_FLOAT_EQ(rows[i]->getPosition().y, 1963.1f - 65 * static_cast<float>(i));
    }
    EXPECT_FALSE(view->getEmptyNote()->isVisible());

    const struct {
        int region;
        const char* tab;
        Rows rows;
    } cases[] = {
        {REGION_EUROPE, "europe", {"1. Ada | 900", "2. Cy | 500"}},
        {REGION_AMERICA, "america", {"1. Bo | 700"}},
        {REGION_AUSTRALIA, "australia", {}},
        {REGION_ASIA, "asia", {"1. Dee | 600"}},
        {REGION_AFRICA, "africa", {}},
        {REGION_WORLD, "world", {"1. Ada | 900", "2. Bo | 700", "3. Dee | 600", "4. Cy | 500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        eng::Button* tab = view->getTab(c.region);
        EXPECT_EQ(tab->getName(), c.tab);
        EXPECT_EQ(tab->getTitleText(), text(c.tab));
        press(tab);
        EXPECT_EQ(view->getRegion(), c.region);
        // The chosen tab is marked (drawn in its chosen picture, not pressable again).
        for (int other = 0; other < LeaderboardView::REGION_COUNT; ++other) {
            EXPECT_EQ(view->getTab(other)->isEnabled(), other != c.region) << other;
        }
        EXPECT_TRUE(view->isLoading());
        EXPECT_TRUE(shown(view).empty()); // the old region's rows went at once
        settle();
        EXPECT_FALSE(view->isLoading());
        EXPECT_EQ(shown(view), c.rows);
        // An empty region says so.
        EXPECT_EQ(view->getEmptyNote()->isVisible(), c.rows.empty());
        if (c.rows.empty()) {
            EXPECT_EQ(view->getEmptyNote()->getString(), text("NoResult"));
        }
    }
    scene->removeAllChildren();
}

TEST_F(LeaderboardScreenTest, AFailedReplyLeavesAnEmptyListAndNoMarker) {
    LeaderboardView* view = open();
    settle();
    ASSERT_EQ(rowsOf(view).size(), 4u);
    // The service refuses a request without a proper user id.
    Settings::getInstance().player.userid = "not a number";
    press(view->getTab(REGION_EUROPE));
    settle();
    EXPECT_FALSE(view->isLoading());
    EXPECT_TRUE(rowsOf(view).empty());
    EXPECT_TRUE(view->getEmptyNote()->isVisible());
}

TEST_F(LeaderboardScreenTest, ARepliesForATabLeftOrAClosedScreenChangeNothing) {
    transport->holding = true;
    LeaderboardView* view = open(); // the world
    press(view->getTab(REGION_EUROPE));
    press(view->getTab(REGION_AMERICA));
    awaitHeld(3);
    // America's reply first, then the older ones: they are dropped.
    transport->releaseWhere("region=2");
    EXPECT_EQ(shown(view), (Rows{"1. Bo | 700"}));
    EXPECT_FALSE(view->isLoading());
    transport->releaseWhere("");
    EXPECT_EQ(shown(view), (Rows{"1. Bo | 700"}));
    EXPECT_EQ(view->getRegion(), REGION_AMERICA);

    // The older reply arriving before the newest one keeps the marker up for the newest.
    press(view->getTab(REGION_ASIA));
    press(view->getTab(REGION_EUROPE));
    awaitHeld(2);
    transport->releaseWhere("region=4");
    EXPECT_TRUE(view->isLoading());
    EXPECT_TRUE(shown(view).empty());
    transport->releaseWhere("region=1");
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(shown(view), (Rows{"1. Ada | 900", "2. Cy | 500"}));

    // A reply for a screen closed meanwhile touches nothing (the sanitizer build sees a use
    // after free).
    press(view->getTab(REGION_AFRICA));
    press(view->getLayout()->findByName("closeButton"));
    EXPECT_EQ(scene->findByName<LeaderboardView>("LeaderboardView"), nullptr);
    awaitHeld(1);
    transport->releaseWhere("");
}

TEST_F(LeaderboardScreenTest, AVisitRaisesTheLeadersSaveOrLeavesTheScreenAsItWas) {
    LeaderboardView* view = open();
    settle();
    VisitListener visits;
    // Bo (row 2) has no save: nothing happens, and the screen is as it was.
    const std::vector<LeaderView*> rows = rowsOf(view);
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_EQ(rows[1]->getLeader().userid, players["Bo"].userid);
    press(rows[1]->getViewButton());
    EXPECT_TRUE(view->isVisiting());
    // While the save comes the marker takes the touches: the tabs do nothing.
    press(view->getTab(REGION_EUROPE));
    EXPECT_EQ(view->getRegion(), REGION_WORLD);
    settle();
    bb::EventDispatcher::getInstance()->update(0);
    EXPECT_TRUE(visits.documents.empty());
    EXPECT_FALSE(view->isVisiting());
    EXPECT_EQ(shown(view), (Rows{"1. Ada | 900", "2. Bo | 700", "3. Dee | 600", "4. Cy | 500"}));
    EXPECT_EQ(scene->findByName<LeaderboardView>("LeaderboardView"), view);

    // Ada (row 1) has one: the visit event carries it.
    ASSERT_EQ(rows[0]->getLeader().userid, players["Ada"].userid);
    press(rows[0]->getViewButton());
    settle();
    bb::EventDispatcher::getInstance()->update(0);
    EXPECT_EQ(visits.documents, std::vector<std::string>{ADA_SAVE});
    EXPECT_FALSE(view->isVisiting());
}

TEST_F(LeaderboardScreenTest, ALeadersNameIsPlainTextCutToItsPlace) {
    // 64 bytes, the most the service keeps, with a line break, a tab and markup.
    const std::string name = "Max\n<b>von</b>\tHohenzollern-Sigmaringen-Veringen the Third";
    ASSERT_LE(name.size(), 64u);
    registerPlayer(name, "max");
    bool posted = false;
    Leaderboard::postScore(1234567890, REGION_EUROPE, [&](bool ok) { posted = ok; });
    settle();
    ASSERT_TRUE(posted);

    LeaderboardView* view = open();
    settle();
    const std::vector<LeaderView*> rows = rowsOf(view);
    ASSERT_FALSE(rows.empty());
    eng::Label* label = rows[0]->getNameLabel();
    eng::Label* score = rows[0]->getScoreLabel();
    const std::string shownName = label->getString();
    EXPECT_EQ(score->getString(), "1234567890");
    EXPECT_EQ(shownName.rfind("1. Max <b>von</b> Hohenzollern", 0), 0u) << shownName;
    EXPECT_EQ(shownName.substr(shownName.size() - 3), "\xE2\x80\xA6") << shownName; // cut
    // The name ends before the score begins.
    const float nameRight = label->getPosition().x + label->getContentSize().width;
    const float scoreLeft = score->getPosition().x - score->getContentSize().width;
    EXPECT_LT(nameRight, scoreLeft);
}

} // namespace

#endif
