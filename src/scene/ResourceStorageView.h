// A resource storage's picture with the building status display; nothing particular to the kind.
#pragma once

#include "scene/BuildingInfoView.h"

class ResourceStorage;

class ResourceStorageView : public BuildingInfoView {
public:
    static ResourceStorageView* create(Airport* airport, AirportController* controller,
                                       ResourceStorage* building);

private:
    ResourceStorageView(Airport* airport, AirportController* controller, ResourceStorage* building);
};
