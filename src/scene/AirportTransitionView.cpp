#include "scene/AirportTransitionView.h"

AirportTransitionView* AirportTransitionView::create(std::function<void()> next) {
    return new AirportTransitionView(std::move(next));
}

AirportTransitionView::AirportTransitionView(std::function<void()> next) : next(std::move(next)) {
    setName("AirportTransitionView");
    scheduleUpdate();
}

void AirportTransitionView::update(float) {
    if (!next) {
        return;
    }
    // Taken out first: the action replaces this scene.
    std::function<void()> action = std::move(next);
    next = nullptr;
    action();
}
