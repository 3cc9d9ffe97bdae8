// Friends, gifts and the world chat.
#include "Harness.h"

#include <set>

namespace servicetest {
namespace {

// The tests read the lists (friends, search, requests, gifts, messages) with GET and make changes
// with POST. Mind requestsPath and requestPath, which differ by one letter: the first lists the
// requests addressed to a player, the second makes one.
const std::string friendsPath = "/games/brevanta/friends/friends.php";
const std::string searchPath = "/games/brevanta/friends/search.php";
const std::string requestsPath = "/games/brevanta/friends/requests.php";
const std::string requestPath = "/games/brevanta/friends/request.php";
const std::string acceptPath = "/games/brevanta/friends/accept.php";
const std::string declinePath = "/games/brevanta/friends/decline.php";
const std::string giftsPath = "/games/brevanta/gifts/gifts.php";
const std::string sendGiftPath = "/games/brevanta/gifts/send.php";
const std::string consumePath = "/games/brevanta/gifts/consume.php";
const std::string declineGiftPath = "/games/brevanta/gifts/decline.php";
const std::string messagesPath = "/games/brevanta/chat/messages.php";
const std::string sendPath = "/games/brevanta/chat/send.php";

// Adds the friend request to the shared fixture. It returns only the status, so that a test can
// expect a refusal as easily as a success, and it takes a bare id so that a player who does not
// exist can be named.
class SocialTest : public ServiceTest {
protected:
    // `from` asks the player `friendId` to be friends; the reply's status.
    int askFriend(const Player& from, const std::string& friendId) {
        return post(requestPath,
                    {{"requester_id", from.id}, {"friend_id", friendId}, {"token", from.token}})
            .status;
    }
};

// The ids in one array of a reply, in reply order.
std::vector<std::string> column(const std::string& body, const std::string& group,
                                const std::string& key) {
    // An empty array gives an empty vector. Comparing whole vectors checks number, content and
    // order of the entries at once.
    Json j(body);
    std::vector<std::string> out;
    for (size_t i = 0; i < j.count(group); ++i) {
        out.push_back(j.get(group, key, i));
    }
    return out;
}

// The search needs no token, ignores case and matches anywhere in the name: "bob" finds Bob and
// Bobby but not Alice, and "BBY" finds Bobby by the end of the name.
TEST_F(SocialTest, SearchFindsPlayersByPartOfTheirName) {
    Player bob = registerPlayer("Bob");
    Player bobby = registerPlayer("Bobby");
    registerPlayer("Alice");
    postScore(bobby, 420, 2);

    Response r = get(searchPath, {{"username", "bob"}});
    ASSERT_EQ(r.status, 200);
    Json j(r.body);
    ASSERT_EQ(j.count("friends"), 2u) << r.body;
    // The exact name first, then by name; each with its name, id and score.
    EXPECT_EQ(j.get("friends", "friend_username", 0), "Bob");
    EXPECT_EQ(j.get("friends", "friend_id", 0), bob.id);
    // Bob has posted no score, and is listed with 0 rather than left out.
    EXPECT_EQ(j.get("friends", "score", 0), "0");
    EXPECT_EQ(j.get("friends", "friend_username", 1), "Bobby");
    EXPECT_EQ(j.get("friends", "score", 1), "420");
    EXPECT_EQ(column(get(searchPath, {{"username", "BBY"}}).body, "friends", "friend_id"),
              std::vector<std::string>{bobby.id});
    EXPECT_EQ(Json(get(searchPath, {{"username", "zed"}}).body).count("friends"), 0u);
    // An empty name is refused just like a missing one, so it cannot be used to list all players.
    // A name that matches nobody gives an empty list instead.
    EXPECT_EQ(get(searchPath, {{"username", ""}}).status, 400);
    EXPECT_EQ(get(searchPath, {}).status, 400);
}

// Follows two requests to Bob, one accepted and one declined, and looks at the lists of all three
// players after the answers. The request ids come from Bob's own list, so that list has to be read
// before anything is answered.
TEST_F(SocialTest, FriendRequestsAreListedAcceptedAndDeclined) {
    Player ann = registerPlayer("Ann");
    Player bob = registerPlayer("Bob");
    Player cid = registerPlayer("Cid");
    postScore(bob, 77, 1);

    ASSERT_EQ(askFriend(ann, bob.id), 200);
    // Asking again keeps one open request.
    ASSERT_EQ(askFriend(ann, bob.id), 200);
    // Ann's list shows Bob under "requests" (asked, not yet a friend).
    Response annList = get(friendsPath, {{"user_id", ann.id}, {"token", ann.token}});
    ASSERT_EQ(annList.status, 200);
    EXPECT_EQ(Json(annList.body).count("friends"), 0u);
    // The whole column is compared, so a second entry for Bob from the repeated request would fail
    // here. The count of two requesters below checks the same from Bob's side.
    EXPECT_EQ(column(annList.body, "requests", "friend_id"), std::vector<std::string>{bob.id});
    EXPECT_EQ(Json(annList.body).get("requests", "friend_username", 0), "Bob");
    EXPECT_EQ(Json(annList.body).get("requests", "score", 0), "77");

    ASSERT_EQ(askFriend(cid, bob.id), 200);
    Response bobRequests = get(requestsPath, {{"user_id", bob.id}, {"token", bob.token}});
    ASSERT_EQ(bobRequests.status, 200);
    Json requests(bobRequests.body);
    ASSERT_EQ(requests.count("requesters"), 2u) << bobRequests.body;
    // Requests come in the order they were made: Ann asked before Cid. The ids picked by index
    // below rely on this.
    EXPECT_EQ(requests.get("requesters", "requester_id", 0), ann.id);
    EXPECT_EQ(requests.get("requesters", "requester_username", 0), "Ann");
    EXPECT_EQ(requests.get("requesters", "score", 0), "0");
    EXPECT_EQ(requests.get("requesters", "requester_id", 1), cid.id);
    std::string fromAnn = requests.get("requesters", "request_id", 0);
    std::string fromCid = requests.get("requesters", "request_id", 1);

    // Only Bob answers requests addressed to Bob.
    EXPECT_EQ(post(acceptPath, {{"request_id", fromAnn}, {"token", cid.token}}).status, 403);
    EXPECT_EQ(post(acceptPath, {{"request_id", fromAnn}}).status, 401);
    EXPECT_EQ(post(acceptPath, {{"request_id", fromAnn}, {"token", bob.token}}).status, 200);
    EXPECT_EQ(post(declinePath, {{"request_id", fromCid}, {"token", bob.token}}).status, 200);
    // Declining removed the request, so a later accept finds nothing and cannot bring it back.
    EXPECT_EQ(post(acceptPath, {{"request_id", fromCid}, {"token", bob.token}}).status, 404);

    EXPECT_EQ(column(get(friendsPath, {{"user_id", ann.id}, {"token", ann.token}}).body, "friends",
                     "friend_id"),
              std::vector<std::string>{bob.id});
    Response bobList = get(friendsPath, {{"user_id", bob.id}, {"token", bob.token}});
    EXPECT_EQ(column(bobList.body, "friends", "friend_id"), std::vector<std::string>{ann.id});
    EXPECT_EQ(Json(bobList.body).count("requests"), 0u);
    Response cidList = get(friendsPath, {{"user_id", cid.id}, {"token", cid.token}});
    // The sum is zero only if both lists are empty: the declined request has left Cid neither a
    // friend nor a request still open.
    EXPECT_EQ(Json(cidList.body).count("friends") + Json(cidList.body).count("requests"), 0u);
    EXPECT_EQ(Json(get(requestsPath, {{"user_id", bob.id}, {"token", bob.token}}).body)
                  .count("requesters"),
              0u);

    // Friends already; oneself; a player who does not exist.
    EXPECT_EQ(askFriend(ann, bob.id), 409);
    EXPECT_EQ(askFriend(ann, ann.id), 400);
    EXPECT_EQ(askFriend(ann, "999999"), 404);
}

// The second request meets an open one in the other direction and acts as its acceptance. No call
// to accept is made, and no request stays open on Ann's side.
TEST_F(SocialTest, TwoPlayersAskingEachOtherBecomeFriends) {
    Player ann = registerPlayer("Ann");
    Player bob = registerPlayer("Bob");
    ASSERT_EQ(askFriend(ann, bob.id), 200);
    ASSERT_EQ(askFriend(bob, ann.id), 200);
    Response annList = get(friendsPath, {{"user_id", ann.id}, {"token", ann.token}});
    EXPECT_EQ(column(annList.body, "friends", "friend_id"), std::vector<std::string>{bob.id});
    EXPECT_EQ(Json(annList.body).count("requests"), 0u);
    EXPECT_EQ(Json(get(requestsPath, {{"user_id", ann.id}, {"token", ann.token}}).body)
                  .count("requesters"),
              0u);
}

TEST_F(SocialTest, GiftsGoBetweenFriendsAndAreTakenOnce) {
    Player ann = registerPlayer("Ann");
    Player bob = registerPlayer("Bob");
    Player cid = registerPlayer("Cid");
    befriend(ann, bob);

    // Type 1 is a gift and type 0 asks for one. The arguments run type, resource, quantity, so
    // send(ann, bob, 1, 5, 3) gives Bob three units of resource 5.
    auto send = [&](const Player& from, const Player& to, int type, int resource, int quantity) {
        return post(sendGiftPath, {{"gift_from", from.id},
                                   {"gift_to", to.id},
                                   {"gift_type", std::to_string(type)},
                                   {"quantity", std::to_string(quantity)},
                                   {"resource_type", std::to_string(resource)},
                                   {"token", from.token}})
            .status;
    };
    auto gifts = [&](const Player& p) {
        return get(giftsPath, {{"user_id", p.id}, {"token", p.token}}).body;
    };

    ASSERT_EQ(send(ann, bob, 1, 5, 3), 200);
    EXPECT_EQ(send(ann, cid, 1, 5, 3), 403); // not friends
    EXPECT_EQ(send(ann, ann, 1, 5, 3), 400);
    EXPECT_EQ(send(ann, bob, 1, 5, 0), 400); // nothing to give
    EXPECT_EQ(send(ann, bob, 2, 5, 1), 400); // no such gift type

    Json list(gifts(bob));
    // A count of one also shows that the refused sends to Bob, with quantity 0 and type 2, stored
    // nothing for him.
    ASSERT_EQ(list.count("gifts"), 1u);
    EXPECT_EQ(list.get("gifts", "gift_type", 0), "1");
    EXPECT_EQ(list.get("gifts", "gift_from", 0), ann.id);
    EXPECT_EQ(list.get("gifts", "gift_to", 0), bob.id);
    EXPECT_EQ(list.get("gifts", "resource_type", 0), "5");
    EXPECT_EQ(list.get("gifts", "quantity", 0), "3");
    EXPECT_EQ(list.get("gifts", "username", 0), "Ann");
    std::string giftId = list.get("gifts", "gift_id", 0);
    ASSERT_FALSE(giftId.empty());
    // A gift is listed for its receiver only, not for the player who sent it.
    EXPECT_EQ(Json(gifts(ann)).count("gifts"), 0u);

    // Only Bob takes it, and only once.
    EXPECT_EQ(post(consumePath, {{"gift_id", giftId}, {"token", ann.token}}).status, 403);
    EXPECT_EQ(post(consumePath, {{"gift_id", giftId}}).status, 401);
    EXPECT_EQ(post(consumePath, {{"gift_id", giftId}, {"token", bob.token}}).status, 200);
    EXPECT_EQ(post(consumePath, {{"gift_id", giftId}, {"token", bob.token}}).status, 404);
    EXPECT_EQ(Json(gifts(bob)).count("gifts"), 0u);

    // Ann asks Bob for two units of resource 13; a request is answered with a gift, not taken.
    ASSERT_EQ(send(ann, bob, 0, 13, 2), 200);
    Json asked(gifts(bob));
    ASSERT_EQ(asked.count("gifts"), 1u);
    EXPECT_EQ(asked.get("gifts", "gift_type", 0), "0");
    EXPECT_EQ(asked.get("gifts", "gift_from", 0), ann.id);
    // Bob's token is valid and the entry is addressed to him, so the 400 is due to its type alone.
    EXPECT_EQ(
        post(consumePath, {{"gift_id", asked.get("gifts", "gift_id", 0)}, {"token", bob.token}})
            .status,
        400);
    // Bob gives: the request is answered and leaves Bob's list; Ann has the gift.
    ASSERT_EQ(send(bob, ann, 1, 13, 2), 200);
    EXPECT_EQ(Json(gifts(bob)).count("gifts"), 0u);
    Json received(gifts(ann));
    ASSERT_EQ(received.count("gifts"), 1u);
    EXPECT_EQ(received.get("gifts", "gift_from", 0), bob.id);
    EXPECT_EQ(received.get("gifts", "username", 0), "Bob");

    // Declining removes a gift; only its addressee may decline it.
    std::string fromBob = received.get("gifts", "gift_id", 0);
    // Bob sent this gift, but as its sender he may not withdraw it by declining.
    EXPECT_EQ(post(declineGiftPath, {{"gift_id", fromBob}, {"token", bob.token}}).status, 403);
    EXPECT_EQ(post(declineGiftPath, {{"gift_id", fromBob}, {"token", ann.token}}).status, 200);
    EXPECT_EQ(Json(gifts(ann)).count("gifts"), 0u);
    EXPECT_EQ(post(declineGiftPath, {{"gift_id", fromBob}, {"token", ann.token}}).status, 404);
}

// Covers the order of the list, its limit of 50 and the allowed length of a message. Reading needs
// no player or token, while sending needs both.
TEST_F(SocialTest, ChatListsTheNewestMessagesFirst) {
    Player ann = registerPlayer("Ann");
    Player bob = registerPlayer("Bob");
    auto say = [&](const Player& p, const std::string& msg) {
        return post(sendPath, {{"sender_id", p.id}, {"msg", msg}, {"token", p.token}}).status;
    };
    ASSERT_EQ(say(ann, "hello all"), 200);
    ASSERT_EQ(say(bob, "hi Ann"), 200);
    Response r = get(messagesPath, {});
    ASSERT_EQ(r.status, 200);
    Json j(r.body);
    ASSERT_EQ(j.count("messages"), 2u);
    EXPECT_EQ(j.get("messages", "msg", 0), "hi Ann");
    EXPECT_EQ(j.get("messages", "sender_username", 0), "Bob");
    EXPECT_EQ(j.get("messages", "sender_id", 0), bob.id);
    EXPECT_EQ(j.get("messages", "msg", 1), "hello all");
    EXPECT_EQ(j.get("messages", "sender_id", 1), ann.id);
    EXPECT_NE(j.get("messages", "msg_id", 0), j.get("messages", "msg_id", 1));

    // The list holds the 50 newest.
    for (int i = 0; i < 55; ++i) {
        ASSERT_EQ(say(ann, "message " + std::to_string(i)), 200);
    }
    Json many(get(messagesPath, {}).body);
    // With the two greetings, 57 messages have been sent and the oldest seven drop out: both
    // greetings and "message 0" to "message 4". Index 0 holds number 54, so index 49 holds 54 - 49
    // = 5.
    ASSERT_EQ(many.count("messages"), 50u);
    EXPECT_EQ(many.get("messages", "msg", 0), "message 54");
    EXPECT_EQ(many.get("messages", "msg", 49), "message 5");
    std::set<std::string> ids;
    for (size_t i = 0; i < 50; ++i) {
        ids.insert(many.get("messages", "msg_id", i));
    }
    // A set drops duplicates, so 50 entries mean that no two listed messages share an id.
    EXPECT_EQ(ids.size(), 50u);

    EXPECT_EQ(say(ann, ""), 400);
    // Tests both sides of the length limit: 500 characters are accepted and 501 refused. An empty
    // message is refused as well.
    EXPECT_EQ(say(ann, std::string(500, 'x')), 200);
    EXPECT_EQ(say(ann, std::string(501, 'x')), 400);
}

} // namespace
} // namespace servicetest
