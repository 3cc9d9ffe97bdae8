// A horizontal slider: a bar, the filled part up to the percentage, and a thumb. Dragging sets
// the percentage; the release call-back runs when the finger lifts.
#pragma once

#include "engine/Widget.h"

#include <functional>

namespace eng {

class Slider : public Widget {
public:
    static Slider* create(const std::string& bar = "", const std::string& progress = "",
                          const std::string& thumb = "");

    void loadTextures(const std::string& bar, const std::string& progress,
                      const std::string& thumb);
    void setPercent(int percent); // clamped to 0..100
    int getPercent() const { return percent_; }
    void setOnChanged(std::function<void(Slider*)> fn) { onChanged_ = std::move(fn); }
    void setOnReleased(std::function<void(Slider*)> fn) { onReleased_ = std::move(fn); }

    void draw(Renderer& renderer, const Affine& world, Color4B displayed) override;

protected:
    Slider();
    bool onPress(Touch* touch) override;
    void onDrag(Touch* touch) override;
    void onRelease(Touch* touch) override;

private:
    void setFromTouch(Touch* touch);

    std::string bar_, progress_, thumb_;
    int percent_ = 0;
    std::function<void(Slider*)> onChanged_;
    std::function<void(Slider*)> onReleased_;
};

} // namespace eng
