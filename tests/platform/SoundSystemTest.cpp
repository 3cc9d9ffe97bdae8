// The sound system over the engine's real audio: SDL_mixer on the dummy driver plays the
// generated sound files. A recording device sits between the engine and the real device and
// notes every call with what the real device answered, so the tests see which file each event
// played and that the device could decode it.
#include "platform/SoundSystem.h"

#include "core/EventTypes.h"
#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/FileUtils.h"
#include "model/Airplane.h"
#include "persistence/FileIO.h"
#include "persistence/Settings.h"

#include <SDL_mixer.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The root every recorded file name is relative to; the build supplies the path as a macro. Tests
// join it with "/res_core/sounds/...", so it carries no trailing slash.
const std::string kGenerated = ORVALIS_GENERATED_DIR;

// One call the engine made on its device.
struct Call {
    std::string op;   // the device operation: "playEffect", "stopEffect", "playMusic", ...
    std::string file; // the file below its asset root ("res_core/sounds/crash.mp3"); may be empty
    bool loop = false;
    float pitch = 0, pan = 0, gain = 0; // playEffect's arguments
    // Stays -1 for operations that involve no effect, which is also below every id that counts as
    // played.
    int id = -1;                        // the effect id played or stopped
    // Set by the preload calls and playEffect only. The device's playMusic returns nothing, so its
    // record keeps false even when the music plays.
    bool ok = false;                    // the real device loaded or played the file
    // The default lies outside 0..1, so a record without a volume cannot pass for one that set 0.
    float volume = -1;                  // set*Volume's argument
};

// Forwards every call to the real device and records it.
class RecordingDevice final : public eng::AudioDevice {
public:
    // Keeps a reference to the real device, so the backend that owns it must outlive the recorder.
    RecordingDevice(eng::AudioDevice& real, std::string root) : real(real), root(std::move(root)) {}

    // The three queries (this one, isMusicPlaying and isEffectPlaying) are forwarded without a
    // record. Tests that demand an exact number of calls therefore count only operations that
    // change something.
    bool available() const override { return real.available(); }
    bool preloadMusic(const std::string& path) override {
        // The real device goes first, because its answer is part of the record.
        bool ok = real.preloadMusic(path);
        add("preloadMusic", path).ok = ok;
        return ok;
    }
    bool preloadEffect(const std::string& path) override {
        bool ok = real.preloadEffect(path);
        add("preloadEffect", path).ok = ok;
        return ok;
    }
    void playMusic(const std::string& path, bool loop) override {
        real.playMusic(path, loop);
        add("playMusic", path).loop = loop;
    }
    void stopMusic() override {
        real.stopMusic();
        add("stopMusic");
    }
    void pauseMusic() override {
        real.pauseMusic();
        add("pauseMusic");
    }
    void resumeMusic() override {
        real.resumeMusic();
        add("resumeMusic");
    }
    bool isMusicPlaying() const override { return real.isMusicPlaying(); }
    void setMusicVolume(float volume) override {
        real.setMusicVolume(volume);
        add("setMusicVolume").volume = volume;
    }
    int playEffect(const std::string& path, bool loop, float pitch, float pan,
                   float gain) override {
        int id = real.playEffect(path, loop, pitch, pan, gain);
        // The reference points into the calls vector and is valid only until the next add, which
        // may move the elements.
        Call& c = add("playEffect", path);
        c.loop = loop;
        c.pitch = pitch;
        c.pan = pan;
        c.gain = gain;
        c.id = id;
        // Ids from 0 up mean the device is playing the file; a negative id means it could not.
        c.ok = id >= 0;
        return id;
    }
    void stopEffect(int id) override {
        real.stopEffect(id);
        add("stopEffect").id = id;
    }
    bool isEffectPlaying(int id) const override { return real.isEffectPlaying(id); }
    void setEffectsVolume(float volume) override {
        real.setEffectsVolume(volume);
        add("setEffectsVolume").volume = volume;
    }

    // The calls of one operation, in order.
    std::vector<Call> of(const std::string& op) const {
        // Copies the matching records, so a result stays usable after the list is cleared or
        // grows. A test that wants later calls must ask again.
        std::vector<Call> found;
        for (const Call& c : calls)
            if (c.op == op)
                found.push_back(c);
        return found;
    }

