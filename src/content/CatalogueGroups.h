// The catalogue's groups by group id: the name of each group's array in the catalogue, and which
// groups hold buildings. Header-only and free of the model, so the art generator reads the same
// table as the factory and the loader.
#pragma once

// The group's array in the catalogue ("runways" for 25), or nullptr for an unknown group.
constexpr const char* catalogueGroupKey(int groupId) {
    switch (groupId) {
    case 22:
        return "airplane";
    case 25:
        return "runways";
    case 27:
        return "powerStations";
    case 28:
        return "commercial";
    case 29:
        return "terminals";
    case 30:
        return "hangars";
    case 32:
        return "decorations";
    case 33:
        return "fuelstations";
    case 34:
        return "other";
    case 35:
        return "towers";
    case 37:
        return "passengers";
    case 38:
        return "truck";
    default:
        return nullptr;
    }
}

// Every known group but the airplanes (22) and the trucks (38) holds buildings.
constexpr bool isBuildingGroup(int groupId) {
    return catalogueGroupKey(groupId) != nullptr && groupId != 22 && groupId != 38;
}
