/*
 * Carries a collectable above the truck until it is picked up or the time runs out, either of
 * which deactivates the truck. The link to the cargo is saved as its uniqueID, with 0 for none.
 */
#include "model/DeliveryTruck.h"

#include "model/Collectable.h"
#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

DeliveryTruck::DeliveryTruck(int type, float maxSpeed, float accelRate)
    : Truck(type, maxSpeed, accelRate) {
    kinds |= KIND;
}

void DeliveryTruck::getData(JsonObject& data) {
    Truck::getData(data);
    data.addNameValue("delivered", delivered);
    data.addNameValue("expiryTime", expiryTime);
    data.addNameValue("collectableID", cargo != nullptr ? cargo->uniqueID : 0);
}

// The cargo ("collectableID") is found by the loader once the collectables are in.
void DeliveryTruck::setData(Json& data, std::string group, int index) {
    Truck::setData(data, group, index);
    const ElementReader e{data, group, index};
    delivered = e.boolean("delivered");
    expiryTime = e.decimal("expiryTime");
}

void DeliveryTruck::update(float dt) {
    expiryTime -= dt;
    if (cargo != nullptr) {
        if (cargo->active) {
            // Uses the truck's position from before Truck::update, which runs last.
            cargo->setPos(pos.x, pos.y + 50, pos.z);
        } else {
            // Picked up: the delivery is done.
            active = false;
            cargo = nullptr;
        }
    }
    // Exactly 0 does not expire yet. Cargo found inactive above is already unlinked, so only cargo
    // still standing is deactivated here.
    if (expiryTime < 0) {
        active = false;
        if (cargo != nullptr) {
            cargo->active = false;
        }
    }
    Truck::update(dt);
}
