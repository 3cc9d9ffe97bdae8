/*
 * Keeps crashed airplanes in a deque and clears them one after another. New wrecks enter at the
 * front through cleanUpPlane, and update counts down only the entry at the back, so order of
 * arrival decides. Building and airplane point at each other while an entry exists, so both sides
 * are released together, when a wreck is done or the building is destroyed.
 */
#include "model/EmergencyBuilding.h"

#include "model/Airplane.h"
#include "persistence/JsonObject.h"

#include <string>

EmergencyBuilding::EmergencyBuilding(int type, int col, int row, int colSpan, int rowSpan,
                                     float health, float powerUse, float damageTime, int upgradable)
    : Building(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
               upgradable) {
    kinds |= KIND;
}

EmergencyBuilding::~EmergencyBuilding() {
    // The airplanes are not owned and may outlive the building, so a pointer back to it must not
    // survive here. One that points to another building is left alone.
    for (CrashedPlaneDetails& entry : queue) {
        if (entry.plane != nullptr && entry.plane->emergencyBuilding == this) {
            entry.plane->emergencyBuilding = nullptr;
        }
    }
}

// The queue is saved front first, each wreck by plane number; the loader queues them again.
void EmergencyBuilding::getData(JsonObject& data) {
    Building::getData(data);
    data.addNameValue("numPlanes", static_cast<int>(queue.size()));
    for (size_t i = 0; i < queue.size(); ++i) {
        const std::string n = std::to_string(i);
        data.addNameValue("maxTimeToCleanCrash" + n, queue[i].maxTimeToCleanCrash);
        data.addNameValue("timeLeft" + n, queue[i].timeLeft);
        data.addNameValue("planenum" + n, queue[i].plane != nullptr ? queue[i].plane->planenum : 0);
    }
}

bool EmergencyBuilding::isBusy() const {
    return !queue.empty();
}

void EmergencyBuilding::update(float dt, float& power) {
    Building::update(dt, power);
    // Clearing pauses without power and during repair or upgrade; timeLeft keeps its value
    // meanwhile.
    if (!powered || repairing || upgrading || queue.empty()) {
        return;
    }
    CrashedPlaneDetails& oldest = queue.back();
    oldest.timeLeft -= dt;
    // The wreck goes only once the time is below zero: 0.5 s left and a step of 0.8 gives -0.3 and
    // finishes, while exactly 0 waits one more step. The overshoot is not taken from the next
    // wreck.
    if (oldest.timeLeft >= 0) {
        return;
    }
    oldest.timeLeft = 0;
    Airplane* plane = oldest.plane;
    queue.pop_back();
    if (plane != nullptr) {
        plane->emergencyBuilding = nullptr;
        plane->active = false; // the next simulation step takes the wreck out of the airport
    }
}

bool EmergencyBuilding::cleanUpPlane(Airplane* plane, float timeLeft, float maxTimeToCleanCrash) {
    if (plane == nullptr || isInQuee(plane)) {
        return false;
    }
    queue.push_front({plane, maxTimeToCleanCrash, timeLeft});
    plane->emergencyBuilding = this;
    return true;
}

bool EmergencyBuilding::isInQuee(const Airplane* plane) const {
    if (plane == nullptr) {
        return false;
    }
    for (const CrashedPlaneDetails& entry : queue) {
        // Airplanes are matched by id, not by address.
        if (entry.plane != nullptr && entry.plane->getID() == plane->getID()) {
            return true;
        }
    }
    return false;
}

CrashedPlaneDetails* EmergencyBuilding::getDetailsOfPlane(const Airplane* plane) {
    if (plane == nullptr) {
        return nullptr;
    }
    for (CrashedPlaneDetails& entry : queue) {
        if (entry.plane != nullptr && entry.plane->getID() == plane->getID()) {
            return &entry;
        }
    }
    return nullptr;
}
