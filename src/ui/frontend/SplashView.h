// SplashView: the first scene. It shows the splash picture covering the screen, a random tip
// and the loading marker; at the very first launch it opens the language screen on top. It
// loads the six big sprite sheets one a frame and creates the sound system, and once both are
// done and no screen is open on top it routes the player: a registered player to the airport
// (resumed when the tutorial is done, else the starting level again, since a game left during
// the tutorial restarts from the beginning), anyone else to the registration screen.
#pragma once

#include "engine/Scene.h"
#include "sim/GameSession.h"

#include <functional>
#include <string>
#include <vector>

class Json;
class Language;
class Settings;

namespace eng {
class Label;
}

class SplashView : public eng::Scene {
public:
    static constexpr int SHEET_COUNT = 6;      // sprite sheets loaded before play
    static constexpr int MODAL_TAG = 777;      // a screen open on top of the splash
    static constexpr float TIP_Y = 18;         // bottom of the tip line, points
    static constexpr float MARKER_Y = 80;      // centre of the loading marker, points
    static constexpr float TIP_FONT_SIZE = 34; // points
    static constexpr float PANEL_GAP = 10;     // between the tip line and the language panel
    static constexpr const char* PICTURE = "splash.png";

    // Where the splash leads.
    struct Route {
        bool registration = false;                 // the registration screen first
        AIRPORT_START_MODES mode = START_NEW_GAME; // the airport's start mode (after it)
    };
    static Route routeFor(const Settings& settings);

    // The screen that registers a new player and then opens the airport in `mode`. Until one
    // is installed, unregistered players go on as guests: straight to the airport.
    using RegistrationScreen = std::function<eng::Scene*(AIRPORT_START_MODES mode)>;
    static void setRegistrationScreen(RegistrationScreen screen);
    // The airport's start mode of an unregistered player while no registration screen is
    // installed: as a registered player's, by the tutorial alone (a later launch resumes).
    static AIRPORT_START_MODES guestMode(const Settings& settings);

    static SplashView* create(const Json& catalogue, Settings& settings, Language& language);

    // The splash picture centred and scaled to cover the visible area, added to `scene` (also
    // behind the registration screen).
    static void addPicture(eng::Node* scene);
    // The splash picture scaled to cover the visible area, the tip line and the loading marker,
    // added to `scene` (the splash and the transition screen share them). Returns the tip line.
    static eng::Label* addLoadingScreen(eng::Node* scene, const std::string& tipText,
                                        bool fontSupported);
    // The language key of a tip drawn from the catalogue's "tips"; empty when there is none.
    static std::string randomTipKey(const Json& catalogue);
    // "tip", ": " and the tip's text, in the language.
    static std::string tipLineText(Language& language, const std::string& tipKey);
    // Places the loading marker of addLoadingScreen above the tip line.
    static void placeMarker(eng::Node* scene);
    // The atlas pictures of the index file that make up sheet `sheet` (every SHEET_COUNT-th
    // picture of the index from that one on).
    static std::vector<std::string> sheetPictures(const std::string& indexText, int sheet);

    void update(float dt) override;
    int getSheetsLoaded() const { return sheetsLoaded; }
    bool isReady() const { return ready; }
    bool hasRouted() const { return routed; }

private:
    SplashView(const Json& catalogue, Settings& settings, Language& language);
    void openLanguageScreen();
    void refreshTip();
    void loadSheet(int sheet);
    void route();

    const Json& catalogue;
    Settings& settings;
    Language& language;
    std::string tipKey;            // the language key of the tip shown
    eng::Label* tipLine = nullptr; // child
    std::string atlasIndex;        // text of the atlas index
    int nextSheet = 0;             // next sheet to load
    int sheetsLoaded = 0;          // sheets done, loaded or failed
    bool ready = false;            // every sheet done and the sound system made
    bool routed = false;           // the next scene was asked for
};
