// Actions change a node over time: moves, scales, rotations, fades, delays, call-backs, and the
// sequence and repeat that combine them. A node owns the actions it runs (Node::runAction);
// an action knows its target but never owns it.
//
// Time is carried exactly across steps: when an action inside a sequence ends part-way through
// a frame, the rest of that frame's time goes to the next action, so a sequence ends when the
// sum of its durations has passed, whatever the frame time.
#pragma once

#include "engine/Types.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Node;

class Action {
public:
    virtual ~Action() = default;

    virtual void startWithTarget(Node* target);
    // Advances by dt seconds. Returns the part of dt left over once the action completes within
    // this step (0 while it is still running).
    virtual double step(double dt) = 0;
    virtual double getDuration() const { return 0; }
    // Ends the action where it stands.
    virtual void stop() { done_ = true; }
    bool isDone() const { return done_; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;
};

// An action that lasts a time and maps its progress t in [0, 1] onto the target.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration > 0 ? duration : 0) {}
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }

protected:
    virtual void update(float t) = 0;

    double duration_;
    double elapsed_ = 0;
};

// An action that happens at once on its first step.
class InstantAction : public Action {
public:
    double step(double dt) override;

protected:
    virtual void run() = 0;
};

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(double duration, Vec2 delta) { return new MoveBy(duration, delta); }
    void startWithTarget(Node* target) override;

protected:
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    void update(float t) override;
    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(double duration, Vec2 to) { return new MoveTo(duration, to); }
    void startWithTarget(Node* target) override;

private:
    MoveTo(double duration, Vec2 to) : MoveBy(duration, {}), to_(to) {}
    Vec2 to_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(double duration, float scale) {
        return new ScaleTo(duration, scale, scale, false);
    }
    static ScaleTo* create(double duration, float sx, float sy) {
        return new ScaleTo(duration, sx, sy, false);
    }
    void startWithTarget(Node* target) override;

protected:
    ScaleTo(double duration, float sx, float sy, bool relative)
        : IntervalAction(duration), endX_(sx), endY_(sy), relative_(relative) {}
    void update(float t) override;
    float endX_, endY_;
    bool relative_;
    float startX_ = 1, startY_ = 1, toX_ = 1, toY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float factor) { return new ScaleBy(duration, factor); }

private:
    ScaleBy(double duration, float f) : ScaleTo(duration, f, f, true) {}
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(double duration, float degrees) {
        return new RotateBy(duration, degrees, true);
    }
    void startWithTarget(Node* target) override;

protected:
    RotateBy(double duration, float degrees, bool relative)
        : IntervalAction(duration), amount_(degrees), relative_(relative) {}
    void update(float t) override;
    float amount_;
    bool relative_;
    float start_ = 0, delta_ = 0;
};

class RotateTo : public RotateBy {
public:
    static RotateTo* create(double duration, float degrees) {
        return new RotateTo(duration, degrees);
    }

private:
    RotateTo(double duration, float degrees) : RotateBy(duration, degrees, false) {}
};

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(double duration, uint8_t opacity) {
        return new FadeTo(duration, opacity);
    }
    void startWithTarget(Node* target) override;

protected:
    FadeTo(double duration, uint8_t opacity) : IntervalAction(duration), to_(opacity) {}
    void update(float t) override;
    uint8_t to_;
    uint8_t from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration) { return new FadeIn(duration); }

private:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration) { return new FadeOut(duration); }

private:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(double duration) { return new DelayTime(duration); }

private:
    explicit DelayTime(double duration) : IntervalAction(duration) {}
    void update(float) override {}
};

class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> fn) { return new CallFunc(std::move(fn)); }

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void run() override;
    std::function<void()> fn_;
};

// Removes the target from its parent (and so destroys it unless it is retained elsewhere).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create() { return new RemoveSelf(); }

private:
    void run() override;
};

class Show : public InstantAction {
public:
    static Show* create(bool visible = true) { return new Show(visible); }

private:
    explicit Show(bool visible) : visible_(visible) {}
    void run() override;
    bool visible_;
};

class Sequence : public Action {
public:
    // Takes ownership of the actions.
    static Sequence* create(std::vector<Action*> actions) { return new Sequence(actions); }
    template <typename... A>
    static Sequence* create(A*... actions) {
        return new Sequence(std::vector<Action*>{actions...});
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    double getDuration() const override;
    void stop() override;

private:
    explicit Sequence(const std::vector<Action*>& actions);
    std::vector<std::unique_ptr<Action>> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs the inner action `times` times (forever when times < 0).
class Repeat : public Action {
public:
    static Repeat* create(Action* inner, int times) { return new Repeat(inner, times); }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    double getDuration() const override;
    void stop() override;

private:
    Repeat(Action* inner, int times) : inner_(inner), times_(times) {}
    std::unique_ptr<Action> inner_;
    int times_;
    int count_ = 0;
};

class RepeatForever {
public:
    static Repeat* create(Action* inner) { return Repeat::create(inner, -1); }
};

// Steps the actions of every node that runs some. Nodes are retained while they have actions,
// so a node removed from its tree without cleanup finishes its actions first.
class ActionManager {
public:
    void addTarget(Node* node);
    void update(float dt);
    void clear();

private:
    std::vector<Node*> targets_; // retained
};

} // namespace eng
