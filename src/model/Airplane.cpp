/*
 * Moves one airplane through its stay at the airport, one frame at a time. update() first runs the
 * step for the present status, which may set the acceleration, then lets Vehicle::update move the
 * airplane, and last counts down to boarding and departure. The ground services run outside
 * update(): a caller feeds offload, load, reFuel, repair or rest small steps until the goal is
 * met. Both paths end a task with setStatus(PLANE_STATUS_IDLE) followed by the task's own event,
 * and isReady() guards against a second report. A crashed airplane skips the status machine.
 */
#include "model/Airplane.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

#include <cmath>

namespace {

// v limited to lo..hi; a bound below lo (a zero or negative capacity) gives lo.
float limit(float v, float lo, float hi) {
    // The upper bound is applied first so that the lower one wins: limit(3, 0, -5) goes to -5 and
    // then to 0.
    if (v > hi) {
        v = hi;
    }
    return v < lo ? lo : v;
}

} // namespace

Airplane::Airplane(int type, float maxSpeed, float accelRate)
    : Vehicle(maxSpeed, accelRate, type, GROUP_ID) {
    kinds |= KIND;
}

// The capacities, the min... building types, the building pointers and crashTime are not among the
// keys written here. A key added here needs its counterpart in setData under the same name.
void Airplane::getData(JsonObject& data) {
    Vehicle::getData(data);
    data.addNameValue("fuel", fuel);
    data.addNameValue("health", health);
    data.addNameValue("emergencyDeclared", emergencyDeclared);
    data.addNameValue("passengers", passengers);
    data.addNameValue("arrivalTime", arrivalTime);
    data.addNameValue("departTime", departTime);
    data.addNameValue("status", status);
    data.addNameValue("crashed", crashed);
    data.addNameValue("delayed", delayed);
    data.addNameValue("isOffloaded", isOffloaded);
    data.addNameValue("finalPosX", finalPos.x);
    data.addNameValue("finalPosY", finalPos.y);
    data.addNameValue("finalPosZ", finalPos.z);
    data.addNameValue("finalDirX", finalDir.x);
    data.addNameValue("finalDirY", finalDir.y);
    data.addNameValue("finalDirZ", finalDir.z);
    data.addNameValue("requiredSparePart", requiredSparePart);
    data.addNameValue("inHangar", inHangar);
    data.addNameValue("shieldTimeleft", shieldTimeleft);
    data.addNameValue("boardingTime", boardingTime);
    data.addNameValue("airlineID", airlineID);
    data.addNameValue("isArrivalMessageSent", isArrivalMessageSent);
    data.addNameValue("isBoardingReadyMsgSent", isBoardingReadyMsgSent);
    data.addNameValue("isAutoPark", isAutoPark);
    data.addNameValue("requiredOil", requiredOil);
    data.addNameValue("diverted", diverted);
    data.addNameValue("planenum", planenum);
    data.addNameValue("taxinPaused", taxinPaused);
}

void Airplane::setData(Json& data, std::string group, int index) {
    Vehicle::setData(data, group, index);
    const ElementReader e{data, group, index};
    fuel = e.decimal("fuel");
    health = e.decimal("health");
    emergencyDeclared = e.boolean("emergencyDeclared");
    passengers = e.decimal("passengers");
    arrivalTime = e.decimal("arrivalTime");
    departTime = e.decimal("departTime");
    status = e.integer("status");
    crashed = e.boolean("crashed");
    delayed = e.boolean("delayed");
    isOffloaded = e.boolean("isOffloaded");
    finalPos = Vector3(e.decimal("finalPosX"), e.decimal("finalPosY"), e.decimal("finalPosZ"));
    finalDir = Vector3(e.decimal("finalDirX"), e.decimal("finalDirY"), e.decimal("finalDirZ"));
    requiredSparePart = e.integer("requiredSparePart");
    inHangar = e.boolean("inHangar");
    shieldTimeleft = static_cast<float>(e.integer("shieldTimeleft"));
    boardingTime = static_cast<float>(e.integer("boardingTime"));
    airlineID = e.integer("airlineID");
    isArrivalMessageSent = e.boolean("isArrivalMessageSent");
    isBoardingReadyMsgSent = e.boolean("isBoardingReadyMsgSent");
    isAutoPark = e.boolean("isAutoPark");
    requiredOil = e.integer("requiredOil");
    diverted = e.boolean("diverted");
    planenum = e.integer("planenum");
    taxinPaused = e.boolean("taxinPaused");
}

