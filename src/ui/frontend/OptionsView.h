// OptionsView: the options screen opened from the HUD. Music and effects volumes (stored and
// applied when a slider is released), restart level and new game (each after its alert), the
// link of the account to the social network, the language and the tips. The link keeps the
// social network's credentials only when the service takes the update; otherwise the account's
// old values come back and the refusal shows.
#pragma once

#include "engine/Scene.h"
#include "persistence/Player.h"
#include "platform/Facebook.h"
#include "ui/ScreenLife.h"
#include "ui/hud/LoadinIconView.h"

#include <functional>
#include <memory>
#include <string>

class Settings;
class SoundSystem;

namespace eng {
class Button;
class Label;
class Slider;
} // namespace eng

class OptionsView : public eng::Layer {
public:
    static constexpr int MARKER_Z = 100; // the loading marker, above the layout
    static constexpr const char* LAYOUT = "res/options_layout.csb";

    // Opens the language screen; it calls `chosen` once a language was chosen.
    using LanguageScreenOpener = std::function<void(std::function<void()> chosen)>;
    // Opens the tips screen.
    using TipsScreenOpener = std::function<void()>;
    // The screens that open those (installed by the start-up screens); without one the button
    // is disabled.
    static void setLanguageScreenOpener(LanguageScreenOpener opener);
    static void setTipsScreenOpener(TipsScreenOpener opener);

    // The screen over the player's settings (volumes, account) and the sound system that
    // applies the volumes. The menu manager opens it.
    static OptionsView* create(Settings& settings, SoundSystem& sound);
    ~OptionsView() override;

    // The update request of the account with the player's values; the marker covers the screen
    // until the reply.
    void updateUser(Player* player, int type, std::string fid);

    // Puts every text in the language now loaded.
    void retitle();
    void close();

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    eng::Slider* getMusicSlider() const { return musicSlider; }
    eng::Slider* getEffectsSlider() const { return effectsSlider; }
    eng::Button* getConnectButton() const { return connectButton; }
    eng::Button* getLanguageButton() const { return languageButton; }
    eng::Button* getTipsButton() const { return tipsButton; }
    bool isWaiting() const { return marker.isShown(); }

private:
    OptionsView(Settings& settings, SoundSystem& sound);
    void sliderReleased();
    void confirm(const std::string& question, int eventType);
    void connectFacebook();
    // The update's reply: the button shows "connected", or the old account values come back.
    void onUpdated(int status, bool updated);
    void showConnected(bool connected);

    Settings& settings;
    SoundSystem& sound;
    std::unique_ptr<Facebook> facebook;
    bool connected = false;                // the account is linked to the social network
    ScreenLife life;                       // replies check it
    CoveringMarker marker{this, MARKER_Z}; // child while a request runs

    eng::Node* layout = nullptr; // child
    eng::Label* title = nullptr;
    eng::Label* musicLabel = nullptr;
    eng::Label* effectsLabel = nullptr;
    eng::Slider* musicSlider = nullptr;
    eng::Slider* effectsSlider = nullptr;
    eng::Button* restartButton = nullptr;
    eng::Button* newGameButton = nullptr;
    eng::Button* connectButton = nullptr;
    eng::Button* languageButton = nullptr;
    eng::Button* tipsButton = nullptr;
    eng::Button* closeButton = nullptr;
};
