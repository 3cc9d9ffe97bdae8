#include "ui/hud/MenuManager.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "engine/Director.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/EmergencyBuilding.h"
#include "persistence/Settings.h"
#include "persistence/TextNumbers.h"
#include "platform/SoundSystem.h"
#include "progression/Messages.h"
#include "progression/Tutorial.h"
#include "scene/CelebrationEffect.h"
#include "ui/TouchGuard.h"
#include "ui/construction/InventoryView.h"
#include "ui/construction/ShopView.h"
#include "ui/frontend/AchievementsView.h"
#include "ui/frontend/GameWonView.h"
#include "ui/frontend/LevelUpView.h"
#include "ui/frontend/MissionsView.h"
#include "ui/frontend/OptionsView.h"
#include "ui/frontend/WelcomeScreen.h"
#include "ui/frontend/WelcomeSelectRegionView.h"
#include "ui/hud/ATCView.h"
#include "ui/hud/AirlinesView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/RemoveCrashedPlaneMenu.h"
#include "ui/social/ChatView.h"
#include "ui/social/LeaderboardView.h"

namespace {
bool welcomeScreensShown = false; // see setWelcomeScreensShown
}

void MenuManager::setWelcomeScreensShown(bool shown) {
    welcomeScreensShown = shown;
}

MenuManager* MenuManager::create(GameSession& session, const Json& catalogue) {
    return new MenuManager(session, catalogue);
}

MenuManager::MenuManager(GameSession& session, const Json& catalogue)
    : session(session), catalogue(catalogue) {
    setName("MenuManager");
    scheduleUpdate();
}

void MenuManager::update(float /*dt*/) {
    if (waitingNotices.empty() || noticeMustWait()) {
        return;
    }
    const WaitingNotice notice = waitingNotices.front();
    waitingNotices.pop_front();
    if (Airline* airline = session.getAirport().getAirlineWithId(notice.airlineId)) {
        openAirlineNotice(airline, notice.text);
    }
}

void MenuManager::onEvent(const bb::Event& event) {
    switch (event.type) {
    case EVENT_SHOW_MESSAGE:
        ErrorInfoView::show(event.text);
        break;
    case EVENT_PLANE_CRASHED:
        // The notice waits until the crash itself has been seen on the map.
        bb::EventDispatcher::getInstance()->notify(EVENT_DELAYED_MENU, event.packet, "",
                                                   CRASH_NOTICE_DELAY);
        break;
    case EVENT_DELAYED_MENU:
        showAirlineNotice(airlineOfEvent(event), localizedText("planeCrashed"));
        break;
    case EVENT_AIRLINE_OFFER_WITHDRAWN:
        showAirlineNotice(airlineOfEvent(event), localizedText("event_airlineOffwitdrawn"));
        break;
    case EVENT_AIRLINE_OFFER:
        showAirlineNotice(airlineOfEvent(event), localizedText("evt_new_offer"));
        break;
    case EVENT_CONTRACT_TERMINATED:
        showAirlineNotice(airlineOfEvent(event), localizedText("evt_contrct_term"));
        break;
    case EVENT_CONTRACT_SIGNED:
        if (Airline* airline = airlineOfEvent(event)) {
            showAirlineNotice(airline, bb::String::replaceFromStringOccurenceOf(
                                           localizedText("evt_new_cntrct"), "%", airline->name));
        }
        break;
    case EVENT_AIRLINE_REP_LOW:
        showAirlineNotice(airlineOfEvent(event), localizedText("repTooLow"));
        break;
    case EVENT_PLANE_DIVERTED:
        showAirlineNotice(airlineOfEvent(event), localizedText("planeDivert"));
        break;
    case EVENT_DIVERT_NO_RUNWAY:
        showAirlineNotice(airlineOfEvent(event), localizedText("planeDvtValidNoRwy"));
        break;
    case EVENT_ACHIEVEMENTS_BUTTON:
        openScreen(AchievementsView::create(session.getAchievements()));
        break;
    case EVENT_MISSIONS_BUTTON:
        openScreen(MissionsView::create(session.getMissions(), catalogue));
        break;
    case EVENT_LEVEL_UP:
        openLevelUp();
        break;
    case EVENT_FIVE_STAR_RATING:
        openScreen(GameWonView::create());
        break;
    case EVENT_ATC_NEXT_PLANE: {
        // Outside the tutorial the traffic keeps running under the approach list.
        Tutorial& tutorial = session.getTutorial();
        openScreen(ATCView::create(session.getAirTraffic(), &tutorial, catalogue), tutorial.isOn());
        break;
    }
    case EVENT_OPEN_AIRLINES: {
        Tutorial& tutorial = session.getTutorial();
        if (!tutorial.isOn() || tutorial.isTriggerEvent(EVENT_OPEN_AIRLINES)) {
            openScreen(AirlinesView::create(session.getAirport(), &tutorial, catalogue));
        }
        break;
    }
    case EVENT_ACHIEVEMENT_UNLOCKED:
        ErrorInfoView::show(event.text + " " + localizedText("unlocked"));
        break;
    case EVENT_MISSION_COMPLETED:
        ErrorInfoView::show(localizedText("mission_complete"));
        break;
    case EVENT_OPEN_SHOP:
        openShop();
        break;
    case EVENT_RUNWAY_POTHOLES:
        AlertDialog::show(localizedText("info"), localizedText("potholeMsg"), nullptr, nullptr)
            ->setTag(MODAL_TAG);
        break;
    case EVENT_CRASHED_PLANE_DROPPED:
        openCrashedPlaneMenu(event);
        break;
    case EVENT_NEW_GAME_LOADED:
        if (welcomeScreensShown && !session.isViewOnly()) {
            openScreen(WelcomeScreen::create(session.getAirport()));
        }
        break;
    case EVENT_WELCOME_DONE:
        if (welcomeScreensShown && session.settings != nullptr) {
            openScreen(WelcomeSelectRegionView::create(*session.settings));
        }
        break;
    case EVENT_INVENTORY_BUTTON: {
        Settings& settings =
            session.settings != nullptr ? *session.settings : Settings::getInstance();
        // A gift the service took is saved at once: the unit has already left for the friend.
        openScreen(InventoryView::create(
            session.getAirport(), settings, [this] { session.saveGame(); }, catalogue));
        break;
    }
    case EVENT_SETTINGS_BUTTON:
        openScreen(OptionsView::create(Settings::getInstance(), SoundSystem::getInstance()));
        break;
    case EVENT_LEADERBOARD_BUTTON:
        openScreen(LeaderboardView::create());
        break;
    case EVENT_SOCIAL_BUTTON:
        // Gifts move units of the own airport: never from another player's.
        if (!session.isViewOnly()) {
            GameSession& game = session;
            openScreen(ChatView::create(
                session.getAirport(), ChatView::TAB_WORLD_CHAT,
                session.settings != nullptr ? *session.settings : Settings::getInstance(),
                [&game] { game.saveGameOverride ? game.saveGameOverride() : game.saveGame(); }));
        }
        break;
    default:
        break;
    }
}

