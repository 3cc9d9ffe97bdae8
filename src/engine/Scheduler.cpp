/*
 * Runs callbacks once a frame from one list that mixes node updates with timed callbacks. Removal
 * by owner or key just clears an entry's alive flag, and update() erases the dead after its walk,
 * so indexes hold while callbacks add or remove entries. Scheduling a timed callback first kills a
 * live one with the same owner and key.
 */
#include "engine/Scheduler.h"

#include "engine/Node.h"

#include <algorithm>

namespace eng {

void Scheduler::scheduleUpdate(Node* node) {
    for (auto& e : entries_)
        if (e->alive && e->isUpdate && e->node == node)
            return;
    auto e = std::make_unique<Entry>();
    e->node = node;
    e->isUpdate = true;
    entries_.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* node) {
    for (auto& e : entries_)
        if (e->isUpdate && e->node == node)
            e->alive = false;
}

void Scheduler::schedule(Node* owner, std::function<void(float)> callback, float interval,
                         bool once, const std::string& key) {
    unschedule(owner, key);
    auto e = std::make_unique<Entry>();
    e->node = owner;
    e->callback = std::move(callback);
    e->key = key;
    e->interval = interval;
    e->once = once;
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(Node* owner, const std::string& key) {
    for (auto& e : entries_)
        if (!e->isUpdate && e->node == owner && e->key == key)
            e->alive = false;
}

void Scheduler::unscheduleAll(Node* owner) {
    for (auto& e : entries_)
        if (e->node == owner)
            e->alive = false;
}

bool Scheduler::isScheduled(Node* owner, const std::string& key) const {
    for (auto& e : entries_)
        if (e->alive && !e->isUpdate && e->node == owner && e->key == key)
            return true;
    return false;
}

void Scheduler::update(float dt) {
    walking_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // The Entry sits on the heap, so this pointer survives a push_back that reallocates
        // entries_ during a callback.
        Entry* e = entries_[i].get();
        if (!e->alive)
            continue;
        if (!e->isUpdate) {
            e->elapsed += dt;
            if (e->elapsed < e->interval)
                continue;
            // Carries the overshoot over: with interval 0.5 and frames of 0.3, elapsed reaches
            // 0.6, the callback runs and 0.1 remains. A long frame still gives one call.
            e->elapsed = e->interval > 0 ? e->elapsed - e->interval : 0;
            if (e->once)
                e->alive = false;
        }
        RefPtr<Node> hold(e->node);
        if (e->isUpdate) {
            e->node->update(dt);
        } else {
            // The callback may unschedule its own entry; keep it alive for the call.
            auto callback = e->callback;
            callback(dt);
        }
    }
    walking_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
}

void Scheduler::clear() {
    // Erasing now would free entries that update() is still walking over, so they are only marked
    // and its sweep removes them.
    if (walking_) {
        for (auto& e : entries_)
            e->alive = false;
        return;
    }
    entries_.clear();
}

} // namespace eng
