// The chat screen, its rows and the friend picker against a real orvalis-service on a loopback
// port: the four tabs list what the service holds, searching lists players on every other tab,
// the world chat sends at least 3 bytes capped at the service's limit, each row offers the
// buttons the own player's standing allows, gifts move units only when the service agreed and
// are saved at once, and a failed list leaves an empty screen with no marker up. The screen is
// opened by the menu manager on the HUD's social event; offscreen engine, real catalogue and
// English texts. Shots of the tabs at two window sizes land in output/.
#ifdef ORVALIS_SCREENS

#include "ServiceScreenTest.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"
#include "model/Airport.h"
#include "online/Accounts.h"
#include "online/CurlTransport.h"
#include "online/Friends.h"
#include "online/Gifts.h"
#include "online/Messages.h"
#include "online/Network.h"
#include "persistence/FriendList.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "service/Harness.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"
#include "support/EventRecorder.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/LoadinIconView.h"
#include "ui/hud/MenuManager.h"
#include "ui/social/ChatView.h"
#include "ui/social/FriendView.h"
#include "ui/social/GiftView.h"
#include "ui/social/MessageView.h"
#include "ui/social/RowText.h"
#include "ui/social/SelectFriendView.h"
#include "ui/social/SelectFriendsView.h"

#include <map>

namespace {

constexpr int TYRES = 8; // a resource kept in the inventory only

// Fixture for the chat tests: a running service, a new game on the real catalogue and a menu
// manager in the current scene. The acting player is global state in Settings, so helpers that
// need somebody else to act swap that player and put it back. Requests are asynchronous: a helper
// starts one and calls settle(), and its result can be read only after that.
class ChatScreensTest : public ServiceScreenTest {
protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for here; going on would build a session and a manager without a working service behind
        // them.
        if (HasFatalFailure()) {
            return;
        }
        // The friend list asks the service through this hook, which updateFriends() relies on in
        // actAs(). It is process-wide, so TearDown puts an empty one back for the tests that
        // follow.
        FriendList::setRequest(&Friends::getFriends);
        recorder = std::make_unique<EventRecorder>();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        makeManager();
    }
    void TearDown() override {
        // Replies still under way are awaited first, while the session, the recorder and the
        // screens their callbacks may touch exist. The session then goes before the recorder, the
        // reverse of how SetUp made them.
        settle();
        session.reset();
        recorder.reset();
        FriendList::setRequest({});
        ServiceScreenTest::TearDown();
    }
    // Ties the manager to both the scene and the session. It has to be called again whenever
    // start() has brought up another scene, because the scene holds the manager.
    void makeManager() {
        manager = MenuManager::create(*session, realCatalogue());
        scene->addChild(manager, MenuManager::DRAW_ORDER);
        session->menuManager = manager;
    }
    // Asked right after a click and before settle(), this tells whether the click sent anything at
    // all.
    static bool pending() { return Network::getTransport().pendingCount() > 0; }

    // The own player from now on, with the friend list loaded.
    void actAs(const Player& player) {
        // The row buttons depend on how the own player stands to the others, so changing the
        // player is not enough: the friend list has to be loaded again for that player before a
        // row is built.
        Settings::getInstance().player = player;
        Settings::getInstance().updateFriends();
        settle();
    }
    // Turns a callback request into a plain yes or no. The callback writes to the local variable,
    // so settle() must deliver the reply before this returns. The result starts as false, so a
    // reply that does not come counts as a refusal.
    bool done(const std::function<void(std::function<void(bool)>)>& start) {
        bool ok = false;
        start([&](bool result) { ok = result; });
        settle();
        return ok;
    }
    // `from` asks `to`; with `accept` `to` accepts. The settings' player is left as it was.
    void befriend(const Player& from, const Player& to, bool accept = true) {
        // An ASSERT in a helper ends the helper and not the test that called it; the test runs on
        // with the failure recorded.
        ASSERT_TRUE(done([&](auto cb) { Friends::requestFriend(from, to.userid, cb); }));
        if (!accept) {
            return;
        }
        std::vector<FriendRequest> open;
        // Accepting needs the request's id, which requestFriend() does not hand back, so it is
        // looked up in the list of the player who was asked. The last entry is taken, so `to`
        // should have no other open request at this point.
        Friends::getFriendsRequest(to, [&](std::vector<FriendRequest> r) { open = r; });
        settle();
        ASSERT_FALSE(open.empty());
        // acceptFriend() is given an id but no player, so the one who accepts is whoever the
        // settings name. `to` stands in for that one call.
        const Player before = Settings::getInstance().player;
        Settings::getInstance().player = to;
        ASSERT_TRUE(done([&](auto cb) { Friends::acceptFriend(open.back().request_id, cb); }));
        Settings::getInstance().player = before;
    }
    // sendMessage() takes the text alone and the sender comes from the settings, hence the same
    // swap and restore as in befriend().
    void say(const Player& who, const std::string& text) {
        const Player before = Settings::getInstance().player;
        Settings::getInstance().player = who;
        ASSERT_TRUE(done([&](auto cb) { Messages::sendMessage(text, cb); }));
        Settings::getInstance().player = before;
    }
    std::vector<Message> messages() {
        std::vector<Message> got;
        Messages::getMessages([&](std::vector<Message> m) { got = m; });
        settle();
        return got;
    }
    std::vector<Gift> giftsOf(const Player& player) {
        std::vector<Gift> got;
        Gifts::getGifts(player, [&](std::vector<Gift> g) { got = g; });
        settle();
        return got;
    }

