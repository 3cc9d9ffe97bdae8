// Gift requests and their replies. Every request acts for a player and carries that player's
// session token.
#include "online/Gifts.h"

#include "online/Network.h"
#include "online/Requests.h"
#include "persistence/Json.h"
#include "persistence/Settings.h"
#include "persistence/TextNumbers.h"

#include <utility>

namespace {

// send.php with gift_type 1 (a gift) or 0 (a request).
void post(const char* type, const char* sentLine, const Player& player, std::string to,
          int resourceType, int quantity, Gifts::Done done) {
    // `type` is already the text to send, while the two numbers are turned into decimal text here.
    // gift_from is the player who makes the call for both types, so in a request it names the one
    // who wants the resources, not the one who would give them.
    Network::post(Network::urlFor(Endpoint::GIFTS_SEND),
                  Requests::withToken({{"gift_from", player.userid},
                                       {"gift_to", std::move(to)},
                                       {"gift_type", type},
                                       {"quantity", std::to_string(quantity)},
                                       {"resource_type", std::to_string(resourceType)}},
                                      player),
                  Requests::reportOutcome(sentLine, "somethins went wrong", std::move(done)));
}

// Type, resource and quantity become numbers because the game works with them; the ids stay text,
// so gift_id can go back to the service unchanged in accept or decline. One list mixes gifts and
// requests, told apart by gift_type.
std::vector<Gift> readGifts(const Json& json) {
    std::vector<Gift> gifts;
    int count = json.getCount("gifts");
    for (int i = 0; i < count; ++i) {
        Gift gift;
        gift.gift_type = textToInt(json.get("gifts", "gift_type", i));
        gift.gift_id = json.get("gifts", "gift_id", i);
        gift.gift_from = json.get("gifts", "gift_from", i);
        gift.gift_to = json.get("gifts", "gift_to", i);
        gift.resource_type = textToInt(json.get("gifts", "resource_type", i));
        gift.quantity = textToInt(json.get("gifts", "quantity", i));
        gift.username = json.get("gifts", "username", i);
        gifts.push_back(std::move(gift));
    }
    return gifts;
}

// consume.php or decline.php for the settings' player.
void answer(const char* path, const char* okLine, const char* failLine, std::string giftId,
            Gifts::Done done) {
    // Only the record's id is sent, with the token fields of the settings' player; type, resource
    // and quantity are not repeated.
    Network::post(
        Network::urlFor(path),
        Requests::withToken({{"gift_id", std::move(giftId)}}, Settings::getInstance().player),
        Requests::reportOutcome(okLine, failLine, std::move(done)));
}

} // namespace

// Lists for the player passed in, whereas accept and decline act for the settings' player, so the
// two should be the same player when an entry of this list is answered.
void Gifts::getGifts(Player player, std::function<void(std::vector<Gift>)> callback) {
    Network::get(Network::urlFor(Endpoint::GIFTS_LIST),
                 Requests::withToken({{"user_id", player.userid}}, player),
                 Requests::listReply("no msgs ", readGifts, std::move(callback)));
}

// `to` receives the resources here; type "1" is the only thing in the fields that sets this apart
// from request().
void Gifts::send(Player player, std::string to, int resourceType, int quantity, Done done) {
    post("1", "gift sent", player, std::move(to), resourceType, quantity, std::move(done));
}

// `to` is the friend being asked, so the resources would flow the opposite way from send()
// although from and to are filled in alike.
void Gifts::request(Player player, std::string to, int resourceType, int quantity, Done done) {
    post("0", "gift requested", player, std::move(to), resourceType, quantity, std::move(done));
}

// The call carries no quantity or resource, so a caller that needs them must keep the Gift record
// until `done` reports the outcome.
void Gifts::accept(std::string giftId, Done done) {
    answer(Endpoint::GIFTS_CONSUME, "accepted gift", "no friends ", std::move(giftId),
           std::move(done));
}

// Works for both gift types, since the id alone names the record.
void Gifts::decline(std::string giftId, Done done) {
    answer(Endpoint::GIFTS_DECLINE, "gift declined ", "some error occured  ", std::move(giftId),
           std::move(done));
}