    // Public so that a test can clear it just before the step it examines; otherwise the
    // preloading and volume calls of the construction would be counted too.
    std::vector<Call> calls;

private:
    Call& add(const std::string& op, const std::string& path = "") {
        Call& c = calls.emplace_back();
        c.op = op;
        // A search from the end limited to position 0 is a prefix test. With root "/a", the path
        // "/a/res_core/sounds/crash.mp3" loses 2 + 1 characters and becomes
        // "res_core/sounds/crash.mp3". A path outside the root, or an empty one, is kept as it is.
        c.file = path.rfind(root + "/", 0) == 0 ? path.substr(root.size() + 1) : path;
        return c;
    }

    eng::AudioDevice& real;
    std::string root;
};

// Gives each test its own backend and recorder, attached to the one global AudioEngine. Since the
// engine and FileUtils are shared by the whole process, whatever a test installs there has to be
// taken out again in TearDown.
class SoundTest : public ::testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests may use backend
    // and recorder without checking them.
    void SetUp() override { useAssets(kGenerated); }
    void TearDown() override {
        // The order matters: the engine lets go of the recorder before it is destroyed, and the
        // recorder goes before the backend whose device it refers to.
        eng::AudioEngine::getInstance().attach(nullptr);
        recorder.reset();
        backend.reset();
        eng::FileUtils::getInstance().setAssetRoots({});
        eng::FileUtils::getInstance().setSearchPaths({});
    }

    // A real audio device on the dummy driver behind a recorder, finding files under `root`.
    void useAssets(const std::string& root) {
        // The last argument 0 keeps a driver already chosen in the environment. The variable must
        // be set before the backend is created, since SDL reads it when it opens the audio.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Repeats the teardown order, because a test may call useAssets again to swap the root
        // that SetUp installed.
        eng::AudioEngine::getInstance().attach(nullptr);
        recorder.reset();
        // Needed although the next line assigns a new backend: the assignment alone would create
        // the new one first and destroy the old one afterwards, so two would exist for a moment.
        backend.reset(); // one mixer at a time
        backend = eng::createOffscreenBackend(8, 8);
        ASSERT_TRUE(backend);
        ASSERT_TRUE(backend->audio().available()) << "no audio on the dummy driver";
        recorder = std::make_unique<RecordingDevice>(backend->audio(), root);
        eng::AudioEngine::getInstance().attach(recorder.get());
        // Must be the same root the recorder got, or the recorded names would keep their full path
        // and match no expected file.
        eng::FileUtils::getInstance().setAssetRoots({root});
        eng::FileUtils::getInstance().setSearchPaths(
            {"res_core", "res_core/languages", "res_core/sounds", "res"});
    }

    // The event only points at the caller's packet, usually an Airplane on the test's stack, which
    // has to live until onEvent returns.
    static bb::Event event(int type, IEventPacket* packet = nullptr) {
        bb::Event e;
        e.type = type;
        e.packet = packet;
        return e;
    }

    std::unique_ptr<eng::Backend> backend;
    std::unique_ptr<RecordingDevice> recorder;
    // Tests change this object after building a SoundSystem from it and expect updateVolume to
    // pick up the new values, so the system has to refer to it, not to a copy.
    Settings settings; // defaults: music 10, effects 50
};

// A mono 16-bit WAV of a quiet tone lasting `seconds`.
void writeTone(const fs::path& path, double seconds) {
    // The result is a WAV whatever the path's extension says; an existing file is replaced. 0.3
    // seconds gives 13230 samples, which is 26460 bytes of data.
    const int rate = 44100;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        // An amplitude of 3000 stays far inside the 16-bit range of 32767, so the cast cannot
        // overflow.
        auto v = static_cast<int16_t>(3000 * std::sin(i * 2 * M_PI * 440 / rate));
        // WAV samples are little-endian, so the low byte comes first: -2 is 0xFFFE and is stored
        // as FE FF.
        data.push_back(static_cast<char>(v & 0xff));
        data.push_back(static_cast<char>((v >> 8) & 0xff));
    }
    // Builds the bytes by shifting, low byte first, so the header does not depend on the host's
    // byte order. The braces make a string of exactly four characters, zero bytes included; a C
    // string would end at the first zero.
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    fs::create_directories(path.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete when the function returns. The 36 counts the header bytes after the RIFF
    // size field: 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's head.
    std::ofstream(path, std::ios::binary)
        << "RIFF" << u32(36 + static_cast<uint32_t>(data.size())) << "WAVEfmt " << u32(16) << u16(1)
        << u16(1) << u32(rate) << u32(rate * 2) << u16(2) << u16(16) << "data"
        << u32(static_cast<uint32_t>(data.size())) << data;
}