void MenuManager::openCrashedPlaneMenu(const bb::Event& event) {
    auto* plane = objectCast<Airplane>(dynamic_cast<GameObject*>(event.packet));
    if (plane == nullptr) {
        return;
    }
    Airport& airport = session.getAirport();
    EmergencyBuilding* building = nullptr;
    for (GameObject* object : airport.objects) {
        if (object->getID() == event.value) {
            building = objectCast<EmergencyBuilding>(object);
            break;
        }
    }
    openScreen(RemoveCrashedPlaneMenu::create(airport, plane, building, catalogue));
}

// The session recorded the finished level just before the manager heard event 50. Its bonus is
// paid as the screen opens, before the save of event 50, so neither closing the screen nor
// killing the game with it open loses the money; the screen only shows it.
void MenuManager::openLevelUp() {
    if (session.levelUps.empty()) {
        return;
    }
    const LevelUp record = session.levelUps.front();
    session.payLevelUpBonus();
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    addChild(CelebrationEffect::create(static_cast<int>(visible.height)));
    openScreen(LevelUpView::create(record, session.getAirport().level, catalogue));
}

bool MenuManager::isModalOpen() const {
    if (getChildByTag(MODAL_TAG) != nullptr) {
        return true;
    }
    eng::Node* scene = eng::Director::getInstance().getRunningScene();
    return scene != nullptr && scene->getChildByTag(MODAL_TAG) != nullptr;
}

void MenuManager::openScreen(eng::Node* screen, bool modal) {
    if (modal) {
        screen->setTag(MODAL_TAG);
    }
    AlertDialog::centerMenuView(screen);
    swallowTouchesBelow(screen);
    addChild(screen);
}

void MenuManager::openShop() {
    // One shop at a time: while its edit bar is up the HUD below can be pressed again.
    for (eng::Node* child : getChildren()) {
        if (dynamic_cast<ShopView*>(child) != nullptr) {
            return;
        }
    }
    Settings& settings = session.settings != nullptr ? *session.settings : Settings::getInstance();
    ShopView* shop =
        ShopView::create(session.getAirport(), session.getTutorial(), settings,
                         textToInt(catalogue.get("settings", "clickTouchOffset", 0)), catalogue);
    // The shop guards its own layout against touches: while its edit bar is up the map below
    // takes them, so it is not opened with openScreen's guard.
    shop->setTag(MODAL_TAG);
    AlertDialog::centerMenuView(shop);
    addChild(shop);
    shop->setup();
}

// A notice never covers another screen: it waits until the player has closed the one open.
// The airlines list is the exception, as the notice of a contract there answers its own button.
bool MenuManager::noticeMustWait() const {
    const auto blocks = [](const eng::Node* parent) {
        for (eng::Node* child : parent->getChildren()) {
            if (child->getTag() == MODAL_TAG && dynamic_cast<AirlinesView*>(child) == nullptr) {
                return true;
            }
        }
        return false;
    };
    // The daily rewards sit beside the manager, dialogs directly in the scene.
    const eng::Node* beside = getParent();
    const eng::Node* scene = eng::Director::getInstance().getRunningScene();
    return blocks(this) || (beside != nullptr && blocks(beside)) ||
           (scene != nullptr && blocks(scene));
}

void MenuManager::showAirlineNotice(Airline* airline, const std::string& text) {
    if (airline == nullptr) {
        return;
    }
    if (noticeMustWait() || !waitingNotices.empty()) {
        waitingNotices.push_back({airline->getAirlineId(), text});
        return;
    }
    openAirlineNotice(airline, text);
}

void MenuManager::openAirlineNotice(Airline* airline, const std::string& text) {
    AlertDialog* dialog = AlertDialog::showAirlineDialogue(airline->getAirlineId(), airline->name,
                                                           text, nullptr, nullptr, catalogue);
    // The dialogue comes up in the running scene; it moves under the manager, above the HUD.
    eng::RefPtr<AlertDialog> hold(dialog);
    dialog->removeFromParent(false);
    dialog->setTag(MODAL_TAG);
    addChild(dialog);
}

Airline* MenuManager::airlineOfEvent(const bb::Event& event) const {
    auto* object = dynamic_cast<GameObject*>(event.packet);
    if (auto* airline = objectCast<Airline>(object)) {
        return airline;
    }
    if (auto* plane = objectCast<Airplane>(object)) {
        return session.getAirport().getAirlineWithId(plane->airlineID);
    }
    return nullptr;
}
