/*
 * Builds the loading screen, loads one group of atlas textures per frame, then replaces itself
 * with the next scene. The constructor draws the tip, builds the screen and reads the atlas index;
 * from then on update drives everything, first through loadSheet and then through route. Two
 * things hold routing back: the ready flag, set after the last sheet, and a child carrying
 * MODAL_TAG. The static helpers keep no state in the view, so other screens can build the same
 * picture, tip line and marker.
 */
#include "ui/frontend/SplashView.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Textures.h"
#include "persistence/Json.h"
#include "persistence/Settings.h"
#include "platform/SoundSystem.h"
#include "progression/Language.h"
#include "scene/AirportView.h"
#include "scene/ViewRandom.h"
#include "ui/TouchGuard.h"
#include "ui/frontend/LanguageSelectionView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/LoadinIconView.h"

#include <algorithm>
#include <rapidjson/document.h>

namespace {

const char* ATLAS_INDEX = "res/atlases.json";
const char* TIP_FONT = "res/Hobo.ttf";
const char* SYSTEM_FONT = "Arial";
const eng::Color4B TIP_COLOUR{255, 165, 0, 255};
const eng::Color4B TIP_OUTLINE{60, 30, 0, 255};

// A static inside a function is built on first use, so the screen can be installed at any time,
// however early. Until then the function is empty, which route tests before calling it.
SplashView::RegistrationScreen& registrationScreen() {
    static SplashView::RegistrationScreen screen;
    return screen;
}

} // namespace

SplashView::Route SplashView::routeFor(const Settings& settings) {
    Route route;
    route.registration = !settings.registered;
    // Both flags are needed to resume: a player who is registered but has not finished the
    // tutorial gets START_NEW_GAME, and so does an unregistered one whose tutorial is done.
    route.mode = settings.registered && settings.tutorialDone ? START_CONTINUE : START_NEW_GAME;
    return route;
}

std::string SplashView::randomTipKey(const Json& catalogue) {
    const int count = catalogue.getCount("tips");
    if (count <= 0) {
        return {};
    }
    // Indices start at 0, so with five tips the draw is given the bounds 0 and 4.
    return catalogue.get("tips", "tip", ViewRandom::getRand(0, count - 1));
}

std::string SplashView::tipLineText(Language& language, const std::string& tipKey) {
    // An empty key is not looked up; the line then ends after the colon and space.
    const std::string tip = tipKey.empty() ? std::string() : language.getStringForKey(tipKey);
    return language.getStringForKey("tip") + ": " + tip;
}

AIRPORT_START_MODES SplashView::guestMode(const Settings& settings) {
    return settings.tutorialDone ? START_CONTINUE : START_NEW_GAME;
}

void SplashView::setRegistrationScreen(RegistrationScreen screen) {
    registrationScreen() = std::move(screen);
}

SplashView* SplashView::create(const Json& catalogue, Settings& settings, Language& language) {
    return new SplashView(catalogue, settings, language);
}

void SplashView::addPicture(eng::Node* scene) {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    eng::Sprite* picture = eng::Sprite::create(PICTURE);
    picture->setName("splash");
    const eng::Size size = picture->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // The larger ratio covers the screen, the smaller would leave bars. A 1000 x 500 picture
        // on an 800 x 600 screen has ratios 0.8 and 1.2; at 1.2 it measures 1200 x 600 and
        // overhangs the sides. The check above avoids dividing by zero for a picture without a
        // size.
        picture->setScale(std::max(visible.width / size.width, visible.height / size.height));
    }
    picture->setPosition(visible.width / 2, visible.height / 2);
    scene->addChild(picture);
}

eng::Label* SplashView::addLoadingScreen(eng::Node* scene, const std::string& tipText,
                                         bool fontSupported) {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    addPicture(scene);

    eng::Label* tip = fontSupported
                          ? eng::Label::createWithTTF(tipText, TIP_FONT, TIP_FONT_SIZE)
                          : eng::Label::createWithSystemFont(tipText, SYSTEM_FONT, TIP_FONT_SIZE);
    // placeMarker finds the tip line and the marker by these names, so both must be named and
    // added to the scene before it is called.
    tip->setName("tipLine");
    tip->setTextColor(TIP_COLOUR);
    tip->enableOutline(TIP_OUTLINE, 2);
    tip->setMaxLineWidth(visible.width - 40);
    tip->setAlignment(eng::TextAlign::Center);
    // The line stands on y = TIP_Y, so its descenders stay on the screen.
    tip->setAnchorPoint({0.5f, 0});
    tip->setPosition(visible.width / 2, TIP_Y);
    scene->addChild(tip);

    LoadinIconView* marker = LoadinIconView::create(false);
    marker->setName("loadingMarker");
    scene->addChild(marker);
    placeMarker(scene);
    return tip;
}

void SplashView::placeMarker(eng::Node* scene) {
    auto* tip = scene->getChildByName("tipLine");
    auto* marker = dynamic_cast<LoadinIconView*>(scene->getChildByName("loadingMarker"));
    if (tip == nullptr || marker == nullptr) {
        return;
    }
    // A tip of two lines would run under the marker: the marker then stands just above it.
    const float tipTop = TIP_Y + tip->getContentSize().height;
    const float half = marker->getIcon()->getContentSize().height / 2;
    const float width = eng::Director::getInstance().getVisibleSize().width;
    // With a tip 40 points high and an icon 60 high, the tip's top is at 18 + 40 = 58 and the
    // marker's centre goes to 58 + 30 = 88 instead of 80. The tip's height decides this, so the
    // marker must be placed again whenever the text or font changes.
    marker->setPosition(width / 2, std::max(MARKER_Y, tipTop + half));
}

