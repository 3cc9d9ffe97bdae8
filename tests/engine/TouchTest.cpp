// Touch dispatch: priorities, swallowing, multi-touch listeners, buttons, and nodes removed
// while their touch is under way.
#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/TextField.h"

using namespace eng;

namespace {

// A node covering the whole screen with a one-by-one listener that logs what it hears.
struct Recorder {
    // Borrowed: the vector has to outlive the listeners that write to it.
    std::vector<std::string>* log;
    std::shared_ptr<TouchListener> make(const std::string& name, bool claim, bool swallow) {
        auto l = std::make_shared<TouchListener>();
        l->swallowTouches = swallow;
        // Copying the pointer lets the handlers capture it instead of this, so the listeners do
        // not depend on the Recorder staying alive.
        auto* out = log;
        l->onTouchBegan = [out, name, claim](Touch*) {
            out->push_back(name + ":began");
            // The result decides what follows: a listener that returns false gets no moves and no
            // end for this touch.
            return claim;
        };
        l->onTouchMoved = [out, name](Touch*) { out->push_back(name + ":moved"); };
        l->onTouchEnded = [out, name](Touch*) { out->push_back(name + ":ended"); };
        return l;
    }
};

// A higher z puts the node in front, and its listener is then asked earlier.
Node* fullScreen(Node* parent, int z) {
    Node* n = Node::create();
    n->setContentSize({1136, 640});
    parent->addChild(n, z);
    return n;
}

} // namespace

TEST_F(EngineTest, ListenersHearInPriorityOrderAndSwallowingStopsTheRest) {
    std::vector<std::string> log;
    Recorder r{&log};
    TouchDispatcher& d = director().touchDispatcher();
    Node* low = fullScreen(scene, 0);
    Node* high = fullScreen(scene, 5);
    // Added in a mixed order on purpose, so the expected log can only come from the priorities:
    // negative numbers first, then nodes from front to back, then positive numbers.
    d.add(r.make("fixed+1", true, false), 1);
    d.add(r.make("low", true, false), low);
    d.add(r.make("high", true, false), high);
    // Does not claim, so it appears in the log for the began event and is absent from the moves
    // and ends below.
    d.add(r.make("fixed-1", false, false), -1);
    auto all = std::make_shared<TouchesListener>();
    // A multi-touch listener gets the touches of one event together in a single call, after the
    // one-by-one listeners have had their turn.
    all->onTouchesBegan = [&](const std::vector<Touch*>& ts) {
        log.push_back("all:" + std::to_string(ts.size()));
    };
    d.add(all, scene);

    d.touchesBegan({{0, {10, 10}}});
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-1:began", "high:began", "low:began",
                                             "fixed+1:began", "all:1"}));

    // Moves and ends go only to the listeners that claimed the touch, in the same order.
    log.clear();
    // The same id, 0, ties this move to the touch that began above.
    d.touchesMoved({{0, {20, 10}}});
    d.touchesEnded({{0, {20, 10}}});
    EXPECT_EQ(log, (std::vector<std::string>{"high:moved", "low:moved", "fixed+1:moved",
                                             "high:ended", "low:ended", "fixed+1:ended"}));
}

TEST_F(EngineTest, ASwallowingClaimKeepsTheTouchFromLaterListeners) {
    std::vector<std::string> log;
    Recorder r{&log};
    TouchDispatcher& d = director().touchDispatcher();
    Node* low = fullScreen(scene, 0);
    Node* high = fullScreen(scene, 5);
    d.add(r.make("low", true, false), low);
    // add() hands back the listener, which lets the test swap its handler later while it stays
    // registered.
    TouchListener* top = d.add(r.make("high", true, true), high);
    int allHeard = 0;
    auto all = std::make_shared<TouchesListener>();
    all->onTouchesBegan = [&](const std::vector<Touch*>& ts) { allHeard += int(ts.size()); };
    d.add(all, scene);

    d.touchesBegan({{0, {10, 10}}});
    d.touchesEnded({{0, {10, 10}}});
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "high:ended"}));
    // Swallowing also keeps the touch from multi-touch listeners, not just from the one-by-one
    // listeners behind.
    EXPECT_EQ(allHeard, 0);

    // A swallowing listener that does not claim lets the touch pass.
    log.clear();
    // Only the handler changes; swallowTouches stays true. Swallowing therefore depends on the
    // claim, not on the flag alone.
    top->onTouchBegan = [&](Touch*) {
        log.push_back("high:declined");
        return false;
    };
    d.touchesBegan({{1, {10, 10}}});
    EXPECT_EQ(log, (std::vector<std::string>{"high:declined", "low:began"}));
    EXPECT_EQ(allHeard, 1);

    // Hidden nodes hear nothing.
    log.clear();
    // Touch 1 was claimed by the low node and ends while that node is still visible, after the log
    // was cleared. This is where a "low:ended" entry can come from.
    d.touchesEnded({{1, {10, 10}}});
    high->setVisible(false);
    low->setVisible(false);
    d.touchesBegan({{2, {10, 10}}});
    // Touch 2 must add nothing: a "began" entry from either hidden node would fail both
    // alternatives.
    EXPECT_TRUE(log.empty() || log == std::vector<std::string>{"low:ended"});
}

