/*
 * Connects the options layout to the settings, the sound system and the account service. The
 * constructor binds the widgets, works out whether the account is already linked and hands over to
 * retitle, which writes the texts and the state of the connect button. Linking runs in two steps,
 * a login to the social network and then an account update, with the marker up during the second.
 * Replies that come late check the screen's watch before they touch the view. The openers of the
 * language and tips screens are shared by all options screens and have to be set before one is
 * created.
 */
#include "ui/frontend/OptionsView.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "online/Accounts.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "platform/SoundSystem.h"
#include "progression/Language.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/frontend/FacebookConsentView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/LoadinIconView.h"
#include "ui/hud/MenuManager.h"

#include <utility>

namespace {

// Created on first use, so it can be set at any point of the start-up; it is empty until then.
OptionsView::LanguageScreenOpener& languageOpener() {
    static OptionsView::LanguageScreenOpener opener;
    return opener;
}

OptionsView::TipsScreenOpener& tipsOpener() {
    static OptionsView::TipsScreenOpener opener;
    return opener;
}

} // namespace

// The constructor reads the opener to enable or disable the button, so setting it later does not
// change a screen that is already open.
void OptionsView::setLanguageScreenOpener(LanguageScreenOpener opener) {
    languageOpener() = std::move(opener);
}

void OptionsView::setTipsScreenOpener(TipsScreenOpener opener) {
    tipsOpener() = std::move(opener);
}

OptionsView* OptionsView::create(Settings& settings, SoundSystem& sound) {
    return new OptionsView(settings, sound);
}

OptionsView::OptionsView(Settings& settings, SoundSystem& sound)
    : settings(settings), sound(sound), facebook(std::make_unique<Facebook>()) {
    setName("OptionsView");
    FacebookConsentView::install();
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    auto label = [this](const char* name) {
        return ViewLayout::child<eng::Label>(layout, LAYOUT, name);
    };
    auto button = [this](const char* name) {
        return ViewLayout::child<eng::Button>(layout, LAYOUT, name);
    };
    auto slider = [this](const char* name) {
        return ViewLayout::child<eng::Slider>(layout, LAYOUT, name);
    };
    title = label("title");
    musicLabel = label("musicLabel");
    effectsLabel = label("effectsLabel");
    musicSlider = slider("musicVolumeSlider");
    effectsSlider = slider("effectsVolumeSilder");
    restartButton = button("restartLabelBtn");
    newGameButton = button("newGameBtn");
    connectButton = button("connectFacebook");
    languageButton = button("languageBtn");
    tipsButton = button("tipsBtn");
    closeButton = button("closeButton");

    // The cast drops any fraction: a stored 49.9 puts the slider at 49.
    musicSlider->setPercent(static_cast<int>(settings.musicVolume));
    effectsSlider->setPercent(static_cast<int>(settings.sfxVolume));
    musicSlider->setOnReleased([this](eng::Slider*) { sliderReleased(); });
    effectsSlider->setOnReleased([this](eng::Slider*) { sliderReleased(); });
    restartButton->setCallback(
        [this](eng::Button*) { confirm("rusure_restart", EVENT_RESTART_LEVEL); });
    newGameButton->setCallback(
        [this](eng::Button*) { confirm("rusure_newgame", EVENT_START_NEW_GAME); });
    connectButton->setCallback([this](eng::Button*) { connectFacebook(); });
    languageButton->setCallback([this](eng::Button*) {
        if (languageOpener()) {
            // The language screen may call back after this one has closed, so the watch is taken
            // now and tested before the view is used.
            const ScreenLife::Watch screen = life.watch();
            languageOpener()([this, screen] {
                if (ScreenLife::isOpen(screen)) {
                    retitle();
                }
            });
        }
    });
    tipsButton->setCallback([](eng::Button*) {
        if (tipsOpener()) {
            tipsOpener()();
        }
    });
    closeButton->setCallback([this](eng::Button*) { close(); });
    // Without an opener the button is both disabled and drawn dim; the callback tests again, as
    // the opener may change while the screen is open.
    languageButton->setEnabled(static_cast<bool>(languageOpener()));
    languageButton->setBright(static_cast<bool>(languageOpener()));
    tipsButton->setEnabled(static_cast<bool>(tipsOpener()));
    tipsButton->setBright(static_cast<bool>(tipsOpener()));

    // Linked: the social network is logged in and the account holds its credentials (a link
    // the service refused leaves the network logged in but the account as it was).
    Player social;
    // The scratch player gives the stored social password the form that pass has, so that the two
    // can be compared.
    social.setPassword(settings.socialPassword);
    connected = facebook->isLoggedIn() && settings.player.pass == social.pass;
    // Comes after connected is set, because retitle passes it on to showConnected.
    retitle();
}

