// The list of everything artgen draws: one job per atlas frame and per stand-alone picture,
// each with the exact name the game asks for. The jobs are made from the name tables of the
// picture families (Ground.cpp, Buildings.cpp, Vehicles.cpp, Icons.cpp, Ui.cpp, MenuArt.cpp,
// HudArt.cpp, ProgressArt.cpp) and from the catalogue's picture keys (Catalogue.cpp); drawing is
// deferred so names can be listed cheaply.
#pragma once

#include "Catalogue.h"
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

// Every atlas frame, in table order, each name once (a name two catalogue entries share is
// drawn for the first).
std::vector<FrameJob> frameJobs(const Catalogue& c);
std::vector<FrameJob> pictureFiles(const Catalogue& c); // stand-alone pictures ("splash.png")

// Family registration, one per drawing file.
void addGroundFrames(std::vector<FrameJob>& out);
void addBuildingFrames(const Catalogue& c, std::vector<FrameJob>& out);
void addVehicleFrames(const Catalogue& c, std::vector<FrameJob>& out);
void addIconFrames(const Catalogue& c, std::vector<FrameJob>& out);
void addUiFrames(const Catalogue& c, std::vector<FrameJob>& out);
void addAirlineArtFrames(std::vector<FrameJob>& out);
void addHudFrames(std::vector<FrameJob>& out);
void addMenuFrames(std::vector<FrameJob>& out);
void addProgressFrames(std::vector<FrameJob>& out);
void addBuildingMenuFrames(std::vector<FrameJob>& out);
void addPictureFiles(const Catalogue& c, std::vector<FrameJob>& out);

// Whether the picture families have a look of their own for a resource or shop picture stem.
bool hasResourceLook(const std::string& stem);
bool hasShopLook(const std::string& stem);

// The catalogue's "offsetX"/"offsetY" that place each building, airplane and truck picture
// on its tile, one "name offsetX offsetY" line each, from the drawn picture sizes; and for
// each runway a "<basefile>#number x y" line: where its number belongs ("runwayNumoffsetX",
// "runwayNumoffsetY"), from the picture's centre.
struct Size {
    int width = 0;
    int height = 0;
};
std::string offsetHints(const Catalogue& c, const std::map<std::string, Size>& sizes);
// The runway number's place on a runway picture of the given size, from its centre, y up.
std::pair<double, double> runwayNumberOffset(const BuildingType& b, Size picture);

} // namespace artgen
