/*
 * Runs timed and instant changes on nodes. Each step receives the time available and returns what
 * it did not use, which Sequence and Repeat hand to the next action or round. startWithTarget has
 * to come before step, because it sets the target, rewinds the progress and records the state that
 * update interpolates from. ActionManager drives the nodes and holds a reference to each one while
 * it is registered.
 */
#include "engine/Action.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

double IntervalAction::step(double dt) {
    if (done_)
        return dt;
    elapsed_ += dt;
    // A zero duration goes straight to t = 1, which also avoids dividing by zero. The cap makes
    // the last update land exactly on the end value.
    double t = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    update(static_cast<float>(t));
    if (elapsed_ < duration_)
        return 0;
    done_ = true;
    // With duration 0.5 and 0.4 elapsed, a step of 0.25 reaches 0.65 and hands back 0.15.
    return elapsed_ - duration_;
}

double InstantAction::step(double dt) {
    if (!done_) {
        // Marked done before run, so code called from run already finds the action finished.
        done_ = true;
        run();
    }
    return dt;
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

// Computed from the recorded start rather than the current position, so rounding errors do not
// build up over the frames.
void MoveBy::update(float t) {
    target_->setPosition(start_ + delta_ * t);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is known only now, since it depends on where the target stands when the action
    // starts.
    delta_ = to_ - start_;
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // A relative scale multiplies the starting one: factor 2 on a node at 1.5 ends at 3.
    toX_ = relative_ ? startX_ * endX_ : endX_;
    toY_ = relative_ ? startY_ * endY_ : endY_;
}

void ScaleTo::update(float t) {
    target_->setScale(startX_ + (toX_ - startX_) * t, startY_ + (toY_ - startY_) * t);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    // An absolute turn covers the plain difference, without looking for the shorter way round:
    // from 350 to 10 it turns by -340 degrees.
    delta_ = relative_ ? amount_ : amount_ - start_;
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    target_->setOpacity(static_cast<uint8_t>(std::lround(from_ + (to_ - from_) * t)));
}

void CallFunc::run() {
    if (fn_)
        fn_();
}

void RemoveSelf::run() {
    target_->removeFromParent(true);
}

void Show::run() {
    target_->setVisible(visible_);
}

Sequence::Sequence(const std::vector<Action*>& actions) {
    for (Action* a : actions)
        if (a)
            actions_.emplace_back(a);
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Several actions can finish in one call. Each is started only when its turn comes, so it records
// the state its predecessor left behind.
double Sequence::step(double dt) {
    double left = dt;
    while (current_ < actions_.size()) {
        Action* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        left = a->step(left);
        if (done_)
            return 0; // a call-back stopped this sequence
        if (!a->isDone())
            return 0;
        ++current_;
        currentStarted_ = false;
    }
    done_ = true;
    return left;
}

double Sequence::getDuration() const {
    double d = 0;
    for (auto& a : actions_)
        d += a->getDuration();
    return d;
}

void Sequence::stop() {
    // An action that has not been started yet has no target, so only a started one is stopped.
    if (current_ < actions_.size() && currentStarted_)
        actions_[current_]->stop();
    Action::stop();
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    inner_->startWithTarget(target);
}

// Rounds share the step's time: with an inner duration of 0.2, a step of 0.5 finishes two rounds
// and goes 0.1 into the third, if that many are allowed.
double Repeat::step(double dt) {
    double left = dt;
    while (!done_) {
        left = inner_->step(left);
        if (done_ || !inner_->isDone())
            return 0;
        ++count_;
        if (times_ >= 0 && count_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->startWithTarget(target_);
        // An inner action that takes no time runs once a step, never in an endless loop.
        if (inner_->getDuration() <= 0)
            return 0;
    }
    return 0;
}

// An endless repeat also makes the duration of a sequence containing it infinite.
double Repeat::getDuration() const {
    if (times_ < 0)
        return std::numeric_limits<double>::infinity();
    return inner_->getDuration() * times_;
}

void Repeat::stop() {
    inner_->stop();
    Action::stop();
}

void ActionManager::addTarget(Node* node) {
    // The flag keeps a node listed once, so its single retain is matched by a single release.
    if (node->inActionManager_)
        return;
    node->inActionManager_ = true;
    node->retain();
    targets_.push_back(node);
}

void ActionManager::update(float dt) {
    // Nodes that get their first action during this walk join targets_ and step next frame.
    std::vector<Node*> snapshot = targets_;
    for (Node* node : snapshot)
        node->stepActions(dt);
    std::vector<Node*> idle;
    std::erase_if(targets_, [&](Node* node) {
        if (!node->actions_.empty())
            return false;
        idle.push_back(node);
        return true;
    });
    // Released only after the list has been compacted, because a release may destroy the node and
    // run other code.
    for (Node* node : idle) {
        node->inActionManager_ = false;
        node->release();
    }
}

void ActionManager::clear() {
    std::vector<Node*> all;
    // The list is emptied first, so nothing that runs during the releases finds the old entries in
    // it.
    all.swap(targets_);
    for (Node* node : all) {
        node->actions_.clear();
        node->inActionManager_ = false;
        node->release();
    }
}

} // namespace eng
