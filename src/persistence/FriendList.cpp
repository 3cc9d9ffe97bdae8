/*
 * Sends friend requests through one process-wide function and ties each reply to its list by a
 * shared state object and an update number, so late replies are dropped.
 */
#include "persistence/FriendList.h"

#include "persistence/Log.h"

#include <utility>

namespace {

FriendList::Request& installedRequest() {
    static FriendList::Request request;
    return request;
}

} // namespace

void FriendList::setRequest(Request request) {
    installedRequest() = std::move(request);
}

// A copy taken while an update is pending starts empty and stays so until its own update, as the
// reply reaches only the source's state.
FriendList::FriendList(const FriendList& other)
    : state(std::make_shared<State>(State{other.state->entries, 0})) {}

FriendList& FriendList::operator=(const FriendList& other) {
    if (this != &other) {
        // Replacing the state frees the old one, so a reply still pending for this list fails to
        // lock it and cannot overwrite the assigned entries.
        state = std::make_shared<State>(State{other.state->entries, 0});
    }
    return *this;
}

void FriendList::update(const Player& player) {
    state->entries.clear();
    // Raised before the request check, so update 2 makes update 1's pending reply stale even if it
    // sends nothing.
    unsigned mine = ++state->update;
    const Request& request = installedRequest();
    if (!request) {
        Log::write("friend list: no friends request installed");
        return;
    }
    std::weak_ptr<State> target = state;
    request(player, [target, mine](std::vector<Friend> list) {
        std::shared_ptr<State> live = target.lock();
        if (!live || live->update != mine) {
            return; // the list is gone, or a newer update owns it now
        }
        live->entries = std::move(list);
    });
}

bool FriendList::holds(const std::string& userid, bool confirmed) const {
    if (userid.empty()) {
        return false; // an unregistered player, or an entry of a damaged reply
    }
    for (const Friend& entry : state->entries) {
        if (entry.player.userid == userid && entry.confirmed == confirmed) {
            return true;
        }
    }
    return false;
}
