// Actions: sequences end where and when they should whatever the frame time; tags; repeats;
// an action that removes its own node.
#include "engine/Action.h"

#include "EngineFixture.h"

using namespace eng;

// The sequence lasts 1.0 s of movement plus 0.5 s of delay, so the call-back is due at 1.5 s:
// frame 6 at 0.25 s, frame 5 at 0.3 s, frame 90 at 1/60 s. A single 2 s step has to pass through
// all three parts in frame 1.
TEST_F(EngineTest, MoveDelayCallbackSequenceEndsWhereAndWhenItShould) {
    struct Case {
        float dt;
        int callbackFrame; // frame in which the call-back runs
    };
    for (Case c : {Case{0.25f, 6}, {0.3f, 5}, {1.0f / 60, 90}, {2.0f, 1}}) {
        SCOPED_TRACE(c.dt);
        Node* n = Node::create();
        scene->addChild(n);
        n->setPosition(10, 20);
        int calledAt = 0;
        int frame = 0;
        Vec2 whenCalled;
        n->runAction(Sequence::create(MoveTo::create(1.0, {110, -80}), DelayTime::create(0.5),
                                      CallFunc::create([&] {
                                          calledAt = frame;
                                          whenCalled = n->getPosition();
                                      })));
        // The call-back captures frame by reference, so it records the step that ran it. The limit
        // of 200 ends the loop if the call-back never comes, since the slowest case needs only 90
        // frames.
        for (frame = 1; frame <= 200 && calledAt == 0; ++frame) {
            step(c.dt);
            // The margin keeps rounding from treating the arrival frame as an earlier one. At 0.25
            // s only frames 1 to 3 are checked, because frame 4 lands on 1.0 s.
            if (frame * c.dt < 1.0f - 1e-4f) {
                EXPECT_NE(n->getPosition(), (Vec2{110, -80})) << "frame " << frame;
            }
        }
        EXPECT_EQ(calledAt, c.callbackFrame);
        EXPECT_EQ(whenCalled, (Vec2{110, -80}));
        // The loop stops right after the step that ran the call-back, so the finished sequence
        // must be dropped within that same step.
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

TEST_F(EngineTest, TaggedActionsAreQueryableWhileRunning) {
    Node* n = Node::create();
    scene->addChild(n);
    Action* a = n->runAction(MoveBy::create(2.0, {0, 1000}));
    a->setTag(567);
    step(1.0f);
    EXPECT_EQ(n->getActionByTag(567), a);
    EXPECT_FLOAT_EQ(n->getPosition().y, 500);
    step(1.0f);
    EXPECT_EQ(n->getActionByTag(567), nullptr);
    EXPECT_FLOAT_EQ(n->getPosition().y, 1000);
}

TEST_F(EngineTest, ChangesEndExactlyOnTheirTargets) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Repeat::create(MoveBy::create(0.2, {10, -10}), 3));
    n->runAction(Sequence::create(ScaleTo::create(0.5, 2.0f), ScaleTo::create(0.5, 1.0f)));
    n->runAction(RotateBy::create(0.3, 90));
    n->runAction(FadeTo::create(0.4, 70));
    // Thirteen steps make 1.3 s, longer than the slowest action, the 1.0 s pair of scalings. The
    // three relative moves take 0.6 s and add up to (30, -30).
    for (int i = 0; i < 13; ++i)
        step(0.1f);
    EXPECT_NEAR(n->getPosition().x, 30, 1e-4);
    EXPECT_NEAR(n->getPosition().y, -30, 1e-4);
    EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(n->getRotation(), 90);
    EXPECT_EQ(n->getOpacity(), 70);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, RemoveSelfInASequenceDestroysTheNodeSafely) {
    int destroyed = 0;
    bool after = false;
    Probe* p = Probe::make("p", nullptr, &destroyed);
    scene->addChild(p);
    p->runAction(Sequence::create(DelayTime::create(0.1), RemoveSelf::create(),
                                  CallFunc::create([&] { after = true; })));
    step(0.05f);
    EXPECT_EQ(destroyed, 0);
    // The two half steps complete the 0.1 s delay, and the removal runs in this same step. The
    // node is destroyed by it, so p must not be used afterwards.
    step(0.05f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(after); // removal with cleanup stops the rest of the sequence
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EngineTest, StoppingActionsFromACallbackIsSafe) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    // The call-back stops the very action that is running it. It was added before the move, so it
    // also stops the move before that has changed the position.
    n->runAction(Repeat::create(CallFunc::create([&] {
                                    ++calls;
                                    n->stopAllActions();
                                }),
                                -1));
    n->runAction(MoveBy::create(1.0, {100, 0}));
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(n->getPosition().x, 0); // the move was stopped before its first step
}
