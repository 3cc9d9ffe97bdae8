/*
 * Plays a GameSession from a plain loop and measures it. The constructor loads a game and delivers
 * the events this posted; run() then cuts a time span into frames, and each frame lets the
 * autopilot act, advances the session and samples the money and the vehicles' progress. Event
 * counts gather in the tally meanwhile. A report joins those counts with the airport's state at
 * the moment of asking, and toJson() writes it as one JSON object.
 */
#include "sim/HeadlessGame.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "persistence/Settings.h"
#include "progression/Achievements.h"
#include "sim/Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

AIRPORT_START_MODES modeOf(HeadlessGame::Start start) {
    switch (start) {
    case HeadlessGame::Start::CONTINUE:
        return START_CONTINUE;
    case HeadlessGame::Start::RESTART:
        return START_RESTART_LEVEL;
    // TUTORIAL lands here too: it is a new game plus the region event that the constructor posts.
    default:
        return START_NEW_GAME;
    }
}

} // namespace

HeadlessGame::HeadlessGame(Start start, bool withAutopilot, const Json& catalogue)
    : session(std::make_unique<GameSession>(modeOf(start), catalogue)) {
    session->settings = &Settings::getInstance();
    // Made before loading, so that it is there when the update below delivers what loading posted.
    tally = std::make_unique<EventTally>();
    bb::EventDispatcher* queue = bb::EventDispatcher::getInstance();
    startReport = session->initScenary();
    if (start == Start::TUTORIAL) {
        // The region choice of a first game starts the tutorial.
        queue->notify(EVENT_REGION_SELECTED);
    }
    // Delivers what loading posted (the new game's event 62, the region choice), as the first
    // frame of the scene would, before anything plays.
    queue->update(0);
    // Starts from the loaded balance, once the first events have had their effect, so the minimum
    // is one the game really had.
    minMoney = session->getAirport().getMoney();
    if (withAutopilot) {
        autopilot = std::make_unique<Autopilot>(*session, catalogue);
    }
}

HeadlessGame::~HeadlessGame() {
    // The autopilot was given a reference to the session, so it goes first, whatever the order of
    // the members.
    autopilot.reset();
}

// Can be called repeatedly: game and wall time add up over the calls. `dt` must be above zero, as
// the frame count is a division by it.
void HeadlessGame::run(double seconds, double dt) {
    const auto began = std::chrono::steady_clock::now();
    // Whole frames, then a last one of what is left (fractions of a frame are allowed); a span
    // within rounding of a whole number of frames has no last one.
    const double frames = std::floor(seconds / dt + 1e-6);
    for (double i = 0; i < frames; ++i) {
        frame(static_cast<float>(dt));
    }
    // For 0.3 s in steps of 0.1 the quotient is just under 3; the added 1e-6 lifts it to 3 frames,
    // and the rest, a hair below zero, plays nothing. For 1 s in steps of 0.3 there are 3 frames
    // and a last one of 0.1.
    const double rest = seconds - frames * dt;
    if (rest > dt * 1e-6) {
        frame(static_cast<float>(rest));
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void HeadlessGame::frame(float dt) {
    // Acts once per frame, however long, and before the session, so its actions are in place when
    // the steps run.
    if (autopilot != nullptr) {
        autopilot->update(dt);
    }
    // The whole frame is played: a window frame counts for at most FixedStep::MAX_FRAME, so a
    // longer one is handed to the session in pieces of that.
    for (double left = dt; left > 0; left -= FixedStep::MAX_FRAME) {
        session->frame(static_cast<float>(std::min(left, FixedStep::MAX_FRAME)));
    }
    // Counts the time asked for, even while play is paused: the result of the session's frame is
    // not used.
    gameSeconds += dt;
    minMoney = std::min(minMoney, session->getAirport().getMoney());
    if (gameSeconds >= nextWatch) {
        // Counted from now, not from the previous mark, so a frame of 5 s leads to one look and
        // not to five.
        nextWatch = gameSeconds + 1;
        watchVehicles();
    }
}

// Compares each moving vehicle's count of waypoints left with the one from the last look. The map
// is built anew every time, and old keys are only compared as addresses, so a vehicle deleted in
// between is never touched.
void HeadlessGame::watchVehicles() {
    std::map<const Vehicle*, PathProgress> moving;
    for (const GameObject* object : session->getAirport().objects) {
        const auto* vehicle = objectCast<Vehicle>(object);
        const auto* plane = objectCast<Airplane>(object);
        if (vehicle == nullptr || !vehicle->active || vehicle->path.empty() ||
            (plane != nullptr && plane->taxinPaused)) {
            // Leaving a vehicle out also forgets its entry, so its wait starts from zero when it
            // moves again.
            continue;
        }
        PathProgress seen{vehicle->path.size(), gameSeconds, false};
        const auto before = progress.find(vehicle);
        if (before != progress.end() && before->second.waypointsLeft == seen.waypointsLeft) {
            // Same count as before: the old entry is kept with its older `since`, which lets the
            // wait grow over several looks. A changed count keeps the new entry and restarts the
            // clock.
            seen = before->second;
            if (!seen.stalled && gameSeconds - seen.since > STALL_LIMIT) {
                // The flag makes one standstill count once; a vehicle that gets on and sticks
                // again is counted again.
                seen.stalled = true;
                ++stalledVehicles;
            }
        }
        moving[vehicle] = seen;
    }
    progress = std::move(moving);
}

HeadlessReport HeadlessGame::report() const {
    // The fields set below are known only to this object, so reportOf cannot fill them.
    HeadlessReport r = reportOf(*session, *tally, startReport.origin);
    r.gameSeconds = gameSeconds;
    r.wallSeconds = wallSeconds;
    r.minMoney = minMoney;
    r.stalledVehicles = stalledVehicles;
    return r;
}

std::string jsonNumber(double value) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value)) {
        return "0";
    }
    char text[32];
    // Six significant digits: 1234567 becomes 1.23457e+06, which is still a valid JSON number.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

