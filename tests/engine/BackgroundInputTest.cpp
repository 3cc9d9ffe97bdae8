// The window's background events reach the handler the program installs, and nothing else.
#include "EngineFixture.h"

#include <vector>

TEST_F(EngineTest, BackgroundAndForegroundEventsReachTheBackgroundHandler) {
    std::vector<bool> heard;
    // Without a handler the events are dropped.
    eng::InputEvent away;
    away.type = eng::InputType::Background;
    director().handleInput(away);
    director().setBackgroundHandler([&heard](bool background) { heard.push_back(background); });
    director().handleInput(away);
    eng::InputEvent back;
    back.type = eng::InputType::Foreground;
    director().handleInput(back);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(director().shouldQuit());
    director().setBackgroundHandler(nullptr);
}
