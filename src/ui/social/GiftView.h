// GiftView: a row of the gifts tab: the other player's user name and "giftmsg" (a gift) or
// "giftrequestmsg" (a friend asks for resources) with "%" the resource's name; "viewButton"
// visits the sender's airport; "btn1" takes the gift ("receive") or gives what was asked
// ("give"), "btn2" declines. The own player's requests offer no "give".
#pragma once

#include "online/Gifts.h"
#include "ui/social/ChatRow.h"

#include <string>

class GiftView : public ChatRow {
public:
    static GiftView* create(ChatView& chat, const Gift& gift);

    const Gift& getGift() const { return gift; }
    // The name of a resource type in the player's language ("name" of the catalogue's
    // "resources" entry).
    static std::string resourceName(int resourceType);

private:
    GiftView(ChatView& chat, const Gift& gift);

    Gift gift;
};
