/*
 * Builds a row of the gifts tab from one Gift, where gift_type 1 is a gift to take and any other
 * value a request to fulfil. That one test picks the title of "btn1", the ChatView call behind it
 * and the message text, while "btn2" declines in both cases. The callbacks hold the chat by
 * reference, so it must outlive the row.
 */
#include "ui/social/GiftView.h"

#include "content/Config.h"
#include "engine/Button.h"
#include "persistence/Settings.h"
#include "progression/Messages.h"
#include "ui/social/ChatView.h"

namespace {

const char* const TAKE_PICTURE = "ui/button_small_green.png";
const char* const DECLINE_PICTURE = "ui/button_small_blue.png";
const char* const DISABLED_PICTURE = "ui/button_grey.png";

// Every "%" of the text replaced by `with`.
std::string replacePercent(const std::string& text, const std::string& with) {
    // One pass into a new string, so a "%" inside `with` is not replaced again: "Got % now" with
    // "Wood" gives "Got Wood now".
    std::string result;
    for (char c : text) {
        if (c == '%') {
            result += with;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

GiftView* GiftView::create(ChatView& chat, const Gift& gift) {
    return new GiftView(chat, gift);
}

std::string GiftView::resourceName(int resourceType) {
    // The catalogue holds a text key, not the name itself; a key without a translation is shown as
    // it is rather than as nothing.
    const std::string key = Config::getBuildingAttributeWithId("name", "resources", resourceType);
    const std::string name = localizedText(key);
    return name.empty() ? key : name;
}

GiftView::GiftView(ChatView& chat, const Gift& gift) : gift(gift) {
    setName("GiftView");
    userid = gift.gift_from;
    const bool offered = gift.gift_type == 1;
    viewButton->setCallback([&chat, id = userid](eng::Button*) { chat.visitAirport(id); });
    // The answer that takes or gives is the green one, as accepting a friend is.
    const eng::Size size1 = btn1->getContentSize();
    // The sizes are read before the pictures change and put back afterwards, so the buttons keep
    // the layout's size whatever the new pictures measure.
    const eng::Size size2 = btn2->getContentSize();
    btn1->loadTextures(TAKE_PICTURE, "", DISABLED_PICTURE);
    btn1->setContentSize(size1);
    btn2->loadTextures(DECLINE_PICTURE, "", DISABLED_PICTURE);
    btn2->setContentSize(size2);
    btn1->setTitleText(localizedText(offered ? "receive" : "give"));
    btn1->setCallback([this, &chat, offered](eng::Button*) {
        // Hidden either way; once the gift went its decline goes too.
        bool answered = true;
        // `this->gift` is the row's own copy; the constructor's `gift` is a reference that may be
        // gone when the tap comes.
        if (offered) {
            chat.receiveGift(this->gift);
        } else {
            answered = chat.giveGift(this->gift);
        }
        // After a give refused for lack of units "btn2" stays, so the request can still be
        // declined.
        if (answered) {
            btn2->setVisible(false);
        }
        hideButton(btn1);
    });
    btn2->setTitleText(localizedText("decline"));
    btn2->setCallback([this, &chat](eng::Button*) {
        btn2->setVisible(false);
        hideButton(btn1);
        chat.declineGift(this->gift);
    });
    if (!offered && gift.gift_from == chat.getSettings().player.userid) {
        btn1->setVisible(false);
    }
    const std::string text = localizedText(offered ? "giftmsg" : "giftrequestmsg");
    showTexts(gift.username, replacePercent(text, resourceName(gift.resource_type)));
}