    // The chat as the HUD's social button opens it, its first list loaded.
    ChatView* openChat() {
        // The button's event is sent instead of creating the view directly, so the manager's own
        // way of opening the chat is tested too. Draining the recorder afterwards keeps the
        // opening out of what a later drain() returns.
        bb::EventDispatcher::getInstance()->notify(EVENT_SOCIAL_BUTTON);
        recorder->drain();
        ChatView* chat = nullptr;
        // The loop does not stop at the first match, so with several chats among the manager's
        // children the last one is returned.
        for (eng::Node* child : manager->getChildren()) {
            if (auto* found = dynamic_cast<ChatView*>(child)) {
                chat = found;
            }
        }
        // ASSERT_NE needs a function returning void, so a missing chat is noted with EXPECT and
        // returned as null; the callers assert on the pointer before using it.
        EXPECT_NE(chat, nullptr);
        if (chat != nullptr) {
            EXPECT_EQ(chat->getTag(), MenuManager::MODAL_TAG);
            settle();
        }
        return chat;
    }
    // Clicking the tab that is already showing loads its list again, which the tests use to see
    // what has changed on the service. The waiting state is checked on both sides of settle(), so
    // a click that loads nothing fails here.
    void showTab(ChatView* chat, int tab) {
        chat->getTabButton(tab)->click();
        EXPECT_TRUE(chat->getRowList().isWaiting());
        settle();
        EXPECT_FALSE(chat->getRowList().isWaiting());
    }
    // The send button searches on the friends, requests and gifts tabs, but on the world chat it
    // posts the text as a message. Switch away from the world chat before calling this.
    void search(ChatView* chat, const std::string& text) {
        chat->getTextField()->setString(text);
        chat->getSendButton()->click();
        settle();
    }
    // Picks the rows of one kind out of the list. Asking for a kind the list no longer shows gives
    // an empty vector, and asking for ChatRow matches the rows of whichever tab is up. The
    // pointers are plain ones held by the list, so fetch them again after a reload.
    template <typename T>
    static std::vector<T*> rowsOf(RowList& list) {
        std::vector<T*> found;
        for (eng::Node* child : list.getRows()->getChildren()) {
            if (auto* row = dynamic_cast<T*>(child)) {
                found.push_back(row);
            }
        }
        return found;
    }
    // Removes the banners of earlier steps, so that a following banner() check cannot be met by an
    // old message with the same text.
    void clearBanners() {
        for (ErrorInfoView* view : sceneChildren<ErrorInfoView>()) {
            view->removeFromParent();
        }
    }
    // The buttons a row shows, as "view btn1 btn2" with "-" for a hidden one and btn2's title.
    static std::string buttons(ChatRow* row) {
        auto shown = [](eng::Button* b, const std::string& name) {
            return b->isVisible() ? name : std::string("-");
        };
        // The view button is written as the fixed word "view", the other two with their titles, so
        // expected strings are put together with text(). A visible but disabled btn2 gets the
        // suffix: a row with a pending friend request gives "view - ", the friendRequested text,
        // then " (off)". A disabled btn1 is not marked.
        std::string btn2 = row->getBtn2()->isVisible() ? row->getBtn2()->getTitleText() : "-";
        if (row->getBtn2()->isVisible() && !row->getBtn2()->isEnabled()) {
            btn2 += " (off)";
        }
        return shown(row->getViewButton(), "view") + " " +
               (row->getBtn1()->isVisible() ? row->getBtn1()->getTitleText() : "-") + " " + btn2;
    }
    // The title "btn2" has in the row layout: the offer of friendship.
    static std::string offerTitle() {
        // The title is read from the layout itself, so the expected strings follow a change of its
        // wording.
        eng::RefPtr<eng::Node> row(ViewLayout::load(ChatRow::LAYOUT));
        return row->findByName<eng::Button>("btn2")->getTitleText();
    }
    // Tyres the save on disk holds.
    float savedTyres() {
        // A second session is filled from the file on disk, so the number shows what was really
        // saved and not what the running session has in memory.
        GameSession reopened(START_CONTINUE, realCatalogue());
        reopened.loadDocument(FileIO::readFromFile(FileManager::GAME_FILE));
        return reopened.getAirport().inventory.getQuantityOfType(TYRES);
    }

    std::unique_ptr<EventRecorder> recorder;
    std::unique_ptr<GameSession> session;
    // Valid only as long as the scene it was added to; after start() it has to be replaced through
    // makeManager().
    MenuManager* manager = nullptr; // held by the scene
};