// Waits, up to a bound, until the effect has played to its end.
bool waitUntilOver(int id) {
    // 300 rounds of 10 ms give at least three seconds, ample for the 0.3 second tone, and keep a
    // sound that never ends from hanging the test.
    for (int i = 0; i < 300 && eng::AudioEngine::getInstance().isEffectPlaying(id); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asks once more, so running into the bound returns false instead of passing for the end.
    return !eng::AudioEngine::getInstance().isEffectPlaying(id);
}

// The mixer's own view: the volumes of the channels playing now.
std::vector<int> playingChannelVolumes() {
    std::vector<int> volumes;
    // An argument of -1 makes both SDL_mixer calls pure queries: Mix_AllocateChannels returns the
    // channel count and Mix_Volume the current volume, with nothing changed. The size of the
    // result is thus the number of sounds playing.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel))
            volumes.push_back(Mix_Volume(channel, -1));
    return volumes;
}

// The order is part of the expectation: the preload test compares entry by entry. Adding or
// removing an entry also moves the fixed indexes 12 and 13 used there.
const char* const kEffects[] = {
    "res_core/sounds/level_up.mp3",    "res_core/sounds/mission_complete.mp3",
    "res_core/sounds/appear2.wav",     "res_core/sounds/appear.mp3",
    "res_core/sounds/land_jet.mp3",    "res_core/sounds/land_propeller.mp3",
    "res_core/sounds/takeoff_jet.mp3", "res_core/sounds/takeoff_propeller.mp3",
    "res_core/sounds/crash.mp3",       "res_core/sounds/task_complete.mp3",
    "res_core/sounds/pickup3.wav",
};

// Talks to the real device directly, past the recorder and the file search, and so needs full
// paths. Each of the twelve files must load both ways, as music and as an effect.
TEST_F(SoundTest, GeneratedFilesLoadByTheirContentWhateverTheirExtension) {
    // The files are WAV data; those named ".mp3" must not go to the MP3 decoder.
    eng::AudioDevice& device = backend->audio();
    std::vector<std::string> files(std::begin(kEffects), std::end(kEffects));
    files.push_back("res_core/sounds/music.mp3");
    for (const std::string& file : files) {
        std::string path = kGenerated + "/" + file;
        EXPECT_TRUE(device.preloadMusic(path)) << file << " as music";
        EXPECT_TRUE(device.preloadEffect(path)) << file << " as an effect";
    }
}

TEST_F(SoundTest, CreatingPreloadsMusicThenTheElevenEffectsInOrderAndAppliesTheVolumes) {
    recorder->calls.clear(); // attaching set the engine's volumes
    SoundSystem sound(settings);

    std::vector<Call> music = recorder->of("preloadMusic");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "res_core/sounds/music.mp3");
    EXPECT_TRUE(music[0].ok);
    EXPECT_EQ(recorder->calls.front().op, "preloadMusic"); // before every effect
    std::vector<Call> effects = recorder->of("preloadEffect");
    // Fatal, because the loop below indexes kEffects with the position of each recorded call.
    ASSERT_EQ(effects.size(), std::size(kEffects));
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(effects[i].file, kEffects[i]);
        EXPECT_TRUE(effects[i].ok) << kEffects[i];
    }
    // 1 music file + 11 effects + 2 volumes = 14 calls, which makes the indexes 12 and 13 below
    // valid.
    ASSERT_EQ(recorder->calls.size(), 1 + std::size(kEffects) + 2);
    EXPECT_EQ(recorder->calls[12].op, "setMusicVolume"); // the volumes after the preloading
    // The settings are percentages and the device takes fractions: the default 10 becomes 0.1, and
    // 50 becomes 0.5 below.
    EXPECT_FLOAT_EQ(recorder->calls[12].volume, 0.1f);
    EXPECT_EQ(recorder->calls[13].op, "setEffectsVolume");
    EXPECT_FLOAT_EQ(recorder->calls[13].volume, 0.5f);
    EXPECT_TRUE(sound.getLandingSounds().empty());
    EXPECT_TRUE(sound.getTakeoffSounds().empty());
}

