// The list of everything artgen draws: one job per atlas frame and per stand-alone picture,
// each with the exact name the game asks for. The jobs are made from the name tables of the
// picture families (Ground.cpp, Buildings.cpp, Vehicles.cpp, Icons.cpp, Ui.cpp) and the
// catalogue range (Catalogue.cpp); drawing is deferred so names can be listed cheaply.
#pragma once

#include "Draw.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace artgen {

struct FrameJob {
    std::string name;              // sprite-frame name, or file path under generated/
    std::function<Surface()> draw; // makes the picture
};

std::vector<FrameJob> frameJobs();    // every atlas frame, in table order
std::vector<FrameJob> pictureFiles(); // stand-alone pictures ("splash.png", ...)

// Family registration, one per drawing file.
void addGroundFrames(std::vector<FrameJob>& out);
void addBuildingFrames(std::vector<FrameJob>& out);
void addVehicleFrames(std::vector<FrameJob>& out);
void addIconFrames(std::vector<FrameJob>& out);
void addUiFrames(std::vector<FrameJob>& out);
void addPictureFiles(std::vector<FrameJob>& out);

// The catalogue's "offsetX"/"offsetY" that place each building, airplane and truck picture
// on its tile, one "name offsetX offsetY" line each, from the drawn picture sizes.
struct Size {
    int width = 0;
    int height = 0;
};
std::string offsetHints(const std::map<std::string, Size>& sizes);

} // namespace artgen