// Four players give Ada one of each standing: a confirmed friend, a request she made, a request
// made to her, and herself. The tabs are then walked in turn and the buttons of their rows
// compared as strings.
TEST_F(ChatScreensTest, EachTabListsItsRecordsWithTheButtonsTheStandingAllows) {
    const Player ada = registerPlayer("Ada");
    const Player bo = registerPlayer("Bo");
    const Player cy = registerPlayer("Cy");
    const Player di = registerPlayer("Di");
    befriend(ada, bo);        // a confirmed friend
    befriend(ada, cy, false); // Ada's own open request
    befriend(di, ada, false); // a request to Ada
    say(bo, "hello from a friend");
    say(di, "hello from a stranger");
    say(ada, "my own words");
    // Registering makes the new player the settings' player, and the helpers above restore whoever
    // was there, so until this call the own player is still Di.
    actAs(ada);

    ChatView* chat = openChat();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getMode(), ChatView::TAB_WORLD_CHAT);
    EXPECT_EQ(chat->getTitle()->getString(), text("worldChat"));
    EXPECT_EQ(chat->getSendButton()->getTitleText(), text("send"));
    EXPECT_FALSE(chat->getErrorLabel()->isVisible());
    const std::string offer = offerTitle();
    // Keyed by message text, so the check does not depend on the order in which the service lists
    // messages. A message that is missing reads as an empty string and fails its comparison.
    std::map<std::string, std::string> shown;
    for (MessageView* row : rowsOf<MessageView>(chat->getRowList())) {
        shown[row->getMessage().msg] = buttons(row);
    }
    EXPECT_EQ(shown["hello from a friend"], "view - -");
    EXPECT_EQ(shown["hello from a stranger"], "view - " + offer);
    EXPECT_EQ(shown["my own words"], "- - -");

    // Friends: the confirmed friend offers no friendship button, the own open request shows
    // it dimmed.
    showTab(chat, ChatView::TAB_FRIENDS);
    EXPECT_EQ(chat->getTitle()->getString(), text("friends"));
    EXPECT_EQ(chat->getSendButton()->getTitleText(), text("search"));
    std::vector<FriendView*> friends = rowsOf<FriendView>(chat->getRowList());
    // Two rows and not three: Di's unanswered request to Ada belongs to the requests tab.
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]->getPlayer().user, "Bo");
    EXPECT_EQ(buttons(friends[0]), "view - -");
    EXPECT_EQ(friends[1]->getPlayer().user, "Cy");
    EXPECT_EQ(buttons(friends[1]), "view - " + text("friendRequested") + " (off)");
    EXPECT_FALSE(friends[1]->getBtn2()->isBright());
    EXPECT_FALSE(chat->getErrorLabel()->isVisible());

    // Requests: decline and accept; accepting makes Di a friend.
    showTab(chat, ChatView::TAB_REQUESTS);
    std::vector<FriendView*> requests = rowsOf<FriendView>(chat->getRowList());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->getPlayer().user, "Di");
    EXPECT_EQ(buttons(requests[0]), "view " + text("decline") + " " + text("acceptRequest"));
    requests[0]->getBtn2()->click();
    // Checked before settle(): both answers disappear with the tap, not with the reply, so a
    // second tap cannot send another answer while the first is under way.
    EXPECT_EQ(buttons(requests[0]), "view - -");
    settle();
    // The acceptance also reaches the friend list in the settings, without an updateFriends() call
    // from the test.
    EXPECT_TRUE(Settings::getInstance().isFriend(di));
    showTab(chat, ChatView::TAB_REQUESTS);
    EXPECT_TRUE(rowsOf<FriendView>(chat->getRowList()).empty());
    EXPECT_TRUE(chat->getErrorLabel()->isVisible());
    EXPECT_EQ(chat->getErrorLabel()->getString(), text("NoRequests"));

    // Gifts: none, then one at the first row's place.
    showTab(chat, ChatView::TAB_GIFTS);
    EXPECT_EQ(chat->getTitle()->getString(), text("gifts"));
    EXPECT_TRUE(chat->getErrorLabel()->isVisible());
    EXPECT_EQ(chat->getErrorLabel()->getString(), text("NOGIFTS"));
    ASSERT_TRUE(done([&](auto cb) { Gifts::send(bo, ada.userid, TYRES, 2, cb); }));
    // The gifts tab is already up but shows the list from before Bo's gift, so it is clicked again
    // to load the new one.
    showTab(chat, ChatView::TAB_GIFTS);
    EXPECT_FALSE(chat->getErrorLabel()->isVisible());
    std::vector<GiftView*> gifts = rowsOf<GiftView>(chat->getRowList());
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_FLOAT_EQ(gifts[0]->getPosition().x, 557.7f);
    EXPECT_FLOAT_EQ(gifts[0]->getPosition().y, 1963.1f);
    EXPECT_EQ(gifts[0]->getUsername()->getString(), "Bo");
    const std::string tyres = GiftView::resourceName(TYRES);
    ASSERT_FALSE(tyres.empty());
    std::string sent = text("giftmsg");
    // The text carries a single-character placeholder for the resource name. Should a translation
    // lose the '%', find() returns npos and replace() throws, which fails the test here.
    sent.replace(sent.find('%'), 1, tyres);
    EXPECT_EQ(gifts[0]->getMsg()->getString(), sent);
    // The order of the answers differs between the tabs: a gift row has the positive answer on
    // btn1 and decline on btn2, while a request row has decline on btn1 and accept on btn2. Clicks
    // in these tests depend on that.
    EXPECT_EQ(buttons(gifts[0]), "view " + text("receive") + " " + text("decline"));

    // Searching from the gifts tab lists players, the own row without view or friendship.
    search(chat, "Ada");
    EXPECT_TRUE(rowsOf<GiftView>(chat->getRowList()).empty());
    std::vector<FriendView*> found = rowsOf<FriendView>(chat->getRowList());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getPlayer().user, "Ada");
    EXPECT_EQ(buttons(found[0]), "- - -");
    EXPECT_FALSE(chat->getErrorLabel()->isVisible());
    search(chat, "Nobody by that name");
    EXPECT_TRUE(chat->getErrorLabel()->isVisible());
    EXPECT_EQ(chat->getErrorLabel()->getString(), text("NoResult"));
}

