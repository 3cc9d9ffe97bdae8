/*
 * Runs the production countdown shared by commercial and passenger buildings. Each update lets
 * Building::update do the base step, then hands periodLeft to runPeriod, which posts the event of
 * that class when the count runs out. Each class saves its countdown under a key of its own, and
 * set takes over the prototype's countdown and earnings. The two classes share this logic and
 * differ in group id, kind, save key, event and first period.
 */
#include "model/ProducingBuildings.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

namespace {

const float PERIOD = 120; // seconds of every period after the first

// Counts the period down while the building works and posts `eventType` when it ends. Any
// frame in which the building does not work starts the period again.
void runPeriod(Building& building, float& periodLeft, float dt, int eventType) {
    const bool working = building.powered && !building.repairing && !building.upgrading &&
                         building.isInGoodCondition() &&
                         (!building.needsRoad || building.roadConnected);
    if (!working) {
        // A building with 5 seconds left that loses its power for one frame has 120 to wait again.
        // This replaces a first period as well: 20 seconds become 120.
        periodLeft = PERIOD;
        return;
    }
    periodLeft -= dt;
    if (periodLeft <= 0) {
        // The count restarts before the event goes out, so a listener that looks at the building
        // finds the new period. Time past zero is dropped: 0.01 left and a step of 0.05 give 120,
        // not 119.96, and one step posts at most one event.
        periodLeft = PERIOD;
        bb::EventDispatcher::getInstance()->notify(eventType, &building);
    }
}

} // namespace

CommercialBuilding::CommercialBuilding(int type, int col, int row, int colSpan, int rowSpan,
                                       float health, float powerUse, float damageTime,
                                       int upgradable)
    : Building(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
               upgradable) {
    kinds |= KIND;
}

void CommercialBuilding::getData(JsonObject& data) {
    Building::getData(data);
    data.addNameValue("timeToEarnings", periodLeft);
}

void CommercialBuilding::setData(Json& data, std::string group, int index) {
    Building::setData(data, group, index);
    periodLeft = ElementReader{data, group, index}.decimal("timeToEarnings");
}

void CommercialBuilding::set(Building* other) {
    Building::set(other);
    // A building of another class passes on only its Building part.
    if (auto* prototype = objectCast<CommercialBuilding>(other)) {
        earnings = prototype->earnings;
        periodLeft = prototype->periodLeft;
    }
}

void CommercialBuilding::update(float dt, float& power) {
    Building::update(dt, power);
    runPeriod(*this, periodLeft, dt, EVENT_INCOME_READY);
}

PassengerBuilding::PassengerBuilding(int type, int col, int row, int colSpan, int rowSpan,
                                     float health, float powerUse, float damageTime, int upgradable)
    : Building(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
               upgradable) {
    kinds |= KIND;
}

void PassengerBuilding::getData(JsonObject& data) {
    Building::getData(data);
    data.addNameValue("timeToPassengers", periodLeft);
}

void PassengerBuilding::setData(Json& data, std::string group, int index) {
    Building::setData(data, group, index);
    periodLeft = ElementReader{data, group, index}.decimal("timeToPassengers");
}

void PassengerBuilding::set(Building* other) {
    Building::set(other);
    if (auto* prototype = objectCast<PassengerBuilding>(other)) {
        earnings = prototype->earnings;
        periodLeft = prototype->periodLeft;
    }
}

void PassengerBuilding::update(float dt, float& power) {
    Building::update(dt, power);
    runPeriod(*this, periodLeft, dt, EVENT_PASSENGERS_READY);
}
