/*
 * Brings airplanes to the airport in waves. update runs the timers, lets selectWave choose a new
 * pace when the last wave is spent, and has planeApproach create an airplane and queue it with a
 * runway. Queued entries are updated until their time runs out, when arrive lands or diverts the
 * airplane. The pace comes from WaveRules::evaluate, which weighs the reputation gained since the
 * last wave began against maxRep, the sum onServedEvent builds up, and the airport's level.
 */
#include "sim/ATController.h"

#include "content/Factory.h"
#include "core/CTools.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Runway.h"
#include "sim/TruckCommands.h"

#include <algorithm>
#include <vector>

namespace {

float clampTo(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

// B, "reputation as expected": rises from d = -0.1 to 1 at half of what the wave could earn, and
// falls after it, below 0 once d passes p. With nothing to earn (p = 0) and a gain all the same,
// the falling side would divide by zero; the gain is then taken as expected (1): it came from
// somewhere other than this wave's service, so it says nothing about the pace.
double expectedDegree(double d, double p) {
    if (d <= -0.1) {
        return 0;
    }
    if (d == p / 2) {
        return 1;
    }
    if (d < p / 2) {
        // With p = 0.6 the peak is at 0.3: d = 0.1 gives 0.2 / 0.4 = 0.5 on the rising side, and d
        // = 0.45 gives 0.15 / 0.3 = 0.5 on the falling side.
        return (d + 0.1) / (p / 2 + 0.1);
    }
    if (p - p / 2 == 0) {
        return 1;
    }
    return (p - d) / (p - p / 2);
}

} // namespace

// Fuzzy rules: each input becomes degrees of membership, min joins the two conditions of a rule,
// max takes the strongest rule for a kind, and the strongest kind wins.
WaveRules WaveRules::evaluate(double d, double p, int level) {
    // Held as a double so that L / 10 and L / 5 keep their fractions.
    const double L = level;
    WaveRules r;
    // A loss of 2 gives 0.4; a loss of 5 or more counts fully.
    r.falling = d <= -5 ? 1 : (d >= 0 ? 0 : -d / 5);
    r.expected = expectedDegree(d, p);
    // Climbs from a third of p to p: with p = 0.6, d = 0.4 gives 0.2 / 0.4 = 0.5. When p is 0 the
    // two outer cases cover all values of d, so the division is not reached.
    r.rising = d <= p / 3 ? 0 : (d >= p ? 1 : (d - p / 3) / (p - p / 3));
    // The level sets overlap: level 8 is 0.2 low and 0.3 middle, level 12 is 0.7 middle, and level
    // 22 is 0.6 middle and 0.2 high.
    r.low = L <= 0 ? 1 : (L >= 10 ? 0 : 1 - L / 10);
    if (L <= 5) {
        r.middle = 0;
    } else if (L < 15) {
        r.middle = L / 10 - 0.5;
    } else if (L <= 20) {
        r.middle = 1;
    } else {
        r.middle = 5 - L / 5;
    }
    r.high = L <= 20 ? 0 : (L >= 30 ? 1 : L / 10 - 2);

    using std::max;
    using std::min;
    // expected can drop below 0, and so can middle past level 25, but each max also has a term
    // that cannot, so the three strengths stay at 0 or above. At level 12 with d = -2 and p = 0,
    // falling is 0.4 and middle 0.7, so quiet is 0.4 and the others are 0.
    r.quiet = max({min(r.falling, r.low), min(r.expected, r.low), min(r.falling, r.middle)});
    r.medium = max({min(r.rising, r.low), min(r.expected, r.middle), min(r.falling, r.high)});
    r.busy = max({min(r.rising, r.middle), min(r.rising, r.high), min(r.expected, r.high)});
    // Ties go to the busier kind, so three strengths of 0 mean a busy wave.
    if (r.busy >= r.quiet && r.busy >= r.medium) {
        r.kind = WAVE_BUSY;
    } else if (r.medium >= r.quiet) {
        r.kind = WAVE_MEDIUM;
    } else {
        r.kind = WAVE_QUIET;
    }
    return r;
}

ATController::ATController(Airport* airport, const Json& catalogue)
    : airport(airport), catalogue(catalogue) {}

ATController::~ATController() {
    // Clears the flag only for airplanes still queued; landed ones have left this list and are not
    // touched.
    for (ApproachDetails& entry : approaches) {
        entry.plane->active = false;
    }
}

void ATController::update(float dt) {
    timeSinceLastPlane += dt;
    trafficTimer -= dt;
    // Airplanes on approach and those at the airport count together towards MAX_PLANES.
    const size_t n = approaches.size() + airport->planes.size();

    if (trafficTimer < 0) {
        // CTools::getRand is the simulation's stream, so adding, dropping or reordering draws
        // changes the later ones in a seeded game.
        trafficTimer = static_cast<float>(CTools::getRand(10, 30));
        const int truckType = CTools::getRand(0, 1) == 0 ? 12 : 11;
        TruckCommands::sendTraffic(*airport, truckType, catalogue);
    }

    // The test is below 0, not at 0: a count of 3 lasts for four approaches (3, 2, 1, 0, then -1)
    // before a new wave is chosen.
    if (waveCount < 0) {
        selectWave();
    }

    if (!airport->isTutorialOn()) {
        if (timeSinceLastPlane > waveDelay && n < MAX_PLANES) {
            planeApproach();
        }
    } else if (n == 0 && hasContractedAirline()) {
        // In the tutorial airplanes come one at a time. The branch below holds the timer at 0
        // while there is an airplane or no contract, so the wait starts only once the airport is
        // empty and an airline is contracted.
        if (timeSinceLastPlane >= TUTORIAL_ARRIVAL) {
            if (Airplane* plane = planeApproach()) {
                plane->arrivalTime = TUTORIAL_ARRIVAL;
            }
        }
    } else {
        timeSinceLastPlane = 0;
    }

    // Every entry present now is processed once. An arrival removes every entry of its airplane,
    // possibly ones not reached yet, so the walk goes by serial number, not by position.
    serials.clear();
    for (const ApproachDetails& entry : approaches) {
        serials.push_back(entry.serial);
    }
    for (int serial : serials) {
        auto it = std::find_if(approaches.begin(), approaches.end(),
                               [serial](const ApproachDetails& e) { return e.serial == serial; });
        if (it == approaches.end()) {
            continue;
        }
        // Copied out of the entry because the removal below destroys it, while arrive still needs
        // both pointers.
        Airplane* plane = it->plane;
        Runway* runway = it->runway;
        plane->update(dt);
        if (runway != nullptr &&
            (!Airport::isTowerUsable(runway) || runway->upgrading || runway->repairing)) {
            // This loop only sets the flag, so a runway that is usable again by arrival does not
            // by itself cancel the diversion.
            plane->diverted = true;
        }
        if (plane->arrivalTime < 0) {
            // The entries go before arrive runs, so listeners to its events no longer find the
            // airplane in the queue.
            approaches.remove_if([plane](const ApproachDetails& e) { return e.plane == plane; });
            arrive(plane, runway);
        }
    }

    // orderByArrival steps past the first entry without checking, so it must not be called on an
    // empty list.
    if (approaches.size() >= 2) {
        orderByArrival();
    }
}

void ATController::arrive(Airplane* plane, Runway* runway) {
    // A runway whose gates are all taken cannot hold one more airplane: landing there would
    // leave it standing at no building, where no order can reach it. It diverts instead.
    const bool canLand = !plane->diverted && runway != nullptr && !runway->upgrading &&
                         !runway->repairing && runway->hasFreeGate();
    if (canLand) {
        land(plane, runway);
        return;
    }
    // The airplane is already inactive when listeners hear of it. A lack of free gates is
    // announced as an ordinary diversion; only a null runway has its own event.
    plane->active = false;
    bb::EventDispatcher::getInstance()->notify(
        runway == nullptr ? EVENT_DIVERT_NO_RUNWAY : EVENT_PLANE_DIVERTED, plane);
}

// Hands the airplane to the airport, sets its condition from the runway's health, then places it
// in the air and starts the landing. The caller must have checked that the runway can take it,
// since nothing here does.
void ATController::land(Airplane* plane, Runway* runway) {
    plane->requiredSparePart = 8;
    airport->addAirplane(plane);

    if (runway->health >= WORN_RUNWAY) {
        // On a runway in good health only low fuel causes an emergency, and the airplane keeps the
        // health it had.
        if (plane->fuel <= 5) {
            plane->requiredSparePart = plane->type <= 2 ? 6 : 15;
            plane->setEmergencyDeclared(true);
        }
    } else {
        // Each lower threshold draws again and replaces the earlier value. In this branch a runway
        // at 60 gives a health of 5 to 12; one at 40 draws three times and ends at 1 to 5, which
        // is always an emergency.
        plane->health = static_cast<float>(CTools::getRand(5, 80));
        if (runway->health < 70) {
            plane->health = static_cast<float>(CTools::getRand(5, 12));
        }
        if (runway->health < 50) {
            plane->requiredSparePart = 9;
            plane->health = static_cast<float>(CTools::getRand(1, 5));
        }
        plane->health = clampTo(plane->health, 0, 100);
        if (plane->health < 11) {
            plane->setEmergencyDeclared(true);
        }
        if (!airport->potholesInfoShown) {
            // Set before the event goes out, so the notice is not repeated by later landings or by
            // one that a listener might trigger.
            airport->potholesInfoShown = true;
            bb::EventDispatcher::getInstance()->notify(EVENT_RUNWAY_POTHOLES, runway);
        }
    }

    // Has to follow the health branches, because it cancels an emergency they may have declared.
    if (airport->isTutorialOn()) {
        plane->setEmergencyDeclared(false);
        plane->delayed = false;
    }

    // setStatus announces the change, so speed, target and position are set before it.
    plane->velocity = Vector3();
    plane->target = touchDownPoint(*runway);
    plane->setPos(runway->pos.x + 1000, 500, plane->target.z);
    plane->setStatus(PLANE_STATUS_LANDING);
    runway->addPlane(plane);
}

Vector3 ATController::touchDownPoint(const Runway& runway) {
    // The cast to int drops the fraction: a runway at z = 10.7 gives 74.7, so the target is 74.
    return {runway.pos.x, 0, static_cast<float>(static_cast<int>(runway.pos.z + 64))};
}

Airplane* ATController::planeApproach() {
    Airline* airline = getRandomContractedAirline();
    // Returning here leaves the wave count and timer untouched, so update tries again on its next
    // call. A failure in createPlane comes later, when both have already been spent.
    if (airline == nullptr || airline->planes.empty()) {
        return nullptr;
    }
    waveCount -= 1;
    timeSinceLastPlane = 0;
    airline->timeToNextPlane =
        static_cast<float>(CTools::getRand(airline->rateMin, airline->rateMax));
    const int type =
        airline->planes[CTools::getRand(0, static_cast<int>(airline->planes.size()) - 1)];
    Airplane* plane = createPlane(type, airline->getAirlineId());
    if (plane == nullptr) {
        return nullptr;
    }
    // A null runway is accepted: the airplane still approaches, and diverts on arrival unless
    // switchRunway gives it a runway before then.
    addApproach(plane, airport->getRandCompatibleRunway(plane));
    return plane;
}

Airplane* ATController::createPlane(int type, int airlineId) {
    // 444 is tried first; random numbers from 100 to 999 are drawn only while the current one is
    // taken.
    int number = 444;
    while (isPlaneNumberInUse(number)) {
        number = CTools::getRand(100, 999);
    }
    auto* plane = objectCast<Airplane>(
        Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, type, catalogue));
    if (plane == nullptr) {
        return nullptr;
    }
    plane->planenum = number;
    plane->airlineID = airlineId;
    plane->active = true;
    // The pool hands the airplane out already marked approaching; entering the approach is
    // announced as the change it is (92, then 26).
    plane->status = PLANE_STATUS_IDLE;
    plane->setStatus(PLANE_STATUS_APPROACHING);
    plane->isOffloaded = false;

