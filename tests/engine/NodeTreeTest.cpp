// Node tree: draw order, cascading opacity and tint, tags and names, hit tests, ownership and
// changes made from inside updates.
#include "EngineFixture.h"
#include "engine/Sprite.h"

using namespace eng;

TEST_F(EngineTest, ChildrenDrawInDrawOrderThenArrivalWithNegativeBeforeParent) {
    std::vector<std::string> drawn;
    Probe* parent = Probe::make("parent", &drawn);
    scene->addChild(parent);
    struct Case {
        const char* name;
        int z;
    };
    // The two children with order 3 settle the tie by arrival: a3 was added first and d3 later, so
    // a3 draws first. Order 0 counts as not negative, so c0 comes after the parent.
    for (Case c : {Case{"a3", 3}, {"b-1", -1}, {"c0", 0}, {"d3", 3}, {"e-5", -5}})
        parent->addChild(Probe::make(c.name, &drawn), c.z);
    // The fixture's step does not draw, so tests that look at drawing go through mainLoop. A time
    // of 0 draws a frame without advancing anything.
    director().mainLoop(0);
    EXPECT_EQ(drawn, (std::vector<std::string>{"e-5", "b-1", "parent", "c0", "a3", "d3"}));

    // Changing a draw order re-sorts on the next walk.
    parent->getChildByName("c0")->setLocalZOrder(10);
    // The probes append to one shared list, so without this the second frame would follow the
    // first in it.
    drawn.clear();
    director().mainLoop(0);
    EXPECT_EQ(drawn, (std::vector<std::string>{"e-5", "b-1", "parent", "a3", "d3", "c0"}));
}

TEST_F(EngineTest, OpacityAndTintCascadeToChildren) {
    Probe* parent = Probe::make("parent", nullptr);
    Probe* child = Probe::make("child", nullptr);
    Probe* grandchild = Probe::make("grandchild", nullptr);
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 128, 0});
    child->setColor({128, 255, 255});

    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64. The grandchild keeps
    // its own 255, which leaves the inherited 64 as it is.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // Each channel multiplies in the same way: red 255 * 128 / 255 = 128, green 128 * 255 / 255 =
    // 128, and blue stays 0 because the parent's is 0.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
    director().mainLoop(0);
    EXPECT_EQ(grandchild->lastShown, (Color4B{128, 128, 0, 64}));

    // A hidden ancestor hides the subtree; the child's own values are unchanged.
    child->setVisible(false);
    // Only draw writes lastShown, so if the cleared value survives the next frame, the grandchild
    // was not drawn.
    grandchild->lastShown = {};
    director().mainLoop(0);
    EXPECT_EQ(grandchild->lastShown, (Color4B{}));
    EXPECT_FALSE(grandchild->isShown());
    EXPECT_EQ(grandchild->getOpacity(), 255);
}

