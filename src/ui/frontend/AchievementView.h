// AchievementView: one row of the achievements list: name, description, the state mark (dimmed
// while locked) and a bar with its percentage.
#pragma once

#include "engine/Scene.h"

struct Achievement;

namespace eng {
class ProgressBar;
class Sprite;
} // namespace eng

class AchievementView : public eng::Node {
public:
    static constexpr const char* LAYOUT = "res/achievements_layout_item.csb";
    static constexpr uint8_t LOCKED_OPACITY = 90; // the state mark of a locked achievement

    static AchievementView* create(const Achievement& achievement);

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    eng::ProgressBar* getBar() const { return bar; }
    eng::Sprite* getStateMark() const { return stateMark; }

private:
    explicit AchievementView(const Achievement& achievement);

    eng::Node* layout = nullptr; // child
    eng::ProgressBar* bar = nullptr;
    eng::Sprite* stateMark = nullptr;
};