// Both messages come from Eve, so one tap has to change two rows: the tapped one loses its button
// at once, and the other turns to the dimmed "requested" state when the reply arrives.
TEST_F(ChatScreensTest, OfferingFriendshipFromAChatRowShowsTheRequestOnEveryRowOfTheSender) {
    const Player ada = registerPlayer("Ada");
    const Player eve = registerPlayer("Eve");
    say(eve, "first");
    say(eve, "second");
    actAs(ada);
    ChatView* chat = openChat();
    ASSERT_NE(chat, nullptr);
    std::vector<MessageView*> rows = rowsOf<MessageView>(chat->getRowList());
    ASSERT_EQ(rows.size(), 2u);
    rows[0]->getBtn2()->click();
    EXPECT_FALSE(rows[0]->getBtn2()->isVisible());
    settle();
    EXPECT_EQ(banner(), upper(text("FriendRequestSent")));
    EXPECT_TRUE(Settings::getInstance().isFriendRequested(eve));
    // This row was fetched before the tap and is still the same object, so it was updated in place
    // and not by a reload of the list.
    EXPECT_EQ(buttons(rows[1]), "view - " + text("friendRequested") + " (off)");
    // Eve holds the request.
    std::vector<FriendRequest> open;
    Friends::getFriendsRequest(eve, [&](std::vector<FriendRequest> r) { open = r; });
    settle();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].requester.userid, ada.userid);
}

// Covers the lengths around both limits: two bytes are refused on the client with the text left in
// the field, three bytes are sent, and a text over the upper limit is shortened and sent.
TEST_F(ChatScreensTest, TheWorldChatSendsAtLeastThreeBytesCappedAtTheServicesLimit) {
    const Player ada = registerPlayer("Ada");
    actAs(ada);
    ChatView* chat = openChat();
    ASSERT_NE(chat, nullptr);

    chat->getTextField()->setString("hi");
    chat->getSendButton()->click();
    EXPECT_EQ(banner(), upper(text("invalidentries")));
    EXPECT_FALSE(pending());
    EXPECT_EQ(chat->getTextField()->getString(), "hi");

    // Three bytes go, the field empties and the list reloads at once.
    clearBanners();
    chat->getTextField()->setString("hey");
    chat->getSendButton()->click();
    // A message that goes out raises no banner; the emptied field and the reloading list are the
    // signs of success.
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(chat->getTextField()->getString(), "");
    EXPECT_TRUE(chat->getRowList().isWaiting());
    settle();
    std::vector<MessageView*> rows = rowsOf<MessageView>(chat->getRowList());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->getMessage().msg, "hey");

    // Typed control characters are dropped; a long text is cut on a character boundary at
    // the service's limit rather than refused.
    chat->getTextField()->insertText("a\tb\nc");
    EXPECT_EQ(chat->getTextField()->getString(), "abc");
    std::string longText = "x";
    // The single leading byte puts the limit inside a character. The k-th é takes bytes 2k and
    // 2k+1, so the 250th would take bytes 500 and 501; with a limit of 500 the cut has to step
    // back to 1 + 249 * 2 = 499. The loop itself stops at 601 bytes, well past the limit.
    while (longText.size() < 600) {
        longText += "\xC3\xA9"; // é, two bytes
    }
    chat->getTextField()->setString(longText);
    chat->getSendButton()->click();
    settle();
    std::vector<Message> stored = messages();
    ASSERT_EQ(stored.size(), 2u);
    // Which of the two messages comes first is not assumed: the one longer than the three bytes of
    // "hey" is the capped one.
    const std::string& capped = stored[0].msg.size() > 3 ? stored[0].msg : stored[1].msg;
    EXPECT_EQ(capped.size(), 499u); // "x" and 249 whole é
    EXPECT_EQ(capped, longText.substr(0, 499));
}

