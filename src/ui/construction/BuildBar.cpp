/*
 * Computes the build bar's corner; in a window narrower than the bar the negative surplus becomes
 * 0.
 */
#include "ui/construction/BuildBar.h"

#include "engine/Director.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

eng::Vec2 buildBarOrigin(const eng::Node& bar) {
    const eng::Director& director = eng::Director::getInstance();
    const float extra = director.getVisibleSize().width - bar.getContentSize().width;
    return director.getVisibleOrigin() + eng::Vec2(std::max(0.0f, std::floor(extra)), 0);
}
