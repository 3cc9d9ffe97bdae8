// The base of the building views: the building's main picture from the configuration (its
// building site while it is upgraded), and its status display: a meter while it is upgraded or
// repaired, an action icon saying what it lacks (power, a road or taxiway, a repair), a green
// tint while the selected plane should go there next, and dimming while the player edits the
// airport. The thirteen kinds add what is particular to them.
//
// Each frame: the object-view update, a reset when an upgrade changed the building's type,
// the highlight, the dimming, the meter and action icon, the upgrade picture; then the kind's
// own rules.
#pragma once

#include "scene/GameObjectView.h"

#include <cstdint>
#include <string>

class Airplane;
class Building;
class GameSprite;
namespace eng {
class Label;
class ProgressBar;
} // namespace eng

class BuildingInfoView : public GameObjectView {
public:
    static constexpr const char* METER_LAYOUT = "res/plane_status_meter.csb";
    static constexpr int STATUS_ORDER = 100;    // meter and action icon above the pictures
    static constexpr int FLAT_ORDER = -4000000; // runways and plane parks: under everything
    static constexpr uint8_t FADED_OPACITY = 100;
    static constexpr eng::Color3B HIGHLIGHT_TINT{220, 255, 220};

    // The catalogue group key of the building's kind ("terminals", "decorations", "other").
    const std::string& getGroupKey() const { return groupKey; }
    // The building while the airport holds it, else null.
    Building* getBuilding() const;

    void reset() override;
    void update(float dt) override;
    // Tints the view when the selected ready plane should come here next; clears the tint when
    // that no longer holds.
    void indicateCurrentPlaneIntention();
    // The building kind (an ObjectKind bit) a ready plane should visit next.
    static uint32_t nextStopKindFor(const Airplane& plane);

    // For inspection.
    GameSprite* getMainPicture() const { return mainPicture; }
    GameSprite* getActionIcon() const { return actionIcon; }
    eng::Node* getMeter() const { return meter; }
    eng::ProgressBar* getProgressBar() const { return progressBar; }
    eng::Label* getMeterText() const { return meterText; }
    bool isHighlighted() const { return highlighted; }
    bool isFaded() const { return faded; }
    bool isUpgradeShown() const { return upgradeShown; }

protected:
    BuildingInfoView(Airport* airport, AirportController* controller, Building* building,
                     std::string groupKey);

    // The meter and the action icon, created once; every subclass's reset calls this first.
    void resetStatus();
    // Creates the main picture once and shows the base or upgrade picture for the building's
    // state with its offsets; the view's size becomes the picture's.
    void loadMainPicture(Building& building);
    // Switches between the base and the upgrade picture when the upgrade starts or stops; the
    // last step of the base update.
    virtual void applyUpgradePicture(Building& building);
    // Shows the action icon with that frame.
    void showActionIcon(const std::string& frame);
    // The configuration text of the key for the building's group and the shown type.
    std::string config(const std::string& key) const;
    float configFloat(const std::string& key) const;

    std::string groupKey;                    // catalogue group of the building's kind
    int shownType;                           // the building type the pictures were loaded for
    GameSprite* mainPicture = nullptr;       // child; created by loadMainPicture
    bool upgradeShown = false;               // the main picture is the upgrade picture
    eng::ProgressBar* progressBar = nullptr; // in the meter layout
    eng::Label* meterText = nullptr;         // in the meter layout
    eng::Node* meter = nullptr;              // child: the meter layout; hidden when idle
    GameSprite* actionIcon = nullptr;        // child: what the building lacks
    bool highlighted = false;                // tinted as the selected plane's next stop
    bool faded = false;                      // dimmed for editing

private:
    void updateFading();
    void updateStatus(Building& building);
};