    plane->health = static_cast<float>(CTools::getRand(50, 100));
    plane->arrivalTime = ARRIVAL_TIME;
    // Holds during the approach only: land overwrites it with 8 before choosing again.
    if (plane->type <= 3) {
        plane->requiredSparePart = 6;
    }
    plane->emergencyDeclared = false;

    const int capacity = static_cast<int>(plane->passengerCapacity);
    // A capacity of 100 less 0 to 99 leaves 1 to 100 passengers, so the cabin is not empty.
    plane->passengers = clampTo(static_cast<float>(capacity - CTools::getRand(0, capacity - 1)), 0,
                                plane->passengerCapacity);

    const int fuelCapacity = static_cast<int>(plane->fuelCapacity);
    int reserve = 20;
    // The first draw only decides whether to draw again; its value is thrown away. The reserve is
    // the second draw, or 20 when the first came out as 20.
    if (CTools::getRand(20, fuelCapacity) > 20) {
        reserve = CTools::getRand(20, fuelCapacity);
    }
    plane->fuel = clampTo(plane->arrivalTime + static_cast<float>(reserve), 0, plane->fuelCapacity);

    // Needs arrivalTime, health and passengers already set. Damage and a fuller cabin push the
    // departure back: a health of 60 adds 40.
    plane->departTime = plane->arrivalTime + plane->fuelCapacity + (100 - plane->health) +
                        plane->passengers + plane->passengerCapacity +
                        static_cast<float>(CTools::getRand(60, 620));
    // For a departTime of 900, a capacity of 100 and a draw of 80, boarding is at 720.
    plane->boardingTime =
        plane->departTime - plane->passengerCapacity - static_cast<float>(CTools::getRand(60, 120));
    return plane;
}