// Follows one stock of tyres through the answers a gift can get: 4 + 3 received is 7, a refused
// gift leaves 7, a request for 8 is turned down at 7, and giving 8 of 8 leaves 0. After the two
// successful moves the save is read back as well.
TEST_F(ChatScreensTest, GiftsMoveUnitsOnlyWhenTheServiceAgreedAndTheSaveHoldsThemAtOnce) {
    const Player ada = registerPlayer("Ada");
    const Player bo = registerPlayer("Bo");
    befriend(ada, bo);
    actAs(ada);
    Airport& airport = session->getAirport();
    airport.inventory.setItemWithQuantity(TYRES, 4);

    // Bo gives 3 tyres; Ada receives them: the units are in the airport and in the save.
    ASSERT_TRUE(done([&](auto cb) { Gifts::send(bo, ada.userid, TYRES, 3, cb); }));
    ChatView* chat = openChat();
    ASSERT_NE(chat, nullptr);
    showTab(chat, ChatView::TAB_GIFTS);
    std::vector<GiftView*> gifts = rowsOf<GiftView>(chat->getRowList());
    ASSERT_EQ(gifts.size(), 1u);
    gifts[0]->getBtn1()->click();
    // Between the tap and the reply the row offers neither answer and the chat counts as waiting,
    // which is also what makes the close() below have no effect.
    EXPECT_EQ(buttons(gifts[0]), "view - -");
    EXPECT_TRUE(chat->isWaiting());
    chat->close(); // not while the reply is awaited
    EXPECT_FALSE(chat->isClosed());
    settle();
    EXPECT_FALSE(chat->isWaiting());
    EXPECT_EQ(banner(), upper(text("giftaccepted")));
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(TYRES), 7);
    EXPECT_FLOAT_EQ(savedTyres(), 7);

    // A gift the service refuses (taken already) adds nothing.
    clearBanners();
    ASSERT_TRUE(done([&](auto cb) { Gifts::send(bo, ada.userid, TYRES, 3, cb); }));
    showTab(chat, ChatView::TAB_GIFTS);
    gifts = rowsOf<GiftView>(chat->getRowList());
    ASSERT_EQ(gifts.size(), 1u);
    // The gift is taken directly at the service, behind the row's back. That call does not touch
    // the airport, so the row's own tap becomes a second acceptance, which the service refuses,
    // and the count must stay at 7.
    ASSERT_TRUE(done([&](auto cb) { Gifts::accept(gifts[0]->getGift().gift_id, cb); }));
    gifts[0]->getBtn1()->click();
    settle();
    EXPECT_EQ(banner(), upper(text("network_error")));
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(TYRES), 7);

    // Bo asks for 8 with 7 held: refused on the spot, nothing sent; with 8 held it goes.
    clearBanners();
    ASSERT_TRUE(done([&](auto cb) { Gifts::request(bo, ada.userid, TYRES, 8, cb); }));
    showTab(chat, ChatView::TAB_GIFTS);
    gifts = rowsOf<GiftView>(chat->getRowList());
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(buttons(gifts[0]), "view " + text("give") + " " + text("decline"));
    gifts[0]->getBtn1()->click();
    EXPECT_EQ(banner(), upper(text("ntenuffgift")));
    EXPECT_FALSE(pending());
    // Only the give button goes; the request is still open and can be declined.
    EXPECT_EQ(buttons(gifts[0]), "view - " + text("decline"));
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(TYRES), 7);

    clearBanners();
    // Raising the stock does not bring the give button back on the existing row, so the tab is
    // loaded again for a fresh one.
    airport.inventory.setItemWithQuantity(TYRES, 8);
    showTab(chat, ChatView::TAB_GIFTS);
    gifts = rowsOf<GiftView>(chat->getRowList());
    ASSERT_EQ(gifts.size(), 1u);
    gifts[0]->getBtn1()->click();
    EXPECT_EQ(buttons(gifts[0]), "view - -");
    settle();
    EXPECT_EQ(banner(), upper(text("giftaccepted")));
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(TYRES), 0);
    EXPECT_FLOAT_EQ(savedTyres(), 0);
    // Bo has the 8; Ada's list no longer asks.
    std::vector<Gift> bos = giftsOf(bo);
    ASSERT_EQ(bos.size(), 1u);
    // A gift_type of 1 is units on offer and 0 is units asked for. Ada's consent has therefore
    // turned Bo's request into an offer of 8 that waits in Bo's own list.
    EXPECT_EQ(bos[0].gift_type, 1);
    EXPECT_EQ(bos[0].quantity, 8);
    EXPECT_TRUE(giftsOf(ada).empty());

    // The own request offers no give; declining hides both answers.
    ASSERT_TRUE(done([&](auto cb) { Gifts::request(ada, bo.userid, TYRES, 1, cb); }));
    ASSERT_TRUE(done([&](auto cb) { Gifts::send(bo, ada.userid, TYRES, 1, cb); }));
    // Ada's request to Bo does not appear in her own gifts list, which below holds a single row,
    // so a row for an own request is built by hand. No parent holds it; the RefPtr does.
    Gift own;
    own.gift_type = 0;
    own.gift_from = ada.userid;
    own.username = "Ada";
    eng::RefPtr<GiftView> ownRow(GiftView::create(*chat, own));
    EXPECT_EQ(buttons(ownRow.get()), "view - " + text("decline"));
    showTab(chat, ChatView::TAB_GIFTS);
    gifts = rowsOf<GiftView>(chat->getRowList());
    ASSERT_EQ(gifts.size(), 1u);
    gifts[0]->getBtn2()->click();
    EXPECT_EQ(buttons(gifts[0]), "view - -");
    settle();
    EXPECT_TRUE(giftsOf(ada).empty());
    EXPECT_FLOAT_EQ(airport.inventory.getQuantityOfType(TYRES), 0);
}