HeadlessReport reportOf(GameSession& session, const EventTally& tally, GameOrigin origin) {
    const Airport& airport = session.getAirport();
    const auto count = [&tally](int type) {
        // A lookup with find, because a type that was never delivered has no entry and the tally
        // is const.
        const auto it = tally.deliveries.find(type);
        return it == tally.deliveries.end() ? 0 : it->second;
    };
    HeadlessReport r;
    r.level = airport.level;
    r.xp = airport.currentXp;
    r.xpRequired = airport.xpRequired;
    r.rep = airport.rep;
    r.rating = airport.rating;
    r.money = airport.getMoney();
    r.gold = airport.getGold();
    r.landings = count(EVENT_PLANE_LANDED);
    r.takeoffs = count(EVENT_PLANE_DEPARTED);
    r.delays = count(EVENT_PLANE_DELAYED);
    r.crashes = count(EVENT_PLANE_CRASHED);
    // Two event types both count as a diversion.
    r.diverts = count(EVENT_PLANE_DIVERTED) + count(EVENT_DIVERT_NO_RUNWAY);
    r.arrivals = count(EVENT_PLANE_APPROACHING);
    for (const GameObject* object : airport.objects) {
        const auto* building = objectCast<Building>(object);
        if (building != nullptr && building->active) {
            ++r.buildings;
        }
    }
    r.engineers = static_cast<int>(airport.engineers.size());
    r.airlinesContracted = static_cast<int>(
        std::count_if(airport.airlines.begin(), airport.airlines.end(),
                      [](const Airline* a) { return a->state == Airline::CONTRACTED; }));
    r.missionsCompleted = count(EVENT_MISSION_COMPLETED);
    for (const auto& achievement : session.getAchievements().getList()) {
        r.achievementsUnlocked += achievement->unlocked ? 1 : 0;
    }
    r.tutorialOn = airport.isTutorialOn();
    r.upgradesFinished = tally.upgradesFinished;
    r.constructionsFinished = tally.constructionsFinished;
    switch (origin) {
    case GameOrigin::SAVE:
        r.startedFrom = "save";
        break;
    case GameOrigin::LEVEL_SNAPSHOT:
        r.startedFrom = "level_snapshot";
        break;
    case GameOrigin::NEW_GAME:
        r.startedFrom = "new_game";
        break;
    case GameOrigin::VIEWED:
        r.startedFrom = "viewed";
        break;
    default:
        r.startedFrom = "nothing";
        break;
    }
    // The whole table goes along, including types that have no field of their own.
    r.events = tally.deliveries;
    return r;
}

std::string HeadlessReport::toJson() const {
    std::ostringstream out;
    out << "{\"game_seconds\":" << jsonNumber(gameSeconds)
        << ",\"wall_seconds\":" << jsonNumber(wallSeconds) << ",\"level\":" << level
        << ",\"xp\":" << xp << ",\"xp_required\":" << xpRequired << ",\"rep\":" << jsonNumber(rep)
        << ",\"rating\":" << jsonNumber(rating) << ",\"money\":" << jsonNumber(money)
        << ",\"gold\":" << gold << ",\"landings\":" << landings << ",\"takeoffs\":" << takeoffs
        << ",\"delays\":" << delays << ",\"crashes\":" << crashes << ",\"diverts\":" << diverts
        << ",\"arrivals\":" << arrivals << ",\"buildings\":" << buildings
        << ",\"engineers\":" << engineers << ",\"airlines_contracted\":" << airlinesContracted
        << ",\"missions_completed\":" << missionsCompleted
        << ",\"achievements_unlocked\":" << achievementsUnlocked
        << ",\"tutorial_on\":" << (tutorialOn ? "true" : "false")
        << ",\"min_money\":" << jsonNumber(minMoney)
        << ",\"upgrades_finished\":" << upgradesFinished
        << ",\"constructions_finished\":" << constructionsFinished
        << ",\"stalled_vehicles\":" << stalledVehicles << ",\"started_from\":\"" << startedFrom
        << "\",\"events\":{";
    bool first = true;
    // Object keys must be strings in JSON, hence the quotes around the number: one delivery of 50
    // and two of 62 give "50":1,"62":2.
    for (const auto& [type, n] : events) {
        out << (first ? "" : ",") << '"' << type << "\":" << n;
        first = false;
    }
    // The first brace closes the events, the second the report.
    out << "}}";
    return out.str();
}