std::vector<std::string> SplashView::sheetPictures(const std::string& indexText, int sheet) {
    std::vector<std::string> pictures;
    rapidjson::Document index;
    index.Parse(indexText.c_str(), indexText.size());
    // Unparsable text or a missing list gives no pictures, so loadSheet has nothing to load and
    // still counts the sheet.
    if (index.HasParseError() || !index.IsObject() || !index.HasMember("atlases") ||
        !index["atlases"].IsArray()) {
        return pictures;
    }
    const auto& atlases = index["atlases"].GetArray();
    // Sheet 2 takes entries 2, 8, 14 and so on, so the six sheets together cover each entry
    // exactly once.
    for (rapidjson::SizeType i = static_cast<rapidjson::SizeType>(sheet); i < atlases.Size();
         i += SHEET_COUNT) {
        const auto& atlas = atlases[i];
        if (atlas.IsObject() && atlas.HasMember("file") && atlas["file"].IsString()) {
            // Atlas pictures sit beside their index, as the frame cache finds them.
            pictures.push_back(std::string("res/") + atlas["file"].GetString());
        }
    }
    return pictures;
}

SplashView::SplashView(const Json& catalogue, Settings& settings, Language& language)
    : catalogue(catalogue), settings(settings), language(language) {
    setName("SplashView");
    // A language the game's fonts cannot draw: every text widget draws with the system font.
    eng::Label::setSystemFontForWidgets(!language.isSupported());
    tipKey = randomTipKey(catalogue);
    // The tip line starts empty; refreshTip then fills it from tipKey, which must be drawn before
    // that, and places the marker for the real height.
    tipLine = addLoadingScreen(this, {}, language.isSupported());
    refreshTip();
    if (!settings.languagesShown) {
        openLanguageScreen();
        // Saved as soon as the screen opens, not when it closes, so quitting while it is open does
        // not bring it back at the next launch.
        settings.languagesShown = true;
        settings.save();
    }
    if (!eng::FileUtils::getInstance().readFile(ATLAS_INDEX, atlasIndex)) {
        eng::log(std::string("splash: no sprite-sheet index ") + ATLAS_INDEX);
    }
    scheduleUpdate();
}

void SplashView::openLanguageScreen() {
    LanguageSelectionView* screen =
        LanguageSelectionView::create(catalogue, settings, language, [this] { refreshTip(); });
    // update looks for this tag and does not route while the screen is a child; the sheets go on
    // loading behind it.
    screen->setTag(MODAL_TAG);
    AlertDialog::centerMenuView(screen);
    // The panel stands just above the tip line, which stays readable below it.
    screen->setPanelBottom(TIP_Y + tipLine->getContentSize().height + PANEL_GAP);
    swallowTouchesBelow(screen);
    addChild(screen); // its question dialog comes above it, in the same order
}

void SplashView::refreshTip() {
    tipLine->setString(tipLineText(language, tipKey));
    // The font is chosen anew each time because the language screen can change to a language that
    // the game's font does not support.
    tipLine->setFont(language.isSupported() ? TIP_FONT : SYSTEM_FONT);
    placeMarker(this);
}

void SplashView::loadSheet(int sheet) {
    const std::string name = "res_core/scenaryPack" + std::to_string(sheet);
    eng::log("loading started " + std::to_string(sheet));
    bool failed = false;
    for (const std::string& picture : sheetPictures(atlasIndex, sheet)) {
        // A texture id of 0 marks a failure; the loop goes on, so the sheet's other pictures are
        // still loaded.
        if (eng::TextureCache::getInstance().get(picture).texture == 0) {
            failed = true;
        }
    }
    if (failed) {
        // A sheet that cannot be read still counts: the frames it lacks show placeholders.
        eng::log("loading failed " + name);
    }
    ++sheetsLoaded;
    eng::log("loading done " + std::to_string(sheetsLoaded));
    // The sound system is created in the same frame as the last sheet and before ready is set, so
    // routing cannot come ahead of it.
    if (sheetsLoaded >= SHEET_COUNT) {
        SoundSystem::getInstance();
        ready = true;
    }
}

void SplashView::update(float) {
    if (routed) {
        return;
    }
    // The first six updates load sheets 0 to 5, so the seventh is the earliest that can route.
    if (nextSheet < SHEET_COUNT) {
        loadSheet(nextSheet++); // one sheet a frame, so the marker keeps turning
        return;
    }
    if (!ready || getChildByTag(MODAL_TAG) != nullptr) {
        return;
    }
    route();
}

void SplashView::route() {
    // Set before the scene is replaced, so a further update returns at once and cannot ask for a
    // second scene.
    routed = true;
    unscheduleUpdate();
    // The settings are read only now, so changes made while the splash was showing count.
    const Route next = routeFor(settings);
    eng::Director& director = eng::Director::getInstance();
    if (next.registration && registrationScreen()) {
        director.replaceScene(registrationScreen()(next.mode));
        return;
    }
    // Registered players go to their airport; while no registration screen is installed, so do
    // the others, as guests: routed as a registered player, by the tutorial alone.
    director.replaceScene(AirportView::create(guestMode(settings)));
}