// Runs the same steps against a port that refuses the connection and one that accepts it and stays
// silent. Ada is registered and her friends are loaded beforehand, since neither address could do
// it afterwards.
TEST_F(ChatScreensTest, ARefusingOrSilentServiceLeavesEmptyTabsNoMarkerAndTheAirportAsItWas) {
    const Player ada = registerPlayer("Ada");
    actAs(ada);
    session->getAirport().inventory.setItemWithQuantity(TYRES, 4);
    // A port that takes connections and never answers.
    useSilentService();

    for (const std::string& url : {std::string("http://127.0.0.1:1/"), silentUrl}) {
        SCOPED_TRACE(url);
        Network::setTransport(quickTransport());
        Network::setServiceUrl(url);
        clearBanners();
        ChatView* chat = openChat();
        ASSERT_NE(chat, nullptr);
        EXPECT_FALSE(chat->getRowList().isWaiting());
        EXPECT_EQ(chat->getRowList().count(), 0);
        EXPECT_FALSE(chat->getErrorLabel()->isVisible());
        // A message that cannot be sent comes back to the field.
        chat->getTextField()->setString("hello there");
        chat->getSendButton()->click();
        // The field is emptied on the tap, before the outcome is known, and the failure puts the
        // text back so that it need not be typed again.
        EXPECT_EQ(chat->getTextField()->getString(), "");
        settle();
        EXPECT_EQ(banner(), upper(text("network_error")));
        EXPECT_EQ(chat->getTextField()->getString(), "hello there");
        clearBanners();
        showTab(chat, ChatView::TAB_GIFTS);
        // On this tab a list that could not be loaded reads the same as an empty one, whereas the
        // world chat above shows no text at all.
        EXPECT_EQ(chat->getErrorLabel()->getString(), text("NOGIFTS"));

        // A visit that cannot be fetched: the banner, and no airport opens.
        Message fromBo;
        fromBo.msg = "visit me";
        fromBo.sender.user = "Bo";
        fromBo.sender.userid = "77";
        // No records can come from the service here, so the rows are filled directly, as a reply
        // would fill them. The same is done for the gifts below.
        chat->showMessages({fromBo});
        std::vector<MessageView*> rows = rowsOf<MessageView>(chat->getRowList());
        ASSERT_EQ(rows.size(), 1u);
        rows[0]->getViewButton()->click();
        EXPECT_TRUE(chat->isWaiting());
        settle();
        EXPECT_FALSE(chat->isWaiting());
        EXPECT_EQ(banner(), upper(text("network_error")));
        for (const Heard& heard : recorder->drain()) {
            EXPECT_NE(heard.type, EVENT_VISIT_AIRPORT);
        }

        // A gift taken or given without an answer moves nothing.
        Gift offered;
        offered.gift_type = 1;
        offered.gift_id = "5";
        offered.gift_from = "77";
        offered.resource_type = TYRES;
        // Three units with 4 in stock: the request passes the check of what is held, so giving
        // really gets as far as the network and fails there.
        offered.quantity = 3;
        Gift asked = offered;
        asked.gift_type = 0;
        chat->showGifts({offered, asked});
        for (GiftView* row : rowsOf<GiftView>(chat->getRowList())) {
            clearBanners();
            row->getBtn1()->click();
            settle();
            EXPECT_FALSE(chat->isWaiting());
            EXPECT_EQ(banner(), upper(text("network_error")));
        }
        EXPECT_FLOAT_EQ(session->getAirport().inventory.getQuantityOfType(TYRES), 4);
        // Closing takes the chat out of its parent, which otherwise holds it; this reference keeps
        // the object alive for the two checks that follow.
        eng::RefPtr<ChatView> hold(chat);
        chat->close();
        EXPECT_TRUE(chat->isClosed());
        EXPECT_EQ(chat->getParent(), nullptr);
    }
}

