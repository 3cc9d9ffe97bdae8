/*
 * Keeps a plane park at FLAT_ORDER by setting the z-order after the inherited reset() and
 * update(), so that whatever order those calls leave behind is replaced.
 */
#include "scene/PlaneParkingView.h"

#include "model/PlanePark.h"

PlaneParkingView* PlaneParkingView::create(Airport* airport, AirportController* controller,
                                           PlanePark* park) {
    return new PlaneParkingView(airport, controller, park);
}

PlaneParkingView::PlaneParkingView(Airport* airport, AirportController* controller, PlanePark* park)
    : BuildingInfoView(airport, controller, park, "other") {}

void PlaneParkingView::reset() {
    BuildingInfoView::reset();
    setLocalZOrder(FLAT_ORDER);
}

void PlaneParkingView::update(float dt) {
    BuildingInfoView::update(dt);
    setLocalZOrder(FLAT_ORDER);
}