bool ATController::hasContractedAirline() const {
    return std::any_of(airport->airlines.begin(), airport->airlines.end(),
                       [](const Airline* a) { return a->state == Airline::CONTRACTED; });
}

Airline* ATController::getRandomContractedAirline() const {
    std::vector<Airline*> contracted;
    for (Airline* airline : airport->airlines) {
        if (airline->state == Airline::CONTRACTED) {
            contracted.push_back(airline);
        }
    }
    if (contracted.empty()) {
        return nullptr;
    }
    return contracted[CTools::getRand(0, static_cast<int>(contracted.size()) - 1)];
}

Airplane* ATController::getNextPlane() const {
    // The front is the soonest arrival only as far as orderByArrival has sorted the list; new
    // entries join at the back.
    return approaches.empty() ? nullptr : approaches.front().plane;
}

// Steps to the next usable runway in the order of airport->objects, wrapping at the end: from A,
// B, C, an airplane on B gets C and one on C gets A. With fewer than two usable runways it returns
// false and leaves the entry as it was.
bool ATController::switchRunway(ApproachDetails& details) {
    std::vector<Runway*> usable;
    for (GameObject* object : airport->objects) {
        auto* runway = objectCast<Runway>(object);
        if (runway != nullptr && !runway->upgrading && !runway->repairing &&
            Airport::isTowerUsable(runway) && runway->valid(details.plane)) {
            usable.push_back(runway);
        }
    }
    if (usable.size() < 2) {
        return false;
    }
    auto present = std::find_if(usable.begin(), usable.end(), [&details](const Runway* r) {
        return details.runway != nullptr && r->getID() == details.runway->getID();
    });
    // A current runway that is null or no longer usable is not found in the list, so the choice
    // restarts at the first.
    if (present == usable.end() || present + 1 == usable.end()) {
        details.runway = usable.front();
    } else {
        details.runway = *(present + 1);
    }
    return true;
}

