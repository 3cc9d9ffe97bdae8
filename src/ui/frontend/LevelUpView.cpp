/*
 * Plays a finished level's figures as a count-up driven by frames. The constructor copies the
 * record, binds the layout's labels and schedules update, which works on one stage per frame and
 * then writes the labels through refreshLabels. A stage that reaches its value raises the stage
 * number, and the next stage starts on the following frame. Sharing goes through the replaceable
 * share function, whose default keeps its network link in the view so that it outlives the button
 * press.
 */
#include "ui/frontend/LevelUpView.h"

#include "core/String.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "model/Airport.h"
#include "platform/Facebook.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/frontend/ResourcePicture.h"
#include "ui/hud/ErrorInfoView.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float PICTURE_SCALE = 0.4f;
constexpr float BONUS_RATE = 0.5f; // of the bonus per second

// Same order as the counted array in the constructor: one index picks the label, the figure and
// the stage.
const char* const FIGURE_NAMES[LevelUpView::FIGURES] = {"landings", "takeoff", "diverts", "delay",
                                                        "crashes"};
// The captions beside the figures and their text keys.
const struct {
    const char* name;
    const char* key;
} CAPTIONS[] = {
    {"landingsLabel", "landings"}, {"takeoffLabel", "takeoffs"}, {"divertsLabel", "diverts"},
    {"delayLabel", "delays"},      {"crashesLabel", "crashes"},  {"ratingsLabel", "ratings"},
    {"rewardsLabel", "bonus"},
};

// The link that tells its owner when a share went through.
class SharingFacebook : public Facebook {
public:
    std::function<void()> onShared;
    // The base class handles the success first, then the callback runs if one was set.
    void onSharedSuccess(const std::string& message) override {
        Facebook::onSharedSuccess(message);
        if (onShared) {
            onShared();
        }
    }
};

// Three decimals at all times, so that the text keeps its form while the rating climbs: 3.5 gives
// "3.500".
std::string ratingText(float rating) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(rating));
    return text;
}

} // namespace

LevelUpView* LevelUpView::create(const LevelUp& record, int level, const Json& catalogue) {
    return new LevelUpView(record, level, catalogue);
}

int LevelUpView::calculateReward(const LevelFigures& figures) {
    return LevelUpReward::calculateReward(figures);
}

LevelUpView::LevelUpView(const LevelUp& record, int level, const Json& catalogue)
    : record(record), level(level) {
    setName("LevelUpView");
    const LevelFigures& f = record.figures;
    const int counted[FIGURES] = {f.landings, f.takeoffs, f.diversions, f.delays, f.crashes};
    for (int i = 0; i < FIGURES; ++i) {
        // A negative figure counts as 0, which keeps the rate of figure + 1 in update at 1 or
        // more.
        figures[i] = std::max(0, counted[i]);
    }
    shownRating = record.ratingBefore;

    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    auto label = [this](const char* name) {
        return ViewLayout::child<eng::Label>(layout, LAYOUT, name);
    };
    label("title")->setString(localizedText("levelup"));
    label("shareLevelUpText")->setString(localizedText("shareLevelUpText"));
    label("descript")->setString(localizedText("levelupmsg"));
    for (const auto& caption : CAPTIONS) {
        label(caption.name)->setString(localizedText(caption.key));
    }
    for (int i = 0; i < FIGURES; ++i) {
        figureLabels[i] = label(FIGURE_NAMES[i]);
    }
    ratingLabel = label("ratings");
    bonusLabel = label("rewardQuantity");
    placeResourcePicture(ViewLayout::child<eng::Node>(layout, LAYOUT, "rewardsDummy"),
                         RESOURCE_MONEY, PICTURE_SCALE, catalogue);

    closeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton");
    shareButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "facebookShareBtn");
    ViewLayout::child<eng::Button>(layout, LAYOUT, "tweetBtn");
    closeButton->setCallback([this](eng::Button*) { close(); });
    shareButton->setCallback([this](eng::Button*) { pressShare(); });
    // Only the default: share is public, so the owner may replace it after create, and pressShare
    // uses whatever it holds then.
    share = [this](const std::string& text, std::function<void()> onShared) {
        shareThroughFacebook(text, std::move(onShared));
    };
    // Shows the zeros and the old rating at once instead of the layout's own texts until the first
    // frame.
    refreshLabels();
    scheduleUpdate();
}

