/*
 * Runs a social screen with four tabs: choosing one sets `mode`, updateModes sends that tab's
 * request, and the reply rebuilds the row list through one of the show methods. The text field
 * serves chat on the first tab and player search on the other three. Methods such as visitAirport,
 * offerFriendship and receiveGift carry out what a row's buttons ask for. Replies may come after
 * the screen has gone, so callbacks that use its members check a Watch on `life` first, while
 * friend list refreshes go through the settings alone. Visits and gift transfers hold a counted
 * cover over the screen until they end.
 */
#include "ui/social/ChatView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"
#include "model/Airport.h"
#include "online/CloudSave.h"
#include "persistence/Settings.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "sim/GiftCommands.h"
#include "ui/frontend/TextEntry.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/LoadinIconView.h"
#include "ui/social/FriendView.h"
#include "ui/social/GiftView.h"
#include "ui/social/MessageView.h"
#include "ui/social/SelectFriendsView.h"

#include <utility>

namespace {

// Both tables are indexed by tab number minus one. The titles are text keys, used for the tab
// buttons and for the screen's heading.
const char* const TAB_BUTTONS[4] = {"chatBtn", "friendsBtn", "requestBtn", "giftsBtn"};
const char* const TAB_TITLES[4] = {"worldChat", "friends", "friendsRequests", "gifts"};
const char* const TAB_PICTURE = "ui/tab.png";
const char* const SELECTED_TAB_PICTURE = "ui/tab_selected.png";

} // namespace

ChatView* ChatView::create(Airport& airport, int tab, Settings& settings,
                           std::function<void()> save) {
    return new ChatView(airport, tab, settings, std::move(save));
}

ChatView::ChatView(Airport& airport, int tab, Settings& settings, std::function<void()> save)
    : airport(airport), settings(settings), save(std::move(save)) {
    setName("ChatView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    auto button = [this](const char* name) {
        return ViewLayout::child<eng::Button>(layout, LAYOUT, name);
    };
    title = ViewLayout::child<eng::Label>(layout, LAYOUT, "title");
    errorLabel = ViewLayout::child<eng::Label>(layout, LAYOUT, "errorMsgLabel");
    textField = ViewLayout::child<eng::TextField>(layout, LAYOUT, "msgToBSent");
    TextEntry::limit(textField, MAX_MESSAGE);
    sendButton = button("sendBtn");
    sendButton->setCallback([this](eng::Button*) { send(); });
    for (int i = 0; i < 4; ++i) {
        tabButtons[i] = button(TAB_BUTTONS[i]);
        tabButtons[i]->setTitleText(localizedText(TAB_TITLES[i]));
        tabButtons[i]->setCallback([this, i](eng::Button*) { setMode(i + 1); });
    }
    button("closeButton")->setCallback([this](eng::Button*) { close(); });
    // The list must exist before setMode below, which sends the first request through it.
    rows = std::make_unique<RowList>(
        this, ViewLayout::child<eng::ScrollView>(layout, LAYOUT, "scrollView"), errorLabel);
    setMode(tab);
}

eng::Button* ChatView::getTabButton(int tab) const {
    // Tabs are numbered from 1, so tab 4 is entry 3; a number outside 1 to 4 gives null.
    return tab >= 1 && tab <= 4 ? tabButtons[tab - 1] : nullptr;
}

void ChatView::setMode(int tab) {
    // An unknown tab, such as 7, falls back to the world chat, which keeps `mode - 1` inside the
    // title table. Choosing the current tab again reloads it.
    mode = tab >= TAB_WORLD_CHAT && tab <= TAB_GIFTS ? tab : TAB_WORLD_CHAT;
    updateModes();
}

void ChatView::updateModes() {
    for (int i = 0; i < 4; ++i) {
        // The size is taken before the picture changes and put back after, so a tab keeps its
        // layout size whichever picture it shows.
        const eng::Size size = tabButtons[i]->getContentSize();
        tabButtons[i]->loadTextures(i + 1 == mode ? SELECTED_TAB_PICTURE : TAB_PICTURE, "", "");
        tabButtons[i]->setContentSize(size);
    }
    title->setString(localizedText(TAB_TITLES[mode - 1]));
    sendButton->setTitleText(localizedText(mode == TAB_WORLD_CHAT ? "send" : "search"));

    switch (mode) {
    case TAB_WORLD_CHAT:
        Messages::getMessages(rows->load<std::vector<Message>>(
            life, [this](const std::vector<Message>& messages) { showMessages(messages); }));
        break;
    case TAB_FRIENDS:
        Friends::getFriends(settings.player, rows->load<std::vector<Friend>>(
                                                 life, [this](const std::vector<Friend>& friends) {
                                                     showFriends(friends);
                                                 }));
        break;
    case TAB_REQUESTS:
        Friends::getFriendsRequest(settings.player,
                                   rows->load<std::vector<FriendRequest>>(
                                       life, [this](const std::vector<FriendRequest>& requests) {
                                           showRequests(requests);
                                       }));
        break;
    default:
        Gifts::getGifts(settings.player,
                        rows->load<std::vector<Gift>>(
                            life, [this](const std::vector<Gift>& gifts) { showGifts(gifts); }));
        break;
    }
}

