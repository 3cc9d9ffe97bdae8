// ErrorInfoView: the information banner, the game's short message (used for every message, not
// only errors). It shows the text in capitals near the top of the screen and removes itself 5
// seconds later. Messages do not queue: a second one is drawn over the first.
#pragma once

#include "engine/Scene.h"

#include <string>

namespace eng {
class Label;
}

class ErrorInfoView : public eng::Layer {
public:
    static constexpr float LIFETIME = 5; // s on screen

    // "res/ErrorAlert.csb" with its "text" set to the text in upper case (ASCII letters),
    // centred like a screen and added to the running scene. Returns the banner.
    static ErrorInfoView* show(const std::string& text);

    // The text shown.
    const std::string& getText() const;

private:
    ErrorInfoView() = default;
    eng::Label* label = nullptr; // in the layout
};
