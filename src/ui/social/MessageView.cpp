/*
 * Fills a world-chat row and opens its message whole in a dialog. showWhole borrows the alert
 * dialog, cuts the sender's name to one title line and puts a text of its own into a scroll view.
 * The font is shrunk first; scrolling takes over only when the smallest size is still too tall.
 */
#include "ui/social/MessageView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/social/ChatView.h"
#include "ui/social/RowText.h"

#include <algorithm>

namespace {

constexpr float TITLE_WIDTH = 520; // the dialog's title line, left of its close button

} // namespace

MessageView* MessageView::create(ChatView& chat, const Message& message) {
    return new MessageView(chat, message);
}

MessageView::MessageView(ChatView& chat, const Message& message) : message(message) {
    setName("MessageView");
    userid = message.sender.userid;
    btn1->setVisible(false);
    viewButton->setCallback([&chat, id = userid](eng::Button*) { chat.visitAirport(id); });
    setupFriendship(chat.standingOf(message.sender), chat, message.sender);
    msgButton = eng::Button::create();
    msgButton->setName("msgButton");
    msgButton->setCallback([this](eng::Button*) { showWhole(); });
    layout->addChild(msgButton);
    showTexts(message.sender.user, message.msg);
}

AlertDialog* MessageView::showWhole() const {
    // Opened with empty texts; the name and the message are put in below through RowText, which
    // drops control characters and shows malformed UTF-8 as "?".
    AlertDialog* dialog = AlertDialog::show("", "", nullptr, nullptr);
    dialog->setName(DIALOG_NAME);
    eng::Node* parts = dialog->getLayout();
    auto* title = parts->findByName<eng::Label>("titleText");
    title->setMaxLineWidth(0);
    RowText::fit(title, message.sender.user, TITLE_WIDTH);

    // The layout's text stays empty; the message stands in a scroll view of the same style.
    auto* style = parts->findByName<eng::Label>("descriptText");
    // Hidden, yet still the source of the new text's font, colour and horizontal centre.
    style->setVisible(false);
    eng::Label* text =
        eng::Label::createWithTTF(RowText::plain(message.msg), style->getFont(), LARGEST_SIZE);
    text->setName("wholeText");
    text->setTextColor(style->getTextColor());
    text->setAlignment(eng::TextAlign::Center);
    text->setMaxLineWidth(TEXT_WIDTH);
    // From 28 the steps are 26 and 24; shrinking stops at the first size whose text is no taller
    // than 320, or at 24 in any case.
    for (float size = LARGEST_SIZE;
         size > SMALLEST_SIZE && text->getContentSize().height > TEXT_HEIGHT;) {
        size -= 2;
        text->setFontSize(size);
    }
    // Measured after the loop, since each new font size changes the height.
    const float height = text->getContentSize().height;
    eng::ScrollView* scroll = eng::ScrollView::create();
    scroll->setName("wholeTextScroll");
    scroll->setDirection(eng::ScrollView::Direction::Vertical);
    scroll->setContentSize({TEXT_WIDTH, TEXT_HEIGHT});
    scroll->setPosition(style->getPosition().x - TEXT_WIDTH / 2, TEXT_BOTTOM);
    scroll->setInnerContainerSize({TEXT_WIDTH, std::max(TEXT_HEIGHT, height)});
    // Centred when it fits, from the top when it scrolls.
    const float inner = scroll->getInnerContainerSize().height;
    // A text 200 high has an inner height of 320 and stands at y 160; one 500 high has an inner
    // height of 500 and stands at 500 - 250 = 250, its top edge at the container's top.
    text->setPosition(TEXT_WIDTH / 2, height < TEXT_HEIGHT ? inner / 2 : inner - height / 2);
    scroll->addChild(text);
    scroll->jumpToTop();
    parts->addChild(scroll);
    return dialog;
}