OptionsView::~OptionsView() = default;

void OptionsView::retitle() {
    title->setString(localizedText("settings"));
    musicLabel->setString(localizedText("music"));
    effectsLabel->setString(localizedText("sfx"));
    restartButton->setTitleText(localizedText("restartLevel"));
    newGameButton->setTitleText(localizedText("newgame"));
    tipsButton->setTitleText(localizedText("tipsBtn"));
    Language* language = getTextLanguage();
    // Without a loaded language the button falls back to "English".
    languageButton->setTitleText(language != nullptr ? language->getName() : "English");
    // The connect button's text depends on the link as well as the language, so it is rewritten
    // with the state unchanged.
    showConnected(connected);
}

// A linked account leaves the button disabled and dim, so it cannot start a second link.
void OptionsView::showConnected(bool isConnected) {
    connected = isConnected;
    connectButton->setTitleText(localizedText(connected ? "connected" : "connect"));
    connectButton->setEnabled(!connected);
    connectButton->setBright(!connected);
}

void OptionsView::close() {
    removeFromParent();
}

// Serves both sliders and stores both values, whichever was released. The settings are written
// before the sound system is told to update.
void OptionsView::sliderReleased() {
    settings.musicVolume = static_cast<float>(musicSlider->getPercent());
    settings.sfxVolume = static_cast<float>(effectsSlider->getPercent());
    settings.save();
    sound.updateVolume();
}

// Both arguments are needed only here: the question is a text key, and the event goes out from the
// dialog's callback. That callback holds just the event number, so it does not depend on this
// view.
void OptionsView::confirm(const std::string& question, int eventType) {
    AlertDialog* dialog =
        AlertDialog::show(localizedText("settings"), localizedText(question), nullptr,
                          [eventType] { bb::EventDispatcher::getInstance()->notify(eventType); });
    dialog->setTag(MenuManager::MODAL_TAG);
}

void OptionsView::connectFacebook() {
    // The marker is up while an update runs, so a second tap cannot send another request over the
    // first.
    if (connected || marker.isShown()) {
        return;
    }
    facebook->login([this](bool ok, std::string name, std::string email, std::string id) {
        if (!ok) {
            Log::write("FACEBOOK LOGIN FAILour");
            return;
        }
        Log::write("FACEBOOK LOGGED IN GOOD");
        Player& player = settings.player;
        // Kept whole, because the three values below are overwritten before the service has
        // accepted them.
        Player before = player;
        player.email = email;
        player.setPassword(settings.socialPassword);
        player.user = name;
        const ScreenLife::Watch screen = life.watch();
        marker.show();
        // The reply holds its own copy of the old values and a reference to the player in the
        // settings, not to anything inside this view.
        Accounts::updateUser(&player, ACCOUNT_SOCIAL, id,
                             [this, screen, before, &player](AccountResult result) {
                                 bool updated = result.outcome == AccountOutcome::UPDATED;
                                 // Done before the test of the screen, so that a refused link is
                                 // undone even when the player has closed the options meanwhile.
                                 if (!updated) {
                                     // The service does not know these credentials.
                                     player.email = before.email;
                                     player.pass = before.pass;
                                     player.user = before.user;
                                 }
                                 if (ScreenLife::isOpen(screen)) {
                                     onUpdated(result.status, updated);
                                 }
                             });
    });
}

// Nothing here puts the player's old values back after a refusal; connectFacebook sends its own
// request so that it can.
void OptionsView::updateUser(Player* player, int type, std::string fid) {
    const ScreenLife::Watch screen = life.watch();
    marker.show();
    Accounts::updateUser(player, type, std::move(fid), [this, screen](AccountResult result) {
        if (ScreenLife::isOpen(screen)) {
            onUpdated(result.status, result.outcome == AccountOutcome::UPDATED);
        }
    });
}

void OptionsView::onUpdated(int status, bool updated) {
    // Comes first, so the marker goes away on success and on refusal alike.
    marker.hide();
    if (updated) {
        showConnected(true);
        return;
    }
    // 409 is HTTP's conflict status and gets its own message. Other refusals show the network text
    // with the number, so a 500 ends in ":500".
    if (status == 409) {
        ErrorInfoView::show(localizedText("userexist"));
    } else {
        ErrorInfoView::show(localizedText("ntwkerrr") + ":" + std::to_string(status));
    }
}
