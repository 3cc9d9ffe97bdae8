// LevelUpView: the summary of the level just finished. The level's landings, take-offs,
// diversions, delays and crashes count up one after another (stages 0 to 4, about a second
// each), then the rating climbs from its old value to the new one (stage 5, one point a
// second), then the bonus counts up (stage 6, about two seconds); stage 7 shows everything.
//
// The bonus was already paid when the screen opened (the menu manager pays it with the record),
// so the count-up only shows it and "closeButton" only closes: a game closed or killed with the
// screen open keeps the money.
#pragma once

#include "content/Config.h"
#include "engine/Scene.h"
#include "progression/LevelUpReward.h"
#include "sim/GameSession.h"

#include <functional>
#include <memory>
#include <string>

class Facebook;

namespace eng {
class Button;
class Label;
} // namespace eng

class LevelUpView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/level_up_layout.csb";
    static constexpr int FIGURES = 5;      // stages 0 to 4, one per counter
    static constexpr int RATING_STAGE = 5; // the rating climbs
    static constexpr int BONUS_STAGE = 6;  // the bonus counts up
    static constexpr int DONE = 7;         // everything shown

    // Shares a text through the social network; `onShared` runs once it was shared.
    using Share = std::function<void(const std::string& text, std::function<void()> onShared)>;

    // The screen of a finished level; `level` is the airport's level now (the share text's
    // "*"). The bonus in `record` is shown, never paid, here.
    static LevelUpView* create(const LevelUp& record, int level,
                               const Json& catalogue = Config::getInstance());
    ~LevelUpView() override;

    // The level's bonus from its figures, in money.
    static int calculateReward(const LevelFigures& figures);

    // One frame of the count-up.
    void update(float dt) override;

    // The translated "LevelUpshareMsg" with "%" replaced by the level's landings and "*" by
    // the airport's level.
    std::string getShareText() const;

    // How "facebookShareBtn" shares: through the social network, unless replaced; while it is
    // empty the button does nothing.
    Share share;

    void close();
    bool isClosed() const { return closed; }

    // State, for tests.
    int getStage() const { return stage; }
    int getShownFigure(int i) const { return shown[i]; }
    float getShownRating() const { return shownRating; }
    float getShownBonus() const { return shownBonus; }
    eng::Node* getLayout() const { return layout; }
    eng::Button* getCloseButton() const { return closeButton; }
    eng::Button* getShareButton() const { return shareButton; }

private:
    LevelUpView(const LevelUp& record, int level, const Json& catalogue);
    void pressShare();
    // The social network's share of the text; `onShared` runs when it succeeded.
    void shareThroughFacebook(const std::string& text, std::function<void()> onShared);
    // The shown figures, rating and bonus into their labels.
    void refreshLabels();

    LevelUp record;            // the finished level's figures, ratings and bonus
    int level;                 // the airport's level now
    int figures[FIGURES] = {}; // landings, take-offs, diversions, delays, crashes (not below 0)
    int shown[FIGURES] = {};   // the part of each figure counted so far
    float accumulator = 0;     // the running stage's counter
    float shownRating = 0;     // climbs from ratingBefore to ratingNow
    float shownBonus = 0;      // climbs from 0 to the bonus
    int stage = 0;
    bool closed = false;
    std::unique_ptr<Facebook> facebook; // made at the first share

    eng::Node* layout = nullptr;            // child
    eng::Label* figureLabels[FIGURES] = {}; // "landings", "takeoff", "diverts", "delay", "crashes"
    eng::Label* ratingLabel = nullptr;      // "ratings"
    eng::Label* bonusLabel = nullptr;       // "rewardQuantity"
    eng::Button* closeButton = nullptr;
    eng::Button* shareButton = nullptr;
};
