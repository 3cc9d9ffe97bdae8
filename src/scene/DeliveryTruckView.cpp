/*
 * Creates delivery truck views on top of the general truck view and passes reset straight on to
 * it, so loading and placement follow the truck rules.
 */
#include "scene/DeliveryTruckView.h"

#include "model/DeliveryTruck.h"

DeliveryTruckView* DeliveryTruckView::create(Airport* airport, AirportController* controller,
                                             DeliveryTruck* truck) {
    return new DeliveryTruckView(airport, controller, truck);
}

DeliveryTruckView::DeliveryTruckView(Airport* airport, AirportController* controller,
                                     DeliveryTruck* truck)
    : TruckView(airport, controller, truck) {}

void DeliveryTruckView::reset() {
    TruckView::reset();
}