// The picker hands over the chosen player through a callback, which here collects names. It is
// opened without friends, then with one confirmed friend and one open request, and a last time in
// another window size for a shot.
TEST_F(ChatScreensTest, ThePickerListsTheOwnFriendListAndHandsOverTheChosenPlayer) {
    const Player ada = registerPlayer("Ada");
    const Player bo = registerPlayer("Bo");
    const Player cy = registerPlayer("Cy");
    actAs(ada);
    std::vector<std::string> chosen;
    auto open = [&] {
        SelectFriendsView* picker = SelectFriendsView::create(
            session->getAirport(), [&](Player p) { chosen.push_back(p.user); },
            Settings::getInstance());
        // Where the inventory it opens over stands.
        AlertDialog::centerMenuView(picker);
        scene->addChild(picker);
        // The picker loads its friends when it opens, so its rows and its error label can be read
        // only after this.
        settle();
        return picker;
    };
    SelectFriendsView* picker = open();
    EXPECT_EQ(labelText(picker->getLayout(), "title"), text("selectFrndMsg"));
    for (const char* hidden : {"chatBtn", "requestBtn", "giftsBtn"}) {
        EXPECT_FALSE(picker->getLayout()->findByName(hidden)->isVisible()) << hidden;
    }
    // The lone tab stands centred over the list.
    eng::Node* list = picker->getLayout()->findByName("scrollView");
    EXPECT_FLOAT_EQ(picker->getLayout()->findByName("friendsBtn")->getPosition().x,
                    list->getPosition().x + list->getContentSize().width / 2);
    EXPECT_TRUE(picker->getErrorLabel()->isVisible());
    EXPECT_EQ(picker->getErrorLabel()->getString(), text("NOFRIENDS"));
    picker->getTextField()->setString("Nobody by that name");
    picker->getSendButton()->click();
    settle();
    EXPECT_EQ(picker->getErrorLabel()->getString(), text("NoResult"));
    picker->close();

    // A friend and an open request are both offered; choosing closes the picker.
    befriend(ada, bo);
    befriend(ada, cy, false);
    picker = open();
    EXPECT_FALSE(picker->getErrorLabel()->isVisible());
    std::vector<SelectFriendView*> rows = rowsOf<SelectFriendView>(picker->getRowList());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->getPosition().y, RowText::rowY(1));
    EXPECT_EQ(buttons(rows[0]), "- - " + text("select"));
    // Where a chat row shows a message, a picker row shows the player's score.
    EXPECT_EQ(rows[0]->getMsg()->getString(), std::to_string(bo.score));
    shoot("friend_picker_1136x640");
    eng::RefPtr<SelectFriendsView> hold(picker);
    rows[1]->getBtn2()->click();
    // Comparing the whole vector also proves that the callback ran exactly once, and with the row
    // that was tapped.
    EXPECT_EQ(chosen, std::vector<std::string>{"Cy"});
    EXPECT_TRUE(picker->isClosed());
    EXPECT_EQ(picker->getParent(), nullptr);

    // start() replaces the scene and with it the manager, so the session's pointer is cleared
    // first and makeManager() then sets the new one. The other loops over window sizes keep the
    // same order.
    session->menuManager = nullptr;
    start(1600, 720);
    makeManager();
    picker = open();
    shoot("friend_picker_1600x720");
    picker->close();
}

// Fills the four tabs with names and texts far too long for a row and checks, in two window sizes,
// that username, message and buttons do not run into each other.
TEST_F(ChatScreensTest, LongNamesAndMessagesAreCutToTheirRowAtEveryWindowSize) {
    const Player ada = registerPlayer("Ada");
    actAs(ada);
    const std::string longName = "Maximilian-Alexander von Hohenzollern-Sigmaringen";
    const std::string longText =
        "An extremely long chat message that keeps going well past the width of its row, "
        "with \xC3\xA9l\xC3\xA8ves, \xE6\xBC\xA2\xE5\xAD\x97 and a control\ncharacter";
    Message stranger{longText, {}, "1"};
    stranger.sender.user = longName;
    stranger.sender.userid = "9001";
    Message own{"short and mine", ada, "2"};
    Player searched;
    searched.user = longName;
    searched.userid = "9002";
    searched.score = 123456789;
    FriendRequest request{searched, "5"};
    Gift gift;
    gift.gift_type = 1;
    gift.gift_from = "9003";
    gift.username = longName;
    gift.resource_type = TYRES;
    gift.quantity = 2;
    Gift asked = gift;
    asked.gift_type = 0;

    for (const auto& size : {std::pair{1136, 640}, std::pair{1600, 720}}) {
        session->menuManager = nullptr;
        start(size.first, size.second);
        makeManager();
        ChatView* chat = openChat();
        ASSERT_NE(chat, nullptr);
        const std::string suffix = std::to_string(size.first) + "x" + std::to_string(size.second);
        const struct {
            int tab;
            std::function<void()> fill;
        } tabs[] = {
            {ChatView::TAB_WORLD_CHAT,
             [&] {
                 chat->showMessages({stranger, own, stranger});
             }},
            {ChatView::TAB_FRIENDS,
             [&] {
                 chat->showFriends({{searched, true}, {searched, false}});
             }},
            {ChatView::TAB_REQUESTS,
             [&] {
                 chat->showRequests({request, request});
             }},
            {ChatView::TAB_GIFTS,
             [&] {
                 chat->showGifts({gift, asked});
             }},
        };
        for (const auto& tab : tabs) {
            SCOPED_TRACE(tab.tab);
            showTab(chat, tab.tab);
            // Done after showTab() has settled: the reply to the tab's own request would otherwise
            // replace these hand-made records.
            tab.fill();
            std::vector<ChatRow*> rows = rowsOf<ChatRow>(chat->getRowList());
            ASSERT_FALSE(rows.empty());
            for (ChatRow* row : rows) {
                // Every text ends before the next part of its row.
                auto right = [](eng::Node* n) {
                    // Edges are compared in world coordinates, which do not depend on the parts'
                    // parents or anchor points.
                    return n->convertToWorldSpace({n->getContentSize().width, 0}).x;
                };
                auto left = [](eng::Node* n) { return n->convertToWorldSpace({0, 0}).x; };
                EXPECT_LT(right(row->getUsername()), left(row->getMsg()));
                // Becomes the left edge of the leftmost visible button. A row with no buttons,
                // such as the own message, keeps this starting value, so its text may run on to
                // where the view button would have ended.
                float firstButton = right(row->getViewButton());
                for (eng::Button* b : {row->getBtn1(), row->getBtn2(), row->getViewButton()}) {
                    if (b->isVisible()) {
                        firstButton = std::min(firstButton, left(b));
                    }
                }
                EXPECT_LT(right(row->getMsg()), firstButton);
                EXPECT_EQ(row->getMsg()->getString().find('\n'), std::string::npos);
            }
            shoot("chat_tab" + std::to_string(tab.tab) + "_" + suffix);
        }
        chat->close();
    }
}

