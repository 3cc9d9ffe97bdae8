// A loading bar: a picture shown from its left edge up to a percentage of its width.
#pragma once

#include "engine/Node.h"
#include "engine/Textures.h"

namespace eng {

class ProgressBar : public Node {
public:
    static ProgressBar* create(const std::string& image = "", float percent = 100);

    void loadTexture(const std::string& image);
    void setPercent(float percent); // clamped to 0..100
    float getPercent() const { return percent_; }

    void draw(Renderer& renderer, const Affine& world, Color4B displayed) override;

protected:
    ProgressBar();

private:
    std::string image_;
    float percent_ = 100;
};

} // namespace eng