bool Airplane::isReady() const {
    return status == PLANE_STATUS_IDLE || (status == PLANE_STATUS_APPROACHING && arrivalTime < 0);
}

void Airplane::update(float dt) {
    if (shieldTimeleft > 0) {
        shieldTimeleft -= dt;
    }
    // A wreck leaves here each frame: no status step, no Vehicle::update and no countdowns, so
    // this method cannot report it as delayed or ready for departure.
    if (crashed) {
        crashTime += dt;
        velocity = Vector3();
        accel = Vector3();
        // The wreck falls at maxSpeed and stops at height 0: with maxSpeed 100, dt 0.02 and a
        // height of 1.5 the result is -0.5, which fmax raises to 0.
        setPos(pos.x, std::fmax(0.0f, pos.y - dt * maxSpeed), pos.z);
        return;
    }

    switch (status) {
    case PLANE_STATUS_IDLE:
        // offload() sets isOffloaded when the last passengers leave, so the next update sends the
        // airplane to rest. Clearing isAutoPark makes this happen once; otherwise the airplane
        // would go back to resting as soon as rest() returned it to idle.
        if (isAutoPark && isOffloaded) {
            setStatus(PLANE_STATUS_RESTING);
            isAutoPark = false;
        }
        break;
    case PLANE_STATUS_APPROACHING:
        arrivalTime -= dt;
        // Fuel burns one unit per second while holding: with 0.3 left and a dt of 0.5 the limit
        // keeps it at 0.
        fuel = limit(fuel - dt, 0, fuelCapacity);
        if (arrivalTime < 0 && !isArrivalMessageSent) {
            isArrivalMessageSent = true;
            post(EVENT_PLANE_ARRIVAL_DUE);
        }
        // An airplane out of fuel is past being late; the emergency handling takes over.
        if (fuel > 0 && arrivalTime < -10 && !emergencyDeclared && !delayed) {
            setDelayed(true);
        }
        break;
    case PLANE_STATUS_LANDING:
        updateLanding();
        break;
    case PLANE_STATUS_TAXIING:
        updateTaxiing(dt);
        break;
    case PLANE_STATUS_TAKING_OFF:
        updateTakingOff(dt);
        break;
    default: // the ground services run in the building that serves the airplane
        break;
    }

    // Movement comes after the status step so that the acceleration chosen for this frame is in
    // place when the vehicle moves.
    Vehicle::update(dt);
    if (pos.y < 0) {
        setPos(pos.x, 0, pos.z);
    }

    // The countdowns stop during the take-off, so an airplane already on its way out is not
    // reported as delayed or ready for boarding.
    if (status == PLANE_STATUS_TAKING_OFF) {
        return;
    }
    departTime -= dt;
    boardingTime -= dt;
    if (departTime < -30 && !delayed) {
        setDelayed(true);
    }
    if (boardingTime < 0 && !isBoardingReadyMsgSent) {
        isBoardingReadyMsgSent = true;
        post(EVENT_PLANE_DEPARTURE_DUE);
    }
}

void Airplane::updateLanding() {
    if (target.dist(pos) <= 5) {
        if (!isReady()) {
            setStatus(PLANE_STATUS_IDLE);
            post(EVENT_PLANE_LANDED);
        }
        velocity = Vector3();
        accel = Vector3();
        return;
    }
    if (isReady()) {
        return;
    }
    arrive(target, 70, 1);
    if (pos.y <= 0) {
        setPos(pos.x, 0, pos.z);
        return;
    }
    // Glide so that the ground is reached about 200 units beyond the touch-down point: the sink
    // per frame is the height over the time left to that point at the present steering. Without
    // horizontal steering there is no time to spread the height over (the quotient would be
    // zero, infinite or not a number); then the vertical steering of arrive stands, which
    // brings the airplane straight down instead of leaving it hovering.
    const float timeLeft = accel.x != 0 ? (target.x + 200 - pos.x) / accel.x : 0;
    if (timeLeft != 0 && std::isfinite(timeLeft)) {
        // Example: with target.x 100, pos.x 800 and accel.x -5 the time left is (300 - 800) / -5 =
        // 100, so a height of 50 gives accel.y = -0.5.
        accel.y = -pos.y / timeLeft;
    }
}