TEST_F(SoundTest, EveryEventOfTheTablePlaysItsFile) {
    struct Case {
        int event;
        int planeType;   // -1: no airplane in the event
        int planeStatus; // the airplane's status when the event arrives
        const char* file;
    };
    // Types 3 and 4 are neighbours on either side of the change from propeller to jet sounds. A
    // take-off without an airplane falls back to the propeller file. The status matters for the
    // last row, where only an idle airplane makes a sound.
    const Case cases[] = {
        {EVENT_UPGRADE_FINISHED, -1, 0, "res_core/sounds/task_complete.mp3"},
        {EVENT_REPAIR_FINISHED, -1, 0, "res_core/sounds/task_complete.mp3"},
        {EVENT_INCOME_READY, -1, 0, "res_core/sounds/appear2.wav"},
        {EVENT_PASSENGERS_READY, -1, 0, "res_core/sounds/appear2.wav"},
        {EVENT_TAKEOFF_STARTED, 4, 5, "res_core/sounds/takeoff_jet.mp3"},
        {EVENT_TAKEOFF_STARTED, 3, 5, "res_core/sounds/takeoff_propeller.mp3"},
        {EVENT_TAKEOFF_STARTED, -1, 0, "res_core/sounds/takeoff_propeller.mp3"},
        {EVENT_PLANE_APPROACHING, 2, 1, "res_core/sounds/appear.mp3"},
        {EVENT_PLANE_LANDING, 7, 2, "res_core/sounds/land_jet.mp3"},
        {EVENT_PLANE_LANDING, 1, 2, "res_core/sounds/land_propeller.mp3"},
        {EVENT_PLANE_CRASHED, 4, 0, "res_core/sounds/crash.mp3"},
        {EVENT_LEVEL_UP, -1, 0, "res_core/sounds/level_up.mp3"},
        {EVENT_FIVE_STAR_RATING, -1, 0, "res_core/sounds/level_up.mp3"},
        {EVENT_MISSION_COMPLETED, -1, 0, "res_core/sounds/mission_complete.mp3"},
        {EVENT_COLLECTABLE_TAKEN, -1, 0, "res_core/sounds/pickup3.wav"},
        {EVENT_PLANE_STATUS_CHANGED, 4, PLANE_STATUS_IDLE, "res_core/sounds/task_complete.mp3"},
    };
    // One system serves all the cases. The landing and take-off ids pile up in its queues, which
    // is harmless here because no case sends an end event that would stop one.
    SoundSystem sound(settings);
    for (const Case& c : cases) {
        SCOPED_TRACE("event " + std::to_string(c.event) + " type " + std::to_string(c.planeType));
        // Built for type -1 as well, but then never handed to the event.
        Airplane plane(c.planeType);
        plane.status = c.planeStatus;
        recorder->calls.clear();
        sound.onEvent(event(c.event, c.planeType < 0 ? nullptr : &plane));
        std::vector<Call> played = recorder->of("playEffect");
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].file, c.file);
        EXPECT_TRUE(played[0].ok) << "the device did not play it";
        EXPECT_FALSE(played[0].loop);
        EXPECT_EQ(played[0].pitch, 1);
        EXPECT_EQ(played[0].pan, 1);
        EXPECT_EQ(played[0].gain, 1);
        EXPECT_EQ(recorder->calls.size(), 1u) << "nothing else happens";
    }
}

