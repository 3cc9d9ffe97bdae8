#include "Frames.h"
#include "Sounds.h"
namespace artgen {
void addBuildingFrames(std::vector<FrameJob>&) {}
void addVehicleFrames(std::vector<FrameJob>&) {}
void addIconFrames(std::vector<FrameJob>&) {}
void addUiFrames(std::vector<FrameJob>&) {}
void addPictureFiles(std::vector<FrameJob>&) {}
std::vector<SoundJob> soundJobs() {
    return {};
}
} // namespace artgen