void ChatView::send() {
    if (mode != TAB_WORLD_CHAT) {
        search();
        return;
    }
    // Control characters are dropped and the text capped at the service's limit (on a
    // character boundary) before the length rule.
    const std::string text = TextEntry::clean(textField->getString(), MAX_MESSAGE);
    // Taken before the request, because by the time of the reply `this` may no longer be valid to
    // ask.
    const ScreenLife::Watch screen = life.watch();
    // The updateModes call at the end of this method adds one load. With a count of 5 here, the
    // reply reloads if it finds 6; had the player gone to another tab and back, it would find 8
    // and leave the list alone.
    const unsigned sentAt = rows->loadCount();
    const bool sent = Messages::sendFromChat(text, [this, screen, sentAt, text](bool ok) {
        // A failure is told even when the screen has closed; the check for an open screen guards
        // what follows, which uses the text field and the list.
        if (!ok) {
            ErrorInfoView::show(localizedText("network_error"));
        }
        if (!ScreenLife::isOpen(screen)) {
            return;
        }
        if (!ok) {
            // Not lost: back in the field, unless the player has typed anew.
            if (textField->getString().empty()) {
                textField->setString(text);
            }
            return;
        }
        // The list was reloaded when the text went out; once the service has it, again, so
        // the player sees it, unless the player moved on meanwhile.
        if (mode == TAB_WORLD_CHAT && rows->loadCount() == sentAt + 1) {
            updateModes();
        }
    });
    // On a refusal the field keeps its text, so the player can correct it, and the list is not
    // reloaded.
    if (!sent) {
        ErrorInfoView::show(localizedText("invalidentries"));
        return;
    }
    textField->setString("");
    updateModes();
}

void ChatView::search() {
    // The found players replace the tab's rows but `mode` stays, so choosing the same tab again
    // brings its own list back.
    rows->searchPlayers(textField->getString(), SelectFriendsView::MAX_SEARCH, life,
                        [this](const std::vector<Player>& players) { showPlayers(players); });
}

// The show methods share one order: end the load, drop the old rows, add the new ones, and report
// emptiness last, once the list is complete.
void ChatView::showMessages(const std::vector<Message>& messages) {
    rows->end();
    rows->clear();
    for (const Message& message : messages) {
        rows->add(MessageView::create(*this, message));
    }
    rows->reportEmpty("");
}

void ChatView::showFriends(const std::vector<Friend>& friends) {
    rows->end();
    rows->clear();
    for (const Friend& entry : friends) {
        // The reply is newer than the settings' copy of the list.
        Standing standing = standingOf(entry.player);
        if (standing != Standing::SELF) {
            standing = entry.confirmed ? Standing::FRIEND : Standing::ASKED;
        }
        rows->add(FriendView::create(*this, entry.player, standing));
    }
    rows->reportEmpty("NOFRIENDS");
}

void ChatView::showRequests(const std::vector<FriendRequest>& requests) {
    rows->end();
    rows->clear();
    for (const FriendRequest& request : requests) {
        // The request's id goes along with the row because an answer names the request, not the
        // player.
        rows->add(FriendView::create(*this, request.requester, standingOf(request.requester), true,
                                     request.request_id));
    }
    rows->reportEmpty("NoRequests");
}

void ChatView::showGifts(const std::vector<Gift>& gifts) {
    rows->end();
    rows->clear();
    for (const Gift& gift : gifts) {
        rows->add(GiftView::create(*this, gift));
    }
    rows->reportEmpty("NOGIFTS");
}

void ChatView::showPlayers(const std::vector<Player>& players) {
    rows->end();
    rows->clear();
    for (const Player& player : players) {
        rows->add(FriendView::create(*this, player, standingOf(player)));
    }
    rows->reportEmpty("NoResult");
}

Standing ChatView::standingOf(const Player& player) const {
    // Without the test for an empty id, a player without one would pass for the own player
    // whenever the settings hold no id either. The checks run in order, so someone both friend and
    // asked is a friend.
    if (!player.userid.empty() && player.userid == settings.player.userid) {
        return Standing::SELF;
    }
    if (settings.isFriend(player)) {
        return Standing::FRIEND;
    }
    return settings.isFriendRequested(player) ? Standing::ASKED : Standing::STRANGER;
}

void ChatView::visitAirport(const std::string& userid) {
    // A second visit is ignored while the screen is waiting, so one download is not started on top
    // of another.
    if (isWaiting()) {
        return;
    }
    std::function<void()> uncover = coverScreen();
    const ScreenLife::Watch screen = life.watch();
    CloudSave::downloadSave(userid, [screen, uncover](bool ok) {
        // This check has to come before uncover(), which works on the screen's own members.
        if (!ScreenLife::isOpen(screen)) {
            return;
        }
        uncover();
        // Fetched: the scene opens the airport; otherwise the screen stays as it was.
        if (!ok) {
            ErrorInfoView::show(localizedText("network_error"));
        }
    });
}