ApproachDetails& ATController::addApproach(Airplane* plane, Runway* runway) {
    // The serial lets update find the entry again after others have been removed or moved.
    approaches.push_back({plane, runway, nextSerial++});
    return approaches.back();
}

// The pointer stays valid while the list is reordered, since splicing moves nodes without copying
// them, but not once the entry is removed on arrival.
ApproachDetails* ATController::getApproachOf(const Airplane* plane) {
    for (ApproachDetails& entry : approaches) {
        if (entry.plane == plane) {
            return &entry;
        }
    }
    return nullptr;
}

void ATController::selectWave() {
    const double d = static_cast<double>(airport->rep) - startOfWaveRating;
    int kind = WaveRules::evaluate(d, maxRep, airport->level).kind;
    // The same kind too often in a row: a coin decides whether the pace changes anyway.
    if (action_count >= 3 && CTools::getRand(0, 1) == 1) {
        // action_count is 0 after a change of kind, so 3 means four waves alike. The replacement
        // is one step on from the last kind (quiet, medium, busy, quiet) and overrides whatever
        // the rules chose.
        kind = lastaction == WAVE_QUIET ? WAVE_MEDIUM
                                        : (lastaction == WAVE_MEDIUM ? WAVE_BUSY : WAVE_QUIET);
    }
    switch (kind) {
    case WAVE_BUSY:
        // A busy wave draws a smaller count as well as shorter gaps, so the fast pace is soon
        // reconsidered.
        waveCount = CTools::getRand(2, 4);
        waveDelay = static_cast<float>(CTools::getRand(45, 60));
        break;
    case WAVE_MEDIUM:
        waveCount = CTools::getRand(3, 8);
        waveDelay = static_cast<float>(CTools::getRand(60, 120));
        break;
    default:
        waveCount = CTools::getRand(3, 8);
        waveDelay = static_cast<float>(CTools::getRand(90, 180));
        break;
    }
    waveSize = waveCount;
    startOfWaveRating = airport->rep;
    // Compares with lastaction, so it must come before that is overwritten. maxRep is cleared last
    // of all, after evaluate has read it, to collect afresh for this wave.
    action_count = kind == lastaction ? action_count + 1 : 0;
    lastaction = kind;
    maxRep = 0;
}