TEST_F(SoundTest, OtherEventsPlayNothing) {
    SoundSystem sound(settings);
    Airplane taxiing(4);
    taxiing.status = PLANE_STATUS_TAXIING;
    recorder->calls.clear();
    // Includes 0 and 999 as well as named events. All of them carry an airplane, so the silence
    // cannot come from a missing packet.
    for (int type : std::initializer_list<int>{0, EVENT_SHOW_MESSAGE, EVENT_BUILDING_PLACED,
                                               EVENT_OFFLOAD_FINISHED, EVENT_PLANE_ARRIVAL_DUE,
                                               EVENT_PLANE_DELAYED, EVENT_ACHIEVEMENT_UNLOCKED,
                                               EVENT_INVENTORY_CHANGED, 999}) {
        sound.onEvent(event(type, &taxiing));
    }
    sound.onEvent(event(EVENT_PLANE_STATUS_CHANGED, &taxiing)); // not idle
    sound.onEvent(event(EVENT_PLANE_STATUS_CHANGED));           // no airplane
    sound.onEvent(event(EVENT_PLANE_LANDED));                   // empty landing queue
    sound.onEvent(event(EVENT_PLANE_DEPARTED));                 // empty take-off queue
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(SoundTest, ManoeuvreSoundsStopInTheOrderTheyStarted) {
    struct Case {
        int start, end;
        const char* jet;
        const char* propeller;
        // A pointer to the getter of the queue under test, so the same steps check landings and
        // take-offs.
        const std::deque<int>& (SoundSystem::*queue)() const;
    };
    const Case cases[] = {
        {EVENT_PLANE_LANDING, EVENT_PLANE_LANDED, "res_core/sounds/land_jet.mp3",
         "res_core/sounds/land_propeller.mp3", &SoundSystem::getLandingSounds},
        {EVENT_TAKEOFF_STARTED, EVENT_PLANE_DEPARTED, "res_core/sounds/takeoff_jet.mp3",
         "res_core/sounds/takeoff_propeller.mp3", &SoundSystem::getTakeoffSounds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("event " + std::to_string(c.start));
        // A new system per case starts with empty queues, so the exact queue contents can be
        // compared.
        SoundSystem sound(settings);
        // One jet and one propeller airplane: their sounds come from different files, which shows
        // which of the two was started first.
        Airplane first(4), second(2);
        recorder->calls.clear();
        sound.onEvent(event(c.start, &first));
        sound.onEvent(event(c.start, &second));
        std::vector<Call> played = recorder->of("playEffect");
        ASSERT_EQ(played.size(), 2u);
        EXPECT_EQ(played[0].file, c.jet);
        EXPECT_EQ(played[1].file, c.propeller);
        ASSERT_TRUE(played[0].ok && played[1].ok);
        // The queue holds the ids in starting order, oldest at the front. An end event takes the
        // front one and does not look at which airplane it carries.
        EXPECT_EQ((sound.*c.queue)(), std::deque<int>({played[0].id, played[1].id}));

        // The second airplane finishes first: the first sound stops all the same.
        sound.onEvent(event(c.end, &second));
        std::vector<Call> stopped = recorder->of("stopEffect");
        ASSERT_EQ(stopped.size(), 1u);
        EXPECT_EQ(stopped[0].id, played[0].id);
        EXPECT_EQ((sound.*c.queue)(), std::deque<int>({played[1].id}));

        sound.onEvent(event(c.end, &first));
        sound.onEvent(event(c.end, &first)); // nothing left to stop
        // The list was last cleared before the two starts, so it still holds the first stop at
        // index 0. A size of 2 also shows that the extra end event on the empty queue made no call
        // to the device.
        stopped = recorder->of("stopEffect");
        ASSERT_EQ(stopped.size(), 2u);
        EXPECT_EQ(stopped[1].id, played[1].id);
        EXPECT_TRUE((sound.*c.queue)().empty());
    }
}

TEST_F(SoundTest, StoppingAManoeuvreSoundNeverCutsTheSoundThatFollowedItOnItsChannel) {
    // A short landing sound: the first landing's sound is over long before its plane lands, and
    // the next landing's sound, the same file, takes the channel it left.
    fs::path root =
        fs::temp_directory_path() / ("orvalis-sound-short-" + std::to_string(::getpid()));
    // The copy below creates the "sounds" directory itself but not its parent.
    fs::create_directories(root / "res_core");
    fs::copy(kGenerated + "/res_core/sounds", root / "res_core" / "sounds",
             fs::copy_options::recursive);
    writeTone(root / "res_core" / "sounds" / "land_jet.mp3", 0.3);
    // Replaces what SetUp installed, and must come before the SoundSystem is built, since its
    // constructor preloads the files.
    useAssets(root.string());
    SoundSystem sound(settings);
    // Type 5 gets the jet sound, the one that was just shortened.
    Airplane first(5), second(5);

    sound.onEvent(event(EVENT_PLANE_LANDING, &first));
    int firstSound = sound.getLandingSounds().back();
    // Without this wait the first sound would still hold its channel, the second would take
    // another one, and the case under test would not arise.
    ASSERT_TRUE(waitUntilOver(firstSound));
    sound.onEvent(event(EVENT_PLANE_LANDING, &second));
    int secondSound = sound.getLandingSounds().back();
    ASSERT_TRUE(eng::AudioEngine::getInstance().isEffectPlaying(secondSound));

    // The queue's front is still the first id, although its sound ended by itself. An id must
    // therefore stand for one playing of a sound and not for a channel, or this stop would silence
    // the second landing.
    sound.onEvent(event(EVENT_PLANE_LANDED, &first)); // stops the first sound, long over
    EXPECT_TRUE(eng::AudioEngine::getInstance().isEffectPlaying(secondSound));
    EXPECT_EQ(playingChannelVolumes().size(), 1u) << "the mixer still plays the second sound";

    sound.onEvent(event(EVENT_PLANE_LANDED, &second));
    EXPECT_FALSE(eng::AudioEngine::getInstance().isEffectPlaying(secondSound));
    EXPECT_TRUE(playingChannelVolumes().empty());
    fs::remove_all(root);
}

TEST_F(SoundTest, AnEffectsVolumeChangeReachesEveryPlayingEffect) {
    settings.sfxVolume = 50;
    SoundSystem sound(settings);
    Airplane jet(5), propeller(2);
    sound.onEvent(event(EVENT_PLANE_LANDING, &jet));
    sound.onEvent(event(EVENT_TAKEOFF_STARTED, &propeller));
    // SDL_mixer's full volume is 128, so 50 percent is 64.
    EXPECT_EQ(playingChannelVolumes(), (std::vector<int>{64, 64}));

    settings.sfxVolume = 20;
    sound.updateVolume();
    // 20 percent of 128 is 25.6, which must be rounded to 26, not cut to 25.
    EXPECT_EQ(playingChannelVolumes(), (std::vector<int>{26, 26}));
    sound.onEvent(event(EVENT_PLANE_CRASHED, &jet)); // a new one starts at the new volume
    EXPECT_EQ(playingChannelVolumes(), (std::vector<int>{26, 26, 26}));
    settings.sfxVolume = 0;
    sound.updateVolume();
    // Three entries of 0: the effects are silent but keep their channels, so raising the volume
    // again would make them audible.
    EXPECT_EQ(playingChannelVolumes(), (std::vector<int>{0, 0, 0}));
}

TEST_F(SoundTest, GameStartStartsTheLoopingMusicOnceAndDropsAnEarlierAirportsManoeuvres) {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    SoundSystem sound(settings);
    Airplane jet(5);
    // Fills both queues, so that the game start has one sound of each kind to drop.
    sound.onEvent(event(EVENT_PLANE_LANDING, &jet));
    sound.onEvent(event(EVENT_TAKEOFF_STARTED, &jet));
    int landing = sound.getLandingSounds().front();
    int takeoff = sound.getTakeoffSounds().front();
    recorder->calls.clear();

    sound.onEvent(event(EVENT_GAME_STARTED));
    std::vector<Call> music = recorder->of("playMusic");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "res_core/sounds/music.mp3");
    EXPECT_TRUE(music[0].loop);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(Mix_PlayingMusic()) << "the mixer plays it";
    std::vector<Call> stopped = recorder->of("stopEffect");
    // The landing sounds are stopped before the take-off sounds; the two checks below depend on
    // that order.
    ASSERT_EQ(stopped.size(), 2u);
    EXPECT_EQ(stopped[0].id, landing);
    EXPECT_EQ(stopped[1].id, takeoff);
    EXPECT_TRUE(sound.getLandingSounds().empty());
    EXPECT_TRUE(sound.getTakeoffSounds().empty());

    // The next airport's game start leaves the playing music alone.
    sound.onEvent(event(EVENT_GAME_STARTED));
    // The calls have not been cleared since before the first game start, so this count and those
    // below are running totals.
    EXPECT_EQ(recorder->of("playMusic").size(), 1u);

    // Backgrounding pauses it; coming back resumes it.
    sound.pauseMusic();
    sound.resumeMusic();
    EXPECT_EQ(recorder->of("pauseMusic").size(), 1u);
    EXPECT_EQ(recorder->of("resumeMusic").size(), 1u);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Stopped music starts again with the next game start.
    audio.stopBackgroundMusic();
    sound.onEvent(event(EVENT_GAME_STARTED));
    EXPECT_EQ(recorder->of("playMusic").size(), 2u);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(SoundTest, VolumesFollowTheSettings) {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    settings.musicVolume = 35;
    settings.sfxVolume = 80;
    SoundSystem sound(settings);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.35f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.8f);
    ASSERT_FALSE(recorder->of("setMusicVolume").empty());
    // The engine's own value was checked above; this checks that the same value also reached the
    // device.
    EXPECT_FLOAT_EQ(recorder->of("setMusicVolume").back().volume, 0.35f);
    EXPECT_FLOAT_EQ(recorder->of("setEffectsVolume").back().volume, 0.8f);

    // Music at 0 is silent but still playing.
    sound.onEvent(event(EVENT_GAME_STARTED));
    settings.musicVolume = 0;
    sound.updateVolume();
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // A volume of 0 must not turn into a stop, or raising it later would find no music to make
    // louder.
    EXPECT_TRUE(recorder->of("stopMusic").empty());

    struct Case {
        float setting, volume;
    };
    // Fractions of a percent survive: 0.25 becomes 0.0025. Values outside 0..100 are clamped, so
    // 250 gives 1 and -5 gives 0. NaN has to become 0 explicitly, as it compares false with either
    // limit.
    for (Case c :
         {Case{100, 1}, Case{0.25f, 0.0025f}, Case{250, 1}, Case{-5, 0}, Case{std::nanf(""), 0}}) {
        settings.musicVolume = c.setting;
        settings.sfxVolume = c.setting;
        sound.updateVolume();
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.volume) << c.setting;
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.volume) << c.setting;
    }
}

