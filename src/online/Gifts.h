// Gifts: resources exchanged between friends through the web service — the list of gifts and
// gift requests addressed to the player, sending a gift, asking for one, taking and declining.
// Every call builds one request; a failed request gives an empty list or false.
#pragma once

#include "persistence/Player.h"

#include <functional>
#include <string>
#include <vector>

struct Gift {
    int gift_type = 0;     // 1: a gift offered to the own player; 0: a friend asks for resources
    std::string gift_from; // userid of the sender (of the gift, or of the request)
    std::string gift_to;   // userid of the receiver
    int resource_type = 0; // resource id of the catalogue's "resources" group
    int quantity = 0;      // units of the resource
    std::string gift_id;   // the service's id of the gift record
    std::string username;  // user name of the other player
};

class Gifts {
public:
    using Done = std::function<void(bool ok)>; // whether the service said 200

    // The gifts and gift requests addressed to the player.
    static void getGifts(Player player, std::function<void(std::vector<Gift>)> callback);
    // The player gives `quantity` units of `resourceType` to the friend with userid `to`.
    static void send(Player player, std::string to, int resourceType, int quantity, Done done);
    // The player asks the friend with userid `to` for `quantity` units of `resourceType`.
    static void request(Player player, std::string to, int resourceType, int quantity, Done done);
    // The settings' player takes a gift addressed to them, or declines a gift or a request.
    static void accept(std::string giftId, Done done);
    static void decline(std::string giftId, Done done);
};
