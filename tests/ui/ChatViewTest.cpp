// The row text rule of the social lists (plain text, cut on a character boundary to its
// width) and the menu manager's social button, over the offscreen engine.
#include "ui/social/ChatView.h"

#include "UiFixture.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "engine/Ref.h"
#include "sim/GameSession.h"
#include "support/EventRecorder.h"
#include "ui/hud/MenuManager.h"
#include "ui/social/RowText.h"

namespace {

// Whether the text is well-formed UTF-8 (what plain() promises).
bool wellFormed(const std::string& text) {
    return RowText::plain(text) == text && text.find('?') == std::string::npos;
}

using ChatViewTest = UiTest;

TEST_F(ChatViewTest, RowTextIsPlainWellFormedText) {
    const struct {
        std::string given;
        std::string shown;
    } cases[] = {
        {"Ada", "Ada"},
        {"line\nbreak\r\ntab\tdel\x7F\x01", "line break  tab del"},
        {"c1\xC2\x85next\xC2\x9A\xC2\xA0nbsp", "c1 next\xC2\xA0nbsp"}, // NEL breaks, NBSP kept
        {"caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x9B\xAB", "caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x9B\xAB"},
        {"cut \xC3", "cut ?"},              // a character's lead byte at the end
        {"\x80x\xFFy", "?x?y"},             // stray bytes
        {"\xC0\xAF", "??"},                 // an overlong slash
        {"\xED\xA0\x80", "???"},            // a surrogate
        {"\xF4\x90\x80\x80", "????"},       // above U+10FFFF
        {"<b>%s {0}</b>", "<b>%s {0}</b>"}, // markup-looking text stays as typed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowText::plain(c.given), c.shown) << c.given;
    }
}

TEST_F(ChatViewTest, ATextTooWideIsCutOnACharacterBoundaryWithAnEllipsis) {
    eng::RefPtr<eng::Label> label(eng::Label::createWithTTF("", "res/Hobo.ttf", 28));
    const std::string text = "\xC3\xA9t\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97 and more words besides";
    label->setString(text);
    const float full = label->getContentSize().width;
    ASSERT_GT(full, 100);
    EXPECT_EQ(RowText::fit(label.get(), text, full), text);
    label->setString("\xE2\x80\xA6");
    const float ellipsis = label->getContentSize().width;
    for (float width = ellipsis; width < full; width += 7) {
        const std::string shown = RowText::fit(label.get(), text, width);
        EXPECT_LE(label->getContentSize().width, width) << shown;
        EXPECT_TRUE(wellFormed(shown)) << shown;
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6") << shown;
        EXPECT_EQ(text.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << shown;
    }
}

TEST_F(ChatViewTest, TheSocialButtonOpensTheWorldChatOnTheOwnAirportOnly) {
    for (AIRPORT_START_MODES mode : {START_NEW_GAME, START_VIEW_AIRPORT}) {
        EventRecorder recorder;
        GameSession session(mode, realCatalogue());
        MenuManager* manager = MenuManager::create(session, realCatalogue());
        scene->addChild(manager, MenuManager::DRAW_ORDER);
        session.menuManager = manager;
        bb::EventDispatcher::getInstance()->notify(EVENT_SOCIAL_BUTTON);
        recorder.drain();
        ChatView* chat = manager->findByName<ChatView>("ChatView");
        if (mode == START_VIEW_AIRPORT) {
            // Gifts would move units of the airport looked at.
            EXPECT_EQ(chat, nullptr);
        } else {
            ASSERT_NE(chat, nullptr);
            EXPECT_EQ(chat->getMode(), ChatView::TAB_WORLD_CHAT);
            EXPECT_EQ(chat->getTag(), MenuManager::MODAL_TAG);
            EXPECT_TRUE(manager->isModalOpen());
        }
        session.menuManager = nullptr;
        manager->removeFromParent();
    }
}

} // namespace
