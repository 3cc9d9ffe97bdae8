#include "scene/AirportTransitionView.h"

#include "content/Config.h"
#include "progression/Language.h"
#include "ui/frontend/SplashView.h"

AirportTransitionView* AirportTransitionView::create(std::function<void()> next) {
    return new AirportTransitionView(std::move(next));
}

AirportTransitionView::AirportTransitionView(std::function<void()> next) : next(std::move(next)) {
    setName("AirportTransitionView");
    // Between two scenes no scene holds the catalogue or the language: the process's own.
    Language& language = Language::getInstance();
    SplashView::addLoadingScreen(
        this, SplashView::tipLineText(language, SplashView::randomTipKey(Config::getInstance())),
        language.isSupported());
    scheduleUpdate();
}

void AirportTransitionView::update(float) {
    if (!next) {
        return;
    }
    // Taken out first: the action replaces this scene.
    std::function<void()> action = std::move(next);
    next = nullptr;
    unscheduleUpdate();
    action();
}
