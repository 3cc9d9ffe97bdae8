// MenuManager: turns the airport's events into screens, dialogs and short messages. It is the
// session's menu-manager sink, so it hears every event of the scene in the session's fixed
// order (after analytics and sound, before the model's own reactions); dialogs hear events
// through it and never register themselves. It sits in the scene at draw order 1000; what it
// opens carries the modal tag 777, which pauses the simulation while it exists.
#pragma once

#include "content/Config.h"
#include "engine/Scene.h"
#include "sim/GameSession.h"

#include <deque>
#include <string>

class Airline;

class MenuManager : public eng::Layer, public EventSink {
public:
    static constexpr int MODAL_TAG = 777;          // a screen that stops the game while it exists
    static constexpr int DRAW_ORDER = 1000;        // the manager's place in the scene
    static constexpr float CRASH_NOTICE_DELAY = 5; // s from a crash to its airline's notice

    // A manager for the session's airport, achievements and missions, with airline logos from
    // `catalogue`; texts come in the player's language (localizedText). The caller adds it at
    // DRAW_ORDER and sets it as the session's menuManager sink.
    static MenuManager* create(GameSession& session, const Json& catalogue = Config::getInstance());

    // The reaction table: messages (1, 51, 52), the crash notice 5 s late (31, then 83), the
    // airlines' notices (38 to 43, 82), the worn-runway notice (67), the approach list (45),
    // the shop (49), the inventory (59), the airlines list (61), the options screen (60), the
    // wreck's menu (95), a new game's naming (62) and region (66) screens, and the progress
    // screens: level-up with its balloons (50), achievements (46), missions (47) and the game won
    // (58).
    void onEvent(const bb::Event& event) override;

    // A modal screen is open: a child tagged MODAL_TAG under the manager or directly under the
    // running scene.
    bool isModalOpen() const;

    // Whether a new game opens the naming and region screens (62, 66): in a game that came
    // through the splash screen. A scene made directly (tests, --start) goes straight to play.
    static void setWelcomeScreensShown(bool shown);

    // Opens a screen: tags it MODAL_TAG when `modal`, centres it, makes it swallow every touch
    // that its own widgets do not take (the map below hears nothing), and adds it.
    void openScreen(eng::Node* screen, bool modal = true);

    // Opens the first waiting airline notice once no other screen is open.
    void update(float dt) override;

private:
    MenuManager(GameSession& session, const Json& catalogue);
    // Event 49: the shop over the airport, unless one is open.
    void openShop();
    // The airline's notice with that text and the airline's name as title, opened modal at once
    // or, while another screen is open, queued until it closes (noticeMustWait).
    void showAirlineNotice(Airline* airline, const std::string& text);
    void openAirlineNotice(Airline* airline, const std::string& text);
    // A modal screen other than the airlines list is open: under the manager, beside it or
    // directly in the scene.
    bool noticeMustWait() const;
    // Event 95: the removal menu for the wreck, with the emergency building whose id is the
    // event's value (none when that object is not one).
    void openCrashedPlaneMenu(const bb::Event& event);
    // Event 50: the balloons, the level's bonus paid, and the level-up screen over them.
    void openLevelUp();
    // The airline of the event: its packet (38 to 42), or the airline of its airplane.
    Airline* airlineOfEvent(const bb::Event& event) const;

    // An airline notice kept until the screen above the airport is closed.
    struct WaitingNotice {
        int airlineId;    // looked up again when shown: the airline is the airport's
        std::string text; // the notice's text, already in the player's language
    };

    GameSession& session;
    const Json& catalogue;
    std::deque<WaitingNotice> waitingNotices; // oldest first
};
