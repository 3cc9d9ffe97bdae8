// The picture of a delivery truck or bus: a truck view with its own reset entry.
#pragma once

#include "scene/TruckView.h"

class DeliveryTruck;

class DeliveryTruckView : public TruckView {
public:
    static DeliveryTruckView* create(Airport* airport, AirportController* controller,
                                     DeliveryTruck* truck);

    void reset() override;

private:
    DeliveryTruckView(Airport* airport, AirportController* controller, DeliveryTruck* truck);
};
