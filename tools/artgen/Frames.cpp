/*
 * Collects the drawing jobs of the picture families into one list and turns finished picture sizes
 * into placement text. Jobs are only gathered here, so no picture is drawn until a caller runs a
 * job's draw function. The offset text needs those results, since a name without an entry in the
 * size map gets no line.
 */
#include "Frames.h"

#include <cmath>
#include <set>
#include <sstream>

namespace artgen {

std::vector<FrameJob> frameJobs(const Catalogue& c) {
    std::vector<FrameJob> all;
    // Order matters when two families register the same name: the earlier call's job is kept.
    addGroundFrames(all);
    addBuildingFrames(c, all);
    addVehicleFrames(c, all);
    addIconFrames(c, all);
    addUiFrames(c, all);
    addAirlineArtFrames(all);
    addHudFrames(all);
    addMenuFrames(all);
    addProgressFrames(all);
    addBuildingMenuFrames(all);
    std::vector<FrameJob> out;
    std::set<std::string> seen;
    for (FrameJob& j : all) {
        // Jobs with an empty name are dropped; the set holds its own copy of the name, so the job
        // can then be moved.
        if (!j.name.empty() && seen.insert(j.name).second) {
            out.push_back(std::move(j));
        }
    }
    return out;
}

std::vector<FrameJob> pictureFiles(const Catalogue& c) {
    std::vector<FrameJob> out;
    addPictureFiles(c, out);
    return out;
}

std::string offsetHints(const Catalogue& c, const std::map<std::string, Size>& sizes) {
    // A view places its picture's centre at (x + offsetX + 64, y + offsetY + h/2 - 32 - w/4)
    // from its object's screen point, y up. Buildings are drawn with the bottom corner of their
    // footprint on the picture's bottom edge; vehicles are centred on their ground point.
    std::ostringstream out;
    std::set<std::string> done;
    for (const BuildingType& b : c.buildings) {
        // A 3 by 2 footprint gives ox = 32 and oy = 48.
        int ox = 32 * (b.cols - b.rows);
        int oy = 16 * (b.cols + b.rows) - 32;
        std::vector<std::string> names = {b.basefile, b.upgradefile, b.bottomfile, b.topfile,
                                          b.vehicle};
        names.insert(names.end(), b.frames.begin(), b.frames.end());
        for (const std::string& name : names) {
            if (sizes.count(name) && done.insert(name).second) {
                out << name << ' ' << ox << ' ' << oy << '\n';
            }
        }
        auto it = sizes.find(b.basefile);
        if (b.kind == Kind::Runway && it != sizes.end()) {
            auto [nx, ny] = runwayNumberOffset(b, it->second);
            out << b.basefile << "#number " << std::lround(nx) << ' ' << std::lround(ny) << '\n';
        }
    }
    // The offset cancels the size terms of the placement formula: a 128 x 80 picture gets 32 - 40
    // - 32 = -40. Names already written for a building are skipped.
    auto centred = [&](const std::string& name) {
        auto it = sizes.find(name);
        if (it == sizes.end() || !done.insert(name).second) {
            return;
        }
        const Size& s = it->second;
        out << name << ' ' << 0 << ' ' << (s.width / 4 - s.height / 2 - 32) << '\n';
    };
    // Plane names are built with this one airline's folder.
    const Airline& first = houseAirline(c);
    for (const PlaneType& p : c.planes) {
        centred(first.aircraftFolder + p.basefile);
    }
    for (const TruckType& t : c.trucks) {
        centred(t.basefile);
    }
    return out.str();
}

} // namespace artgen