void Airplane::updateTaxiing(float dt) {
    if (taxinPaused) {
        // Held by the player: coast to a stop.
        accel = Vector3();
        // Each call keeps 90 percent of the speed, which alone would not bring it to zero, so at 4
        // or less it is cut to a full stop. By this factor a speed of 40 takes 22 calls to get
        // down to about 3.9.
        if (velocity.len() > 4) {
            velocity = Vector3(velocity.x * 0.9f, velocity.y * 0.9f, velocity.z * 0.9f);
        } else {
            velocity = Vector3();
        }
        return;
    }
    if (followPath(dt)) {
        return;
    }
    if (!isReady()) {
        setStatus(PLANE_STATUS_IDLE);
        post(EVENT_TAXI_FINISHED);
    }
    setPos(finalPos.x, finalPos.y, finalPos.z);
    heading.x = finalDir.x;
    heading.z = finalDir.z;
    heading.nor();
}

void Airplane::updateTakingOff(float dt) {
    // The take-off order put `target` 64 units ahead along -x. Speed up along -x to 130 units
    // per second, and climb once past the target.
    accel.x = velocity.x >= -130 ? accel.x - dt : 0;
    accel.z = 0;
    if (pos.x < target.x) {
        // The climb feeds on itself: at height 0 only dt lifts the airplane, then the growing
        // height adds to the acceleration until the climb speed passes 30.
        accel.y = velocity.y <= 30 ? dt + pos.y : 0;
    } else {
        accel.y = 0;
    }
    // The difference grows as the airplane flies toward -x: with the target at x = 64 it has
    // departed once pos.x is below -576.
    if (target.x - pos.x > 640 && !isReady()) {
        setStatus(PLANE_STATUS_IDLE);
        post(EVENT_PLANE_DEPARTED);
    }
}

void Airplane::setStatus(int s) {
    if (s != status) {
        status = s;
        post(EVENT_PLANE_STATUS_CHANGED);
    }
    if (s == PLANE_STATUS_APPROACHING) {
        post(EVENT_PLANE_APPROACHING);
    } else if (s == PLANE_STATUS_LANDING) {
        post(EVENT_PLANE_LANDING);
    } else if (s == PLANE_STATUS_TAXIING) {
        post(EVENT_PLANE_TAXIING);
    }
}

void Airplane::setDelayed(bool flag) {
    delayed = flag;
    if (flag) {
        post(EVENT_PLANE_DELAYED);
    }
}

void Airplane::setEmergencyDeclared(bool flag) {
    if (flag == emergencyDeclared) {
        return;
    }
    emergencyDeclared = flag;
    if (flag) {
        post(EVENT_EMERGENCY_DECLARED);
    }
}

void Airplane::setCrashed(bool flag) {
    crashed = flag;
    if (flag) {
        crashTime = 0;
        post(EVENT_PLANE_CRASHED);
    }
}

void Airplane::offload(float x) {
    // Taking 5 from the last 3 passengers gives -2, limited to 0, which ends the service. The
    // isReady() test keeps further calls from posting the event again.
    passengers = limit(passengers - x, 0, passengerCapacity);
    if (passengers <= 0 && !isReady()) {
        setStatus(PLANE_STATUS_IDLE);
        isOffloaded = true;
        post(EVENT_OFFLOAD_FINISHED);
    }
}

void Airplane::load(float x) {
    passengers = limit(passengers + x, 0, passengerCapacity);
    if (passengers >= passengerCapacity && !isReady()) {
        setStatus(PLANE_STATUS_IDLE);
        post(EVENT_LOAD_FINISHED);
    }
}

void Airplane::reFuel(float x) {
    fuel = limit(fuel + x, 0, fuelCapacity);
    if (fuel >= fuelCapacity && !isReady()) {
        setStatus(PLANE_STATUS_IDLE);
        post(EVENT_REFUEL_FINISHED);
    }
}

void Airplane::repair(float x) {
    health = limit(health + x, 0, 100);
    if (health >= 100 && !isReady()) {
        setEmergencyDeclared(false);
        setStatus(PLANE_STATUS_IDLE);
        post(EVENT_PLANE_REPAIR_FINISHED);
    }
}

void Airplane::rest(float) {
    // boardingTime is counted down by update(), so the rest ends with time and not with the amount
    // passed in. An airplane whose boardingTime is already below 60 leaves at the first call.
    if (boardingTime < 60 && !isReady()) {
        setStatus(PLANE_STATUS_IDLE);
        post(EVENT_REST_FINISHED);
    }
}

void Airplane::post(int eventType) {
    bb::EventDispatcher::getInstance()->notify(eventType, this);
}