void ChatView::offerFriendship(const Player& player) {
    const ScreenLife::Watch screen = life.watch();
    // The settings are captured apart from the screen, so the friends are refreshed even if it
    // closes before the reply. They must therefore outlive the request.
    Settings& own = settings;
    const std::string userid = player.userid;
    Friends::requestFriend(settings.player, userid, [this, screen, &own, userid](bool ok) {
        if (!ok) {
            ErrorInfoView::show(localizedText("network_error"));
            return;
        }
        ErrorInfoView::show(localizedText("FriendRequestSent"));
        own.updateFriends();
        if (ScreenLife::isOpen(screen)) {
            // A player with three chat messages has three rows. The pressed one has hidden its
            // button already; this dims the offer on the other two.
            for (eng::Node* child : rows->getRows()->getChildren()) {
                auto* row = dynamic_cast<ChatRow*>(child);
                if (row != nullptr && row->getUserid() == userid) {
                    row->showAsked();
                }
            }
        }
    });
}

void ChatView::answerFriendRequest(const std::string& requestId, bool accept) {
    Settings& own = settings;
    // Captures nothing of the screen, so no Watch is needed. Declining adds no friend, hence the
    // refresh after an acceptance alone.
    auto done = [&own, accept](bool ok) {
        if (!ok) {
            ErrorInfoView::show(localizedText("network_error"));
        } else if (accept) {
            own.updateFriends();
        }
    };
    if (accept) {
        Friends::acceptFriend(requestId, done);
    } else {
        Friends::declineFriend(requestId, done);
    }
}

void ChatView::receiveGift(const Gift& gift) {
    std::function<void()> uncover = coverScreen();
    const ScreenLife::Watch screen = life.watch();
    Gifts::accept(gift.gift_id, [this, screen, uncover, gift](bool ok) {
        // The screen stays open under the marker until the reply; a screen gone with its
        // scene has no airport left to credit.
        if (!ScreenLife::isOpen(screen)) {
            return;
        }
        uncover();
        // `ok` is passed on rather than tested here: GiftCommands decides from it whether the gift
        // moved, and that result picks the message.
        reportGiftMoved(
            GiftCommands::onGiftAccepted(airport, gift.resource_type, gift.quantity, ok));
    });
}

// True means the gift was sent off, not that it arrived: the airport's side is handled in the
// reply. False means the airport cannot spare the quantity and nothing was sent.
bool ChatView::giveGift(const Gift& gift) {
    if (!GiftCommands::canGive(airport, gift.resource_type, gift.quantity)) {
        ErrorInfoView::show(localizedText("ntenuffgift"));
        return false;
    }
    std::function<void()> uncover = coverScreen();
    const ScreenLife::Watch screen = life.watch();
    // The entry being answered is another player's request, so its sender, `gift_from`, is the one
    // who receives.
    Gifts::send(settings.player, gift.gift_from, gift.resource_type, gift.quantity,
                [this, screen, uncover, gift](bool ok) {
                    if (!ScreenLife::isOpen(screen)) {
                        return;
                    }
                    uncover();
                    const bool moved =
                        GiftCommands::onGiftGiven(airport, gift.resource_type, gift.quantity, ok);
                    reportGiftMoved(moved);
                    if (moved) {
                        // The request is answered: it leaves the list rather than ask again.
                        Gifts::decline(gift.gift_id, {});
                    }
                });
    return true;
}

void ChatView::reportGiftMoved(bool moved) {
    // Covers a failed reply as well as a transfer that GiftCommands did not make; in both cases
    // nothing is saved.
    if (!moved) {
        ErrorInfoView::show(localizedText("network_error"));
        return;
    }
    // Saved before the player is told of success; a screen created without a save function skips
    // this step.
    if (save) {
        save();
    }
    ErrorInfoView::show(localizedText("giftaccepted"));
}

void ChatView::declineGift(const Gift& gift) {
    Gifts::decline(gift.gift_id, [](bool ok) {
        if (!ok) {
            ErrorInfoView::show(localizedText("network_error"));
        }
    });
}

// Returns the function that ends this cover. If two transfers overlap, `covers` reaches 2: the
// first to end lowers it to 1 and the marker stays, the second lowers it to 0 and removes it. The
// returned function uses the screen, so call it only while the screen is open.
std::function<void()> ChatView::coverScreen() {
    if (cover == nullptr) {
        cover = LoadinIconView::showCovering(this, MARKER_Z);
    }
    ++covers;
    // Shared by all copies of the returned function, so however many copies are called, the count
    // drops once.
    auto ended = std::make_shared<bool>(false);
    return [this, ended] {
        if (*ended) {
            return;
        }
        *ended = true;
        if (--covers == 0 && cover != nullptr) {
            cover->removeFromParent();
            cover = nullptr;
        }
    };
}

void ChatView::close() {
    // Closing is refused while a reply is awaited, since a gift's reply needs the open screen to
    // reach the airport.
    if (closed || isWaiting()) {
        return;
    }
    closed = true;
    removeFromParent();
}
