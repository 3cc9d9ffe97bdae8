// TipsView: the browsable tips of the catalogue's "tips" list, one at a time, in the player's
// language. Forward and back wrap round the list. The screen opens on the second tip (the only
// one when the list has one); an empty list shows no text and disables the arrows.
#pragma once

#include "engine/Scene.h"

#include <string>
#include <vector>

class Json;

namespace eng {
class Button;
class Label;
class Node;
} // namespace eng

class TipsView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/tips_layout.csb";

    static TipsView* create(const Json& catalogue);

    // The position `step` places (+1 or -1) from `position` in a list of `count`, wrapping
    // round; 0 for an empty list.
    static int stepPosition(int position, int count, int step);
    // The translated "tip" texts of the catalogue's "tips" list, in order.
    static std::vector<std::string> tipTexts(const Json& catalogue);

    void forward();
    void back();
    void close();
    int getPosition() const { return position; }
    const std::string& getShownText() const;

private:
    explicit TipsView(const Json& catalogue);
    void show();

    std::vector<std::string> tips; // translated tips
    int position = 0;              // index of the tip shown
    eng::Node* layout = nullptr;   // child
    eng::Label* descript = nullptr;
    eng::Button* fwdBtn = nullptr;
    eng::Button* bkBtn = nullptr;
};
