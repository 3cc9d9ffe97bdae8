// HudView: the heads-up display over the airport scene. Ten meters (money, gold, experience,
// reputation, passengers, energy, fuel, oil, uranium, coal), the level badge and name, the star
// bar, the engineers' count, the mission and social markers, the ticker of traffic messages, and
// twelve buttons. Buttons open nothing themselves: they post the events the menu manager turns
// into screens, and during the tutorial only the one the current lesson waits for (the home
// button always). The shield and sunshine buttons call the power-up operations.
//
// The scene calls update() every frame and hands it every event as the session's HUD sink. The
// meters keep to the window's left edge and the buttons to its right edge; in the viewing mode
// every button but the home button is greyed and inactive.
#pragma once

#include "engine/Scene.h"
#include "sim/GameSession.h"
#include "ui/ScreenLife.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

class Airport;
class Missions;
class Tutorial;
struct Player;

namespace eng {
class Button;
class Label;
class ProgressBar;
class Sprite;
} // namespace eng

class HudView : public eng::Layer, public EventSink {
public:
    static constexpr float MESSAGE_TIME = 10;       // s each traffic message stays at least
    static constexpr float FIRST_MESSAGE_CLOCK = 5; // s on the message clock at creation
    static constexpr float MESSAGE_START_Y = 800;   // the box's y as it slides in from above
    static constexpr float MESSAGE_Y = 503.92f;     // its y once in place
    static constexpr float MESSAGE_SLIDE_TIME = 1;  // s of the slide
    static constexpr float PULSE_SCALE = 2;         // a pulsed text grows to at most this scale
    static constexpr float PULSE_HALF_TIME = 0.5f;  // s up, and as long back down
    static constexpr int PULSE_ACTION_TAG = 86;     // the pulse among a label's actions
    static constexpr int SHIELD_ITEM = 13;          // inventory items read here
    static constexpr int SUNSHINE_ITEM = 17;
    static constexpr int URANIUM_ITEM = 7;
    static constexpr int COAL_ITEM = 3;
    static constexpr int MONEY_ITEM = 5;
    static constexpr int PASSENGER_ITEM = 10;
    static constexpr int GOLD_ITEM = 16;
    static constexpr int FUEL_RESOURCE = 1; // resource kinds of the storages
    static constexpr int OIL_RESOURCE = 2;

    // A meter of the layout: its bar and its text.
    using Meter = std::pair<eng::ProgressBar*, eng::Label*>;

    // The HUD of the airport (not owned) with its current mission. `tutorial` (not owned, may be
    // null) gates the buttons and gets the shop and airlines buttons in slots 1 and 4. `player`
    // (may be null: no social check) is asked for gifts, then friend requests, which light the
    // social marker. `viewOnly`: another player's airport is shown.
    static HudView* create(Airport* airport, Missions* missions, bool viewOnly,
                           Tutorial* tutorial = nullptr, const Player* player = nullptr);
    ~HudView() override;

    // --- The frame and events ----------------------------------------------------------------

    // The ticker, then the meters read from the airport.
    void update(float dt) override;
    // Traffic messages (26, 28, 43, 68), experience (86), reputation (87), inventory (89) and the
    // language (94).
    void onEvent(const bb::Event& event) override;

    // The scale a meter's text pulses to: PULSE_SCALE, or less where that would take the text
    // past its meter's box (never below 1), so a pulse covers no neighbour.
    static float pulseScale(const eng::Label& label);

    // Finds the meter `name` below `parent`, sets its text and bar, and returns it.
    static Meter setupMeter(eng::Node* parent, const std::string& name, const std::string& text,
                            float percent);

    // --- Button actions ------------------------------------------------------------------------

    // Posts the event when the tutorial is off or its lesson waits for it.
    void sendButtonEvent(int type);
    // One shield for every active airplane, or the "getmoreShield" offer of the shop.
    void useShield();
    // The confirmation that sends every airplane away, or the "getmoreSunhine" offer.
    void useSunshine();

    // --- Inspection ----------------------------------------------------------------------------

    eng::Node* getLayout() const { return layout; }
    eng::Button* getButton(const std::string& name) const;
    eng::Node* getMessageBox() const { return messageBox; }
    std::string getMessageText() const;
    float getMessageClock() const { return messageClock; }
    const std::deque<std::string>& getMessageQueue() const { return messageQueue; }
    bool isViewOnly() const { return viewOnly; }

private:
    HudView(Airport* airport, Missions* missions, bool viewOnly, Tutorial* tutorial);
    // The buttons' actions, tutorial slots and the viewing mode.
    void wireButtons();
    // Asks the service for gifts, then friend requests; either lights the social marker.
    void checkSocial(const Player& player);
    // The ticker's step of the frame.
    void updateMessages(float dt);
    // Puts the next queued message into the box.
    void showNextMessage();
    // The meters the events set: experience, reputation, passengers, gold, money.
    void showExperience();
    void showReputation();
    void showPassengers();
    void showGold();
    void showMoney();
    // Scales the text up and back.
    static void pulse(eng::Label* label);
    // Meters read each frame.
    void updateEnergy();
    void updateStorage(Meter meter, int resource, float stock);

    Airport* airport;   // not owned
    Missions* missions; // not owned
    Tutorial* tutorial; // not owned; may be null
    bool viewOnly;

    eng::Node* layout = nullptr; // child: "res/ui_layout.csb"
    Meter moneyMeter, goldMeter, energyMeter, levelMeter, repMeter, fuelMeter, oilMeter,
        uraniumMeter, coalMeter, passengerMeter; // in the layout
    eng::Label* levelText = nullptr;
    eng::Label* engineersText = nullptr;
    eng::Node* taskAlert = nullptr;
    eng::Label* missionsNumber = nullptr;
    eng::Label* sunshineCount = nullptr;
    eng::Label* shieldCount = nullptr;
    eng::Label* levelName = nullptr;
    eng::ProgressBar* starBar = nullptr;
    eng::Node* socialAlert = nullptr;
    eng::Node* messageBox = nullptr; // "warningMsg"
    eng::Label* messageText = nullptr;

    float messageClock = FIRST_MESSAGE_CLOCK; // s left of the message shown
    std::deque<std::string> messageQueue;     // traffic messages waiting, oldest first
    ScreenLife life; // a web reply or a dialog that outlives the HUD finds it closed
};