LevelUpView::~LevelUpView() = default;

// The view owns the link because the reply may come after this call. A further share destroys the
// link before it. The reference is taken before the move, which leaves the local pointer null.
void LevelUpView::shareThroughFacebook(const std::string& text, std::function<void()> onShared) {
    auto link = std::make_unique<SharingFacebook>();
    link->onShared = std::move(onShared);
    SharingFacebook& sharing = *link;
    facebook = std::move(link);
    sharing.share(text);
}

void LevelUpView::update(float dt) {
    if (stage < FIGURES) {
        const int figure = figures[stage];
        // A figure n runs at n + 1 a second and is full after n / (n + 1) seconds: 9 takes 0.9 s,
        // 1 takes 0.5 s, and 0 ends on its first frame.
        accumulator += dt * static_cast<float>(figure + 1);
        // The cap keeps a long frame from showing more than the figure.
        shown[stage] = std::min(static_cast<int>(accumulator), figure);
        if (shown[stage] >= figure) {
            ++stage;
            // The next figure must count from 0; what this one ran over is dropped.
            accumulator = 0;
        }
    } else if (stage == RATING_STAGE) {
        // Toward the new rating, whichever way it moved, never past it.
        const float target = record.ratingNow;
        // The clamp lands exactly on the target, which the equality test below relies on. From 3.2
        // down to 2.9 with a frame of 0.5, 2.7 is raised to 2.9.
        shownRating = shownRating < target ? std::min(shownRating + dt, target)
                                           : std::max(shownRating - dt, target);
        if (shownRating == target) {
            ++stage;
        }
    } else if (stage == BONUS_STAGE) {
        const auto bonus = static_cast<float>(record.bonus);
        if (shownBonus < bonus) {
            // A bonus of 200 grows by 100 a second and is full after 2 s. The last step may pass
            // it, and refreshLabels caps what is shown. A bonus of 0 skips this and ends the stage
            // at once.
            shownBonus += dt * bonus * BONUS_RATE;
        }
        if (shownBonus >= bonus) {
            ++stage;
        }
    }
    refreshLabels();
}

void LevelUpView::refreshLabels() {
    for (int i = 0; i < FIGURES; ++i) {
        figureLabels[i]->setString(bb::String::toString(shown[i]));
    }
    ratingLabel->setString(ratingText(shownRating));
    const auto bonus = static_cast<float>(record.bonus);
    // The cap hides the overshoot of the last step, and the cast drops the fraction, so 99.9 shows
    // as 99.
    bonusLabel->setString(bb::String::toString(static_cast<int>(std::min(shownBonus, bonus))));
}

// The landings go in first; their digits hold no "*", so the second replacement cannot touch them.
std::string LevelUpView::getShareText() const {
    const std::string withLandings = bb::String::replaceFromStringOccurenceOf(
        localizedText("LevelUpshareMsg"), "%", bb::String::toString(record.figures.landings));
    return bb::String::replaceFromStringOccurenceOf(withLandings, "*", bb::String::toString(level));
}

void LevelUpView::pressShare() {
    if (!share) {
        return;
    }
    // Hidden before the share starts, so a second tap cannot start another one. The callback
    // captures nothing of this view and may run after it has closed.
    shareButton->setVisible(false);
    share(getShareText(), [] { ErrorInfoView::show(localizedText("fbsharedok")); });
}

void LevelUpView::close() {
    if (closed) {
        return;
    }
    // Set before the removal, which comes last because the view may not outlive it.
    closed = true;
    removeFromParent();
}