TEST_F(EngineTest, TagsAndNamesFindChildren) {
    Node* root = Node::create();
    scene->addChild(root);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* deep = Node::create();
    // The type of the third argument decides what is set: a number becomes the tag, a string the
    // name.
    root->addChild(a, 0, 7);
    root->addChild(b, 0, "panel");
    b->addChild(Node::create(), 0, "row");
    b->getChildByName("row")->addChild(deep, 0, "okButton");

    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByName("panel"), b);
    EXPECT_EQ(root->getChildByName("okButton"), nullptr); // direct children only
    EXPECT_EQ(root->findByName("okButton"), deep);        // any depth
    EXPECT_EQ(root->findByName("missing"), nullptr);
    // Nothing but the tree holds this child, so removal destroys it and a must not be used from
    // here on.
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(EngineTest, HitTestsFollowPositionAnchorScaleAndRotation) {
    Node* parent = Node::create();
    scene->addChild(parent);
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* n = Node::create();
    parent->addChild(n);
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(10, 0); // world centre (120, 100); world size 80 x 40

    struct Case {
        float x, y;
        bool inside;
    };
    // The box spans x 80 to 160 and y 80 to 120 in world space. The points lie one unit inside or
    // outside its edges, so a small error in scale or anchor changes a result.
    for (Case c : {Case{120, 100, true},
                   {81, 81, true},
                   {159, 119, true},
                   {161, 100, false},
                   {120, 121, false}})
        EXPECT_EQ(n->hitTest({c.x, c.y}), c.inside) << c.x << "," << c.y;

    // A quarter turn swaps the extents.
    n->setRotation(90);
    // Turned about its centre, the box spans x 100 to 140 and y 60 to 140. The point (120, 139) is
    // now inside, while (150, 100), inside before the turn, is out.
    EXPECT_TRUE(n->hitTest({120, 139}));
    EXPECT_FALSE(n->hitTest({150, 100}));
    // Going to node space and back must return the same point through position, scale and rotation
    // together; the tolerance covers float rounding.
    Vec2 back = n->convertToWorldSpace(n->convertToNodeSpace({123, 97}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 97, 1e-3);
}

TEST_F(EngineTest, RemovingAChildDestroysItUnlessRetained) {
    int destroyed = 0;
    Probe* kept = Probe::make("kept", nullptr, &destroyed);
    Probe* dropped = Probe::make("dropped", nullptr, &destroyed);
    dropped->addChild(Probe::make("inner", nullptr, &destroyed));
    scene->addChild(kept);
    scene->addChild(dropped);
    // The holder must take its reference before the removal below, or kept would be destroyed
    // along with its place in the scene.
    RefPtr<Node> holder(kept);

    scene->removeChild(dropped);
    EXPECT_EQ(destroyed, 2); // the node and its child
    kept->removeFromParent();
    EXPECT_EQ(destroyed, 2);
    // The node is alive only through the holder, and its parent link must already be cleared so
    // that it does not point into a tree it has left.
    EXPECT_EQ(kept->getParent(), nullptr);
    holder.reset();
    EXPECT_EQ(destroyed, 3);
}

TEST_F(EngineTest, UpdatesMayRemoveNodesIncludingThemselves) {
    // Both pointers are used from inside update, so updates has to be set before the first step;
    // sibling may stay null.
    struct SelfRemover : Node {
        int* updates;
        Node* sibling = nullptr;
        void update(float) override {
            ++*updates;
            if (sibling)
                sibling->removeFromParent();
            removeFromParent(); // destroys this node once the update returns
        }
    };
    int updates = 0;
    int destroyed = 0;
    auto* first = new SelfRemover();
    first->updates = &updates;
    auto* second = new SelfRemover();
    second->updates = &updates;
    Probe* victim = Probe::make("victim", nullptr, &destroyed);
    first->sibling = victim;
    scene->addChild(first);
    scene->addChild(victim);
    scene->addChild(second);
    // The first node removes the victim while the scheduler is walking its entries and the victim
    // is still scheduled. The second node must nevertheless get its turn in the same step.
    first->scheduleUpdate();
    second->scheduleUpdate();
    victim->scheduleUpdate();

    step(0.1f);
    step(0.1f);
    // Each remover ran once in the first step and neither ran in the second. The destroyed count
    // below covers the victim alone, since the removers carry no counter; the empty scene accounts
    // for them.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EngineTest, KeyedCallbacksRunAtTheirIntervalAndOnce) {
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0, once = 0;
    n->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    n->scheduleOnce([&](float) { ++once; }, 1.0f, "once");
    // At 0.25 s a step, the repeating call-back is due on steps 2, 4, 6 and 8 and the single one
    // on step 4. The step is exact in binary, so rounding cannot shift a call to a later step.
    for (int i = 0; i < 8; ++i)
        step(0.25f); // two seconds
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(once, 1);
    n->unschedule("tick");
    // A full second is two intervals, so a call-back that was still scheduled would show up in the
    // count.
    step(1);
    EXPECT_EQ(ticks, 4);
}
