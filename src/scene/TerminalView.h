// A terminal's picture with the building status display; nothing particular to the kind.
#pragma once

#include "scene/BuildingInfoView.h"

class Terminal;

class TerminalView : public BuildingInfoView {
public:
    static TerminalView* create(Airport* airport, AirportController* controller,
                                Terminal* building);

private:
    TerminalView(Airport* airport, AirportController* controller, Terminal* building);
};
