// Per-frame callbacks: node updates, keyed node callbacks and owner-less callbacks (the game's
// event queue). Entries added during a frame first run in the next frame; entries removed
// during a frame are skipped at once and swept when the frame's walk ends. A node is retained
// while its own callback runs, so it may remove itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    // owner may be null for a callback that belongs to no node. A repeated key of the same
    // owner replaces the earlier entry.
    void schedule(Node* owner, std::function<void(float)> callback, float interval, bool once,
                  const std::string& key);
    void unschedule(Node* owner, const std::string& key);
    void unscheduleAll(Node* owner);
    bool isScheduled(Node* owner, const std::string& key) const;

    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* node = nullptr;  // not retained; the node unschedules itself when destroyed
        bool isUpdate = false; // calls node->update(dt)
        std::function<void(float)> callback;
        std::string key;
        float interval = 0; // seconds between calls, 0 = every frame
        float elapsed = 0;  // seconds since the last call
        bool once = false;
        bool alive = true;
    };

    std::vector<std::unique_ptr<Entry>> entries_;
    bool walking_ = false;
};

} // namespace eng