TEST_F(SoundTest, MissingAndUnreadableFilesAreLoggedOnceAndNothingBreaks) {
    // A root with one unreadable sound and none of the others.
    fs::path root = fs::temp_directory_path() / ("orvalis-sound-" + std::to_string(::getpid()));
    fs::create_directories(root / "res_core" / "sounds");
    std::ofstream(root / "res_core" / "sounds" / "crash.mp3") << "not a sound at all";
    useAssets(root.string());

    // Begins before the SoundSystem exists, because preloading is the first moment a bad file can
    // be reported.
    testing::internal::CaptureStderr();
    {
        SoundSystem sound(settings);
        Airplane jet(4);
        // The second round repeats every request, so a message logged per attempt would be counted
        // more than once.
        for (int round = 0; round < 2; ++round) {
            sound.onEvent(event(EVENT_PLANE_CRASHED, &jet));
            sound.onEvent(event(EVENT_PLANE_LANDING, &jet));
            sound.onEvent(event(EVENT_PLANE_LANDED, &jet));
            sound.onEvent(event(EVENT_GAME_STARTED));
        }
        EXPECT_TRUE(sound.getLandingSounds().empty()); // paired even though nothing played
        // Pausing and resuming have to work with no music playing, since the music file is missing
        // in this root.
        sound.pauseMusic();
        sound.resumeMusic();
    }
    std::string log = testing::internal::GetCapturedStderr();

    // Counts the places where the text occurs by searching on from one character past the last
    // hit. The text must not be empty.
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    };
    // A file that was not found is reported by its relative name, one that was found but not
    // decoded by its full path, so the three searches cannot match each other's messages.
    EXPECT_EQ(count("missing sound \"res_core/sounds/land_jet.mp3\""), 1u) << log;
    EXPECT_EQ(count("missing sound \"res_core/sounds/music.mp3\""), 1u) << log;
    EXPECT_EQ(count("cannot load sound " + (root / "res_core/sounds/crash.mp3").string()), 1u)
        << log;
    for (const Call& c : recorder->of("playEffect"))
        EXPECT_FALSE(c.ok) << c.file;
    EXPECT_FALSE(eng::AudioEngine::getInstance().isBackgroundMusicPlaying());
    fs::remove_all(root);
}

TEST_F(SoundTest, TheInstanceIsOneAndUsesThePlayersSettings) {
    fs::path data =
        fs::temp_directory_path() / ("orvalis-sound-data-" + std::to_string(::getpid()));
    // Set before the instance is first asked for in this test, so that settings read at that point
    // come from this directory.
    ASSERT_TRUE(FileIO::setWritablePath(data.string())); // no settings.json: the defaults
    SoundSystem& sound = SoundSystem::getInstance();
    EXPECT_EQ(&sound, &SoundSystem::getInstance());
    // The shared instance uses its own settings, not the fixture's. Applying them here makes the
    // check independent of when the instance was created, as attaching a new device does not show
    // which settings are in force.
    sound.updateVolume();
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getEffectsVolume(), 0.5f);
    fs::remove_all(data);
}

} // namespace