TEST_F(EngineTest, NodesRemovedDuringATouchHearNothingMoreAndAreFreedSafely) {
    std::vector<std::string> log;
    int destroyed = 0;
    TouchDispatcher& d = director().touchDispatcher();
    Probe* upper = Probe::make("upper", nullptr, &destroyed);
    Probe* lower = Probe::make("lower", nullptr, &destroyed);
    scene->addChild(lower, 0);
    // The higher z makes this node hear the touch first, so it can remove the lower one before its
    // turn comes.
    scene->addChild(upper, 1);

    // The upper node removes itself and the lower node from its own began handler.
    auto ul = std::make_shared<TouchListener>();
    // The handler takes its own node out of the tree while the dispatcher is still calling it, so
    // the dispatcher has to keep both nodes alive until the round is over.
    ul->onTouchBegan = [&](Touch*) {
        log.push_back("upper:began");
        lower->removeFromParent();
        upper->removeFromParent();
        return true;
    };
    ul->onTouchEnded = [&](Touch*) { log.push_back("upper:ended"); };
    d.add(ul, upper);
    auto ll = std::make_shared<TouchListener>();
    ll->onTouchBegan = [&](Touch*) {
        log.push_back("lower:began");
        return true;
    };
    d.add(ll, lower);

    d.touchesBegan({{0, {5, 5}}});
    EXPECT_EQ(destroyed, 2); // freed once the dispatch let go of them
    // The upper listener claimed the touch, yet removal cancels that claim: neither the move nor
    // the end may reach it.
    d.touchesMoved({{0, {9, 9}}});
    d.touchesEnded({{0, {9, 9}}});
    EXPECT_EQ(log, (std::vector<std::string>{"upper:began"}));
}

TEST_F(EngineTest, ButtonsClickOnReleaseInsideOnlyWhenEnabled) {
    Button* b = Button::create();
    b->setContentSize({100, 50});
    b->setPosition(200, 200); // covers 150..250 x 175..225
    scene->addChild(b);
    int clicks = 0;
    b->setCallback([&](Button*) { ++clicks; });
    TouchDispatcher& d = director().touchDispatcher();

    struct Case {
        Vec2 down, up;
        bool enabled;
        int clicks;
    };
    // A click needs both ends of the touch inside the button. In the second case x = 400 lies past
    // the right edge at 250; in the third the press at (100, 100) misses, so the release inside
    // counts for nothing.
    for (Case c : {Case{{200, 200}, {210, 205}, true, 1}, // tap
                   {{200, 200}, {400, 200}, true, 0},     // dragged off before release
                   {{100, 100}, {200, 200}, true, 0},     // began outside
                   {{200, 200}, {200, 200}, false, 0}}) { // disabled
        clicks = 0;
        b->setEnabled(c.enabled);
        d.touchesBegan({{0, c.down}});
        // The finger moves to the release point first, so the button sees a drag leave its area
        // before the touch ends.
        d.touchesMoved({{0, c.up}});
        d.touchesEnded({{0, c.up}});
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EngineTest, TextFieldTakesTypedTextWhileFocused) {
    TextField* f = TextField::create("name");
    f->setContentSize({300, 40});
    f->setPosition(568, 320);
    // The limit counts characters, not bytes, which matters for the accented letter below.
    f->setMaxLength(5);
    scene->addChild(f);
    // Events go in through the director, so the test covers the way from input event to focused
    // field and not just the field itself.
    auto type = [&](const std::string& s) {
        InputEvent e;
        e.type = InputType::Text;
        e.text = s;
        director().handleInput(e);
    };
    auto key = [&](int k) {
        InputEvent e;
        e.type = InputType::KeyDown;
        e.key = k;
        director().handleInput(e);
    };
    auto tap = [&](float x, float y) { // window pixels
        InputEvent e;
        e.type = InputType::MouseDown;
        e.x = x;
        e.y = y;
        director().handleInput(e);
        // The same event is reused, so the release lands exactly where the press did.
        e.type = InputType::MouseUp;
        director().handleInput(e);
    };

    type("ignored");
    EXPECT_EQ(f->getString(), "");
    // The centre of a 1136x640 window, where flipping y changes nothing, so window and design
    // coordinates agree.
    tap(568, 320);
    EXPECT_TRUE(f->hasFocus());
    type("Or");
    type("v\xC3\xA9"); // two characters, three bytes
    EXPECT_EQ(f->getString(), "Orv\xC3\xA9");
    // Four characters plus two would make six. The whole text is refused; it is not cut down to
    // the one "x" that would still fit.
    type("xx"); // over the limit of 5 characters
    EXPECT_EQ(f->getString(), "Orv\xC3\xA9");
    // Removes one whole character, here two bytes; dropping a single byte would leave broken UTF-8
    // behind.
    key(KEY_BACKSPACE);
    EXPECT_EQ(f->getString(), "Orv");
    // In design coordinates this is (10, 630), far from the field, which covers 418..718 x
    // 300..340. Losing focus keeps the text.
    tap(10, 10); // elsewhere
    EXPECT_FALSE(f->hasFocus());
    type("z");
    EXPECT_EQ(f->getString(), "Orv");
}
