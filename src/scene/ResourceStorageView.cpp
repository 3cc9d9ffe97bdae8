/*
 * Connects a ResourceStorage to BuildingInfoView under the key "other", leaving the picture, the
 * status display and all updating to the base class.
 */
#include "scene/ResourceStorageView.h"

#include "model/ResourceStorage.h"

ResourceStorageView* ResourceStorageView::create(Airport* airport, AirportController* controller,
                                                 ResourceStorage* building) {
    return new ResourceStorageView(airport, controller, building);
}

ResourceStorageView::ResourceStorageView(Airport* airport, AirportController* controller,
                                         ResourceStorage* building)
    : BuildingInfoView(airport, controller, building, "other") {}
