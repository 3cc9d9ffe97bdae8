/*
 * Supplies empty job lists: no frames added, no sounds returned.
 */
#include "Frames.h"
#include "Sounds.h"
namespace artgen {
void addUiFrames(std::vector<FrameJob>&) {}
void addPictureFiles(std::vector<FrameJob>&) {}
std::vector<SoundJob> soundJobs() {
    return {};
}
} // namespace artgen