// Three messages that are hard to lay out in different ways are stored once on the service and
// opened from their rows in both window sizes. The dialog must show the whole text, readable and
// within its panel.
TEST_F(ChatScreensTest, TappingAWorldChatMessageOpensItWholeInsideTheDialogAtEveryWindowSize) {
    const Player ada = registerPlayer("Ada");
    const Player bo = registerPlayer("Bo");
    // The service's limit in wide words, the limit in one unbroken word, and a short line with
    // a control character, which the dialog drops as the row does.
    std::string words;
    // Every tenth character is a space: positions 9, 19 and so on up to 499, which gives fifty
    // groups of nine wide letters and a space, 500 bytes in all. It can wrap at the spaces, unlike
    // the unbroken text below.
    while (words.size() < 500) {
        words += words.size() % 10 == 9 ? ' ' : 'W';
    }
    const std::string unbroken(500, 'm');
    const std::string shortLine = "see you on\tthe runway";
    for (const std::string& line : {words, unbroken, shortLine}) {
        say(bo, line);
    }
    // Gives the lower left and upper right corners of a node in world coordinates, so nodes with
    // different parents can be compared by inside().
    auto worldRect = [](eng::Node* node) {
        const eng::Vec2 low = node->convertToWorldSpace({0, 0});
        const eng::Vec2 high = node->convertToWorldSpace(
            {node->getContentSize().width, node->getContentSize().height});
        return std::pair{low, high};
    };
    auto inside = [&](eng::Node* inner, eng::Node* outer) {
        auto [a, b] = worldRect(inner);
        auto [c, d] = worldRect(outer);
        // Half a unit of slack on each side absorbs rounding in the layout, so a node flush with
        // its container's edge still counts as inside.
        return a.x >= c.x - 0.5f && a.y >= c.y - 0.5f && b.x <= d.x + 0.5f && b.y <= d.y + 0.5f;
    };

    for (const auto& size : {std::pair{1136, 640}, std::pair{1600, 720}}) {
        session->menuManager = nullptr;
        start(size.first, size.second);
        makeManager();
        // Bo registered last and sent the messages, so without this the reader would be Bo and the
        // rows would be own messages.
        actAs(ada);
        ChatView* chat = openChat();
        ASSERT_NE(chat, nullptr);
        std::vector<MessageView*> rows = rowsOf<MessageView>(chat->getRowList());
        ASSERT_EQ(rows.size(), 3u);
        for (MessageView* row : rows) {
            const std::string& sent = row->getMessage().msg;
            SCOPED_TRACE(sent.substr(0, 12));
            // Makes sure the row holds one of the three texts; the name of the shot below takes
            // anything that is neither of the long ones for the short line.
            ASSERT_TRUE(sent == words || sent == unbroken || sent == shortLine);
            press(row->getMsgButton());
            ASSERT_TRUE(AlertDialog::isOpen(MessageView::DIALOG_NAME));
            AlertDialog* dialog = sceneChildren<AlertDialog>().back();
            eng::Node* parts = dialog->getLayout();
            EXPECT_EQ(labelText(parts, "titleText"), "Bo");
            auto* whole = parts->findByName<eng::Label>("wholeText");
            auto* scroll = parts->findByName<eng::ScrollView>("wholeTextScroll");
            ASSERT_NE(whole, nullptr);
            ASSERT_NE(scroll, nullptr);
            // Compared with the cleaned text and not the sent one: the short line's tab character
            // is dropped, while the rest has to be there in full.
            EXPECT_EQ(whole->getString(), RowText::plain(sent));
            EXPECT_GE(whole->getFontSize(), MessageView::SMALLEST_SIZE);
            // The text stays in its column on the panel; what is taller scrolls.
            eng::Node* panel = parts->findByName("panel");
            EXPECT_TRUE(inside(scroll, panel));
            EXPECT_LE(whole->getContentSize().width, MessageView::TEXT_WIDTH);
            // A text taller than its window needs a scroll area at least as tall as itself, or its
            // end could not be reached. One that fits has to lie entirely within the window
            // without scrolling.
            if (whole->getContentSize().height > MessageView::TEXT_HEIGHT) {
                EXPECT_GE(scroll->getInnerContainerSize().height, whole->getContentSize().height);
            } else {
                EXPECT_TRUE(inside(whole, scroll));
            }
            const std::string name = sent == words      ? "words"
                                     : sent == unbroken ? "unbroken"
                                                        : "short";
            shoot("chat_message_whole_" + name + "_" + std::to_string(size.first) + "x" +
                  std::to_string(size.second));
            // Closed before the next row is tapped, since the checks above find the dialog by its
            // name and as the last one in the scene, and would otherwise meet this one again.
            dialog->getCloseButton()->click();
            EXPECT_FALSE(AlertDialog::anyOpen());
        }
        chat->close();
    }
}

} // namespace

#endif
