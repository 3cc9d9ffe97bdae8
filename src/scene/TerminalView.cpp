/*
 * Connects a Terminal to BuildingInfoView under the key "terminals", with its resetting and
 * updating wholly inherited.
 */
#include "scene/TerminalView.h"

#include "model/Terminal.h"

TerminalView* TerminalView::create(Airport* airport, AirportController* controller,
                                   Terminal* building) {
    return new TerminalView(airport, controller, building);
}

TerminalView::TerminalView(Airport* airport, AirportController* controller, Terminal* building)
    : BuildingInfoView(airport, controller, building, "terminals") {}