void ATController::onServedEvent(int eventType) {
    switch (eventType) {
    case EVENT_REFUEL_FINISHED:
    case EVENT_PLANE_REPAIR_FINISHED:
    case EVENT_OFFLOAD_FINISHED:
    case EVENT_LOAD_FINISHED:
    case EVENT_PLANE_DEPARTED:
    case EVENT_PLANE_LANDED:
        // Raises the p that the next evaluate gets, so the more service is completed, the more
        // reputation it takes for the gain to count as expected or rising.
        maxRep += PACE_STEP;
        break;
    default:
        break;
    }
}

void ATController::forgetBuilding(const Building* building) {
    for (ApproachDetails& entry : approaches) {
        if (entry.runway == building) {
            // The entry stays queued so the airplane is not lost: update skips its runway check,
            // and arrive reports EVENT_DIVERT_NO_RUNWAY if no other runway was assigned.
            entry.runway = nullptr;
        }
    }
}

// Makes one pass, not a full sort: the latest arrival travels to the end and other entries move
// forward by at most one place. Times 30, 20, 10 become 20, 10, 30, and the next update finishes
// with 10, 20, 30.
void ATController::orderByArrival() {
    auto it = approaches.begin();
    auto next = std::next(it);
    while (next != approaches.end()) {
        if (it->plane->arrivalTime > next->plane->arrivalTime) {
            // Move the later-arriving entry behind its neighbour; `it` keeps travelling with it,
            // as the element a swap would have carried forward.
            approaches.splice(it, approaches, next);
            next = std::next(it);
        } else {
            it = next;
            ++next;
        }
    }
}

bool ATController::isPlaneNumberInUse(int number) const {
    const auto hasNumber = [number](const Airplane* plane) { return plane->planenum == number; };
    // Both lists are searched because an airplane keeps its number when it passes from the
    // approach to the airport.
    if (std::any_of(airport->planes.begin(), airport->planes.end(), hasNumber)) {
        return true;
    }
    return std::any_of(approaches.begin(), approaches.end(),
                       [&](const ApproachDetails& e) { return hasNumber(e.plane); });
}
