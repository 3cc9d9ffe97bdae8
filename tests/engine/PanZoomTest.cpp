// The pan-and-zoom layer: one-finger pans, pinch and wheel zoom within 0.4 to 3.0, the click
// distance, and the rule that keeps the content covering the screen.
#include "EngineFixture.h"
#include "engine/PanZoomLayer.h"

using namespace eng;

namespace {

struct PanZoomTest : EngineTest {
    PanZoomLayer* layer = nullptr;
    void SetUp() override {
        // The base set-up has to run first, because it starts the director and creates the scene
        // that the layer and the listener are attached to.
        EngineTest::SetUp();
        layer = PanZoomLayer::create();
        scene->addChild(layer);
        // The layer does not receive touches by itself here; this listener passes them on, so the
        // tests take the whole way through the dispatcher.
        auto l = std::make_shared<TouchesListener>();
        l->onTouchesBegan = [this](const std::vector<Touch*>& t) { layer->handleTouchesBegan(t); };
        l->onTouchesMoved = [this](const std::vector<Touch*>& t) { layer->handleTouchesMoved(t); };
        l->onTouchesEnded = [this](const std::vector<Touch*>& t) { layer->handleTouchesEnded(t); };
        director().touchDispatcher().add(l, scene);
    }
    // The default pointer position is the centre of the 1136 x 640 surface that the fixture
    // creates.
    void wheel(float steps, float x = 568, float y = 320) {
        InputEvent e;
        e.type = InputType::Wheel;
        e.x = x;
        e.y = y;
        e.amount = steps;
        director().handleInput(e);
    }
};

} // namespace

TEST_F(PanZoomTest, OneFingerPansAndShortTouchesAreClicks) {
    TouchDispatcher& d = director().touchDispatcher();
    d.touchesBegan({{0, {100, 100}}});
    d.touchesMoved({{0, {150, 80}}});
    d.touchesMoved({{0, {450, 80}}});
    d.touchesEnded({{0, {450, 80}}});
    // The layer follows the finger one to one: 450 - 100 = 350 across and 80 - 100 = -20 down,
    // summed over both moves.
    EXPECT_EQ(layer->getPosition(), (Vec2{350, -20}));
    EXPECT_FALSE(layer->lastTouchWasClick()); // travelled about 351 points
    d.touchesBegan({{0, {100, 100}}});
    d.touchesMoved({{0, {300, 100}}});
    d.touchesEnded({{0, {300, 100}}});
    // A travel of 200 points still counts as a click and about 351 does not, so the limit lies
    // between them. The result belongs to the latest touch, not to the earlier pan.
    EXPECT_TRUE(layer->lastTouchWasClick());
}

TEST_F(PanZoomTest, WheelZoomsAboutThePointerWithinTheScaleRange) {
    // The pointer at window (568, 320) is design (568, 320); that content point stays put.
    Vec2 before = layer->convertToNodeSpace({568, 320});
    wheel(3);
    // Each wheel step multiplies the scale by 1.1, and 1.1 cubed is 1.331.
    EXPECT_NEAR(layer->getScale(), 1.331f, 1e-3);
    Vec2 after = layer->convertToWorldSpace(before);
    EXPECT_NEAR(after.x, 568, 1e-2);
    EXPECT_NEAR(after.y, 320, 1e-2);

    // Unlimited, forty more steps would take the scale to about 60, so the result shows the upper
    // limit at work; the eighty steps back do the same for the lower one.
    for (int i = 0; i < 40; ++i)
        wheel(1);
    EXPECT_FLOAT_EQ(layer->getScale(), 3.0f);
    for (int i = 0; i < 80; ++i)
        wheel(-1);
    EXPECT_FLOAT_EQ(layer->getScale(), 0.4f);
}

TEST_F(PanZoomTest, TwoFingersPinch) {
    TouchDispatcher& d = director().touchDispatcher();
    d.touchesBegan({{1, {400, 300}}, {2, {600, 300}}});
    d.touchesMoved({{1, {300, 300}}, {2, {700, 300}}}); // distance doubles about x = 500
    EXPECT_FLOAT_EQ(layer->getScale(), 2.0f);
    // The finger distance grows from 200 to 400 while the midpoint stays at 500. Content at x 500
    // would land on 1000 at scale 2, so the layer has to shift by -500 to keep it in place.
    EXPECT_NEAR(layer->getPosition().x, -500, 1e-3);
    d.touchesEnded({{1, {300, 300}}, {2, {700, 300}}});
}

TEST_F(PanZoomTest, MovesThatUncoverTheScreenAreUndone) {
    // Content spanning -1000..2000 x -500..1500 in the layer's space.
    Vec2 lo(-1000, -500), hi(2000, 1500);
    Size view{1136, 640};
    struct Case {
        const char* what;
        Vec2 position;
        float scale;
        bool restored;
        Vec2 expectPosition;
        float expectScale;
    };
    // Covering means that position + scale * lo is at most 0 and position + scale * hi reaches the
    // view size on both axes. With 1001 the left edge lands on 1; with -900 the top ends at 600,
    // short of 640, and only y goes back while x stays 10. At scale 0.3 the content is 900 wide,
    // too narrow for 1136, so the scale goes back too.
    for (Case c : {Case{"inside", {-50, -60}, 1.0f, false, {-50, -60}, 1.0f},
                   {"left edge shows", {1001, 0}, 1.0f, true, {0, 0}, 1.0f},
                   {"top edge shows", {10, -900}, 1.0f, true, {10, 0}, 1.0f},
                   {"zoomed out too far", {400, 200}, 0.3f, true, {0, 0}, 1.0f},
                   {"zoom that still covers", {300, 200}, 0.5f, false, {300, 200}, 0.5f}}) {
        SCOPED_TRACE(c.what);
        // Every case starts from the position and scale that are passed to keepCovering as the
        // state to return to.
        layer->setPosition(0, 0);
        layer->setScale(1);
        layer->setPosition(c.position);
        layer->setScale(c.scale);
        EXPECT_EQ(layer->keepCovering({0, 0}, 1.0f, lo, hi, view), c.restored);
        EXPECT_EQ(layer->getPosition(), c.expectPosition);
        EXPECT_FLOAT_EQ(layer->getScale(), c.expectScale);
    }
}
