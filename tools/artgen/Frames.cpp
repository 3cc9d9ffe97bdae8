#include "Frames.h"

#include "Catalogue.h"

#include <sstream>

namespace artgen {

std::vector<FrameJob> frameJobs() {
    std::vector<FrameJob> out;
    addGroundFrames(out);
    addBuildingFrames(out);
    addVehicleFrames(out);
    addIconFrames(out);
    addUiFrames(out);
    return out;
}

std::vector<FrameJob> pictureFiles() {
    std::vector<FrameJob> out;
    addPictureFiles(out);
    return out;
}

std::string offsetHints(const std::map<std::string, Size>& sizes) {
    // A view places its picture's centre at (x + offsetX + 64, y + offsetY + h/2 - 32 - w/4)
    // from its object's screen point, y up. Buildings are drawn with the bottom corner of their
    // footprint on the picture's bottom edge; vehicles are centred on their ground point.
    std::ostringstream out;
    for (const BuildingType& b : kBuildings) {
        int ox = 32 * (b.cols - b.rows);
        int oy = 16 * (b.cols + b.rows) - 32;
        for (const char* suffix :
             {"", "_upgrade", "_bottom", "_top", "_vehicle", "_2", "_3", "_4"}) {
            std::string name = buildingFrame(b, suffix);
            if (sizes.count(name)) {
                out << name << ' ' << ox << ' ' << oy << '\n';
            }
        }
    }
    auto centred = [&](const std::string& name) {
        auto it = sizes.find(name);
        if (it == sizes.end()) {
            return;
        }
        const Size& s = it->second;
        out << name << ' ' << 0 << ' ' << (s.width / 4 - s.height / 2 - 32) << '\n';
    };
    for (const PlaneType& p : kPlaneTypes) {
        centred(aircraftFolder(kAirlines.front()) + planeFolder(p.type) + "dl.png");
    }
    for (const TruckType& t : kTrucks) {
        centred(truckFolder(t.type) + "dl.png");
    }
    return out.str();
}

} // namespace artgen
