// The director's screen fit, offscreen drawing and screenshots, missing pictures, scene
// replacement, particles and the silent audio device.
#include "EngineFixture.h"
#include "engine/Audio.h"
#include "engine/CachedLayer.h"
#include "engine/FileUtils.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace eng;

// The scale is the smaller of width / 1136 and height / 640, so the whole design area fits and the
// spare room goes to the other axis.
TEST_F(EngineTest, DesignResolutionFitsTheWindowsWidthOrHeight) {
    struct Case {
        int w, h;
        Size visible;
        float scale;
    };
    // For 1024x768 the ratios are 0.901 and 1.2; the smaller wins, and 768 / 0.901 gives the
    // visible height of 852. For 1280x640 they are 1.127 and 1, so the scale stays 1 and the width
    // grows to 1280.
    for (Case c : {Case{1136, 640, {1136, 640}, 1.0f},
                   {1024, 768, {1136, 852}, 1024.0f / 1136}, // 4:3 shows the whole width
                   {1280, 640, {1280, 640}, 1.0f},           // 2:1 shows the whole height
                   {568, 320, {1136, 640}, 0.5f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        start(c.w, c.h);
        EXPECT_NEAR(director().getVisibleSize().width, c.visible.width, 0.5);
        EXPECT_NEAR(director().getVisibleSize().height, c.visible.height, 0.5);
        EXPECT_FLOAT_EQ(director().getDesignScale(), c.scale);
        // The window's top-left pixel is the visible area's top-left corner.
        Vec2 topLeft = director().windowToDesign(0, 0);
        // Window y runs down and design y runs up, so window row 0 maps to the full visible
        // height, 852 in the 4:3 case.
        EXPECT_NEAR(topLeft.y, director().getVisibleSize().height, 0.5);
    }
}

TEST_F(EngineTest, OffscreenTargetDrawsCullsAndSavesScreenshots) {
    // A missing picture draws as a placeholder box, not as nothing.
    Sprite* s = Sprite::create("no/such/picture.png");
    EXPECT_TRUE(s->showsPlaceholder());
    EXPECT_EQ(s->getContentSize(), (Size{64, 64}));
    // The y axis is flipped: 640 - 540 = 100.
    s->setPosition(100, 540); // window pixels (100, 100)
    scene->addChild(s);
    Sprite* off = Sprite::create("no/such/picture.png");
    // Far beyond the visible area, so this sprite must be counted as culled and not as drawn.
    off->setPosition(5000, 5000);
    scene->addChild(off);

    namespace fs = std::filesystem;
    // The process id keeps test runs that share the temp directory from overwriting each other's
    // file.
    std::string shot =
        (fs::temp_directory_path() / ("orvalis-shot-" + std::to_string(::getpid()) + ".png"))
            .string();
    // The request has to come before the frame, because the picture is saved while mainLoop runs.
    // A step of 0 draws without advancing time.
    director().requestScreenshot(shot);
    director().mainLoop(0);
    EXPECT_TRUE(director().lastScreenshotSaved());
    EXPECT_GT(fs::file_size(shot), 100u);
    fs::remove(shot);
    EXPECT_EQ(director().renderer().quadsDrawn(), 1);
    EXPECT_EQ(director().renderer().quadsCulled(), 1);

    Image pixels;
    // An assertion, because the lookups below index straight into the pixel buffer.
    ASSERT_TRUE(director().backend()->readPixels(pixels));
    // Four bytes per pixel, rows stored from the top. In an image 1136 wide, (100, 100) starts at
    // byte (100 * 1136 + 100) * 4 = 454800.
    auto at = [&](int x, int y) { return &pixels.rgba[(y * pixels.width + x) * 4]; };
    const uint8_t* centre = at(100, 100);
    // Adds up red, green and blue and leaves alpha out, so an opaque black pixel would not pass
    // for the placeholder.
    EXPECT_GT(centre[0] + centre[1] + centre[2], 200);
    const uint8_t* empty = at(400, 400);
    EXPECT_EQ(empty[0] + empty[1] + empty[2], 0);
}

TEST_F(EngineTest, ReplacedScenesLeaveAndTheIncomingOneSlidesInFromTheTop) {
    int destroyed = 0;
    // The probe lives in the outgoing scene, so its destruction shows when that scene is let go.
    scene->addChild(Probe::make("old", nullptr, &destroyed));
    Scene* next = Scene::create();
    director().replaceScene(next, Transition::MoveInFromTop, 1.0f);
    // Half of the one-second transition: the new scene has come down from y = 640 to 320. The old
    // scene must still be alive, as it takes part until the end.
    director().mainLoop(0.5f);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_NEAR(next->getPosition().y, 320, 1e-3);
    EXPECT_EQ(destroyed, 0);
    director().mainLoop(0.5f);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), next);
    // Compared exactly: the transition must finish on 0 itself, not on a rounded value close to
    // it.
    EXPECT_EQ(next->getPosition().y, 0);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EngineTest, TimedParticleEffectsRemoveThemselvesEndlessOnesStayWithinTheirCount) {
    ParticleSystem* burst = ParticleSystem::createFire(200);
    // Without this reference the node could be freed when it leaves the tree, and the getParent()
    // call at the end would read freed memory.
    RefPtr<Node> keep(burst); // to look at it after it left the tree
    burst->setDuration(2);
    burst->setLife(1);
    // With a variance as large as the life, lives run from about 0 to 2 s, so the last particle is
    // gone some 4 s after the start.
    burst->setLifeVar(1);
    burst->setEmissionRate(100);
    burst->setAngle(90);
    burst->setAngleVar(90);
    burst->setSpeed(40);
    burst->setSpeedVar(50);
    burst->setGravity({0, 0});
    burst->setTangentialAccel(400);
    burst->setTangentialAccelVar(400);
    burst->setStartSize(16);
    burst->setStartSizeVar(16);
    burst->setEndSize(0);
    scene->addChild(burst);
    ParticleSystem* smoke = ParticleSystem::createSmoke(32);
    // At 100 particles a second the 32 places fill in about a third of a second, so the limit is
    // really put to use.
    smoke->setEmissionRate(100);
    scene->addChild(smoke);

    step(0.5f);
    EXPECT_GT(burst->getParticleCount(), 0);
    // 60 steps of 0.1 s after the first 0.5 s make 6.5 s, well past the 4 s the burst needs.
    for (int i = 0; i < 60; ++i) {
        step(0.1f);
        EXPECT_LE(smoke->getParticleCount(), 32);
        director().mainLoop(0); // drawing many particles must not fail
    }
    EXPECT_EQ(burst->getParent(), nullptr); // removed itself after 2 s plus the last life
    EXPECT_EQ(smoke->getParent(), scene);
    EXPECT_GT(smoke->getParticleCount(), 16); // refilled as particles die
}

TEST_F(EngineTest, ACachedLayerShowsWhatAPlainOneDrawsAndRedrawsOnlyWhatItMust) {
    // Two layers of the same boxes side by side: a plain one on the left, a cached one on the
    // right, each at half the window's width.
    auto fill = [](Node* layer) {
        for (int k = 0; k < 12; ++k) {
            Sprite* box = Sprite::create("no/such/picture" + std::to_string(k % 3) + ".png");
            box->setPosition(40.0f + 37 * k, 60.0f + 41 * (k % 5));
            layer->addChild(box, k % 4);
        }
    };
    Layer* plain = Layer::create();
    CachedLayer* cached = CachedLayer::create();
    fill(plain);
    fill(cached);
    scene->addChild(plain);
    scene->addChild(cached);
    plain->setPosition(10.3f, 20.6f);
    cached->setPosition(568 + 10.3f, 20.6f);
    auto sameAsPlain = [&] {
        director().mainLoop(0);
        Image pixels;
        EXPECT_TRUE(director().backend()->readPixels(pixels));
        int differ = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 568; ++x)
                for (int c = 0; c < 3; ++c)
                    differ += pixels.rgba[(y * 1136 + x) * 4 + c] !=
                              pixels.rgba[(y * 1136 + x + 568) * 4 + c];
        return differ;
    };
    EXPECT_EQ(sameAsPlain(), 0);
    long drawn = cached->getChunksDrawn();
    EXPECT_GT(drawn, 0);

    // Frames and pans by whole pixels reuse the chunks; a change inside is shown after
    // invalidate().
    director().mainLoop(0);
    plain->setPosition(plain->getPosition().x + 3, plain->getPosition().y + 5);
    cached->setPosition(cached->getPosition().x + 3, cached->getPosition().y + 5);
    EXPECT_EQ(sameAsPlain(), 0);
    EXPECT_EQ(cached->getChunksDrawn(), drawn);
    plain->getChildren()[0]->setVisible(false);
    cached->getChildren()[0]->setVisible(false);
    cached->invalidate();
    EXPECT_EQ(sameAsPlain(), 0);
    EXPECT_GT(cached->getChunksDrawn(), drawn);

    // A new scale is drawn afresh once, then shown from the chunks; a rotated layer is drawn
    // as a plain one.
    drawn = cached->getChunksDrawn();
    cached->setScale(1.5f);
    director().mainLoop(0);
    EXPECT_GT(cached->getChunksDrawn(), drawn);
    drawn = cached->getChunksDrawn();
    director().mainLoop(0);
    EXPECT_EQ(cached->getChunksDrawn(), drawn);
    cached->setScale(1);
    cached->setRotation(10);
    plain->setRotation(10);
    EXPECT_EQ(sameAsPlain(), 0);
    EXPECT_EQ(cached->getChunksHeld(), 0u);
}

// A still, long-lived red trail emitted from the origin of a node that moves.
ParticleSystem* trailOn(Node* carrier) {
    ParticleSystem* trail = ParticleSystem::createSmoke(400);
    trail->setPosVar({0, 0});
    trail->setSpeed(0);
    trail->setSpeedVar(0);
    trail->setGravity({0, 0});
    trail->setLife(10);
    trail->setLifeVar(0);
    trail->setStartSize(16);
    trail->setStartSizeVar(0);
    trail->setStartColor({1, 0, 0, 1});
    trail->setStartColorVar({0, 0, 0, 0});
    trail->setEndColor({1, 0, 0, 1});
    trail->setEmissionRate(100);
    carrier->addChild(trail);
    return trail;
}

TEST_F(EngineTest, ParticlesStayWhereTheyWereEmittedWhileTheEmittersParentMovesOn) {
    // A map layer holding a plane that carries its trail's emitter at its origin.
    Node* map = Node::create();
    scene->addChild(map);
    Node* plane = Node::create();
    map->addChild(plane);
    plane->setPosition(200, 320);
    ParticleSystem* trail = trailOn(plane);

    auto redAt = [&](float x, float y) { // design units (y up), which are window pixels here
        director().mainLoop(0);
        Image pixels;
        EXPECT_TRUE(director().backend()->readPixels(pixels));
        const uint8_t* p =
            &pixels.rgba[(static_cast<int>(640 - y) * pixels.width + static_cast<int>(x)) * 4];
        return p[0] > 100 && p[1] < 60;
    };
    // The plane flies 600 units to the right, emitting all the way.
    for (int i = 0; i < 30; ++i) {
        step(0.05f);
        plane->setPosition(plane->getPosition().x + 20, 320);
    }
    trail->stopSystem();
    step(0.05f);
    for (float x : {220.0f, 400.0f, 600.0f, 780.0f}) {
        EXPECT_TRUE(redAt(x, 320)) << "the trail is behind the plane at x = " << x;
    }
    EXPECT_FALSE(redAt(400, 420));

    // In world space the trail stays on the screen when the map pans; with the map as its space
    // it pans with the map.
    map->setPosition(0, 100);
    EXPECT_TRUE(redAt(400, 320));
    EXPECT_FALSE(redAt(400, 420));
    trail->removeFromParent();
    map->setPosition(0, 0);
    plane->setPosition(200, 320);
    trail = trailOn(plane);
    trail->setPositionSpace(map);
    for (int i = 0; i < 30; ++i) {
        step(0.05f);
        plane->setPosition(plane->getPosition().x + 20, 320);
    }
    map->setPosition(0, 100);
    for (float x : {220.0f, 400.0f, 600.0f, 780.0f}) {
        EXPECT_TRUE(redAt(x, 420)) << "the trail panned with the map at x = " << x;
    }
    EXPECT_FALSE(redAt(400, 320));
}

TEST_F(EngineTest, AudioPlaysSilentlyOnTheDummyDeviceAndSurvivesMissingFiles) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("orvalis-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir / "res_core" / "sounds");
    // A short silent 16-bit mono WAV.
    {
        // The inner block closes the stream, so the file is flushed to disk before the audio
        // engine opens it.
        std::ofstream wav(dir / "res_core" / "sounds" / "pickup3.wav", std::ios::binary);
        auto u32 = [&](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        // 2205 samples at 22050 Hz last a tenth of a second.
        const uint32_t samples = 2205;
        wav << "RIFF";
        // The RIFF size leaves out its own first 8 bytes: 44 header bytes + 4410 data bytes - 8 =
        // 4446.
        u32(36 + samples * 2);
        wav << "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        // Bytes per second: 22050 samples of 2 bytes. It has to agree with the rate above and the
        // sample size below.
        u32(44100);
        u16(2);
        u16(16);
        wav << "data";
        u32(samples * 2);
        for (uint32_t i = 0; i < samples; ++i)
            u16(0);
    }
    FileUtils::getInstance().setAssetRoots({dir.string()});
    FileUtils::getInstance().setSearchPaths({"res_core/sounds"});
    AudioEngine& audio = AudioEngine::getInstance();

    EXPECT_EQ(audio.playEffect("res_core/sounds/missing.mp3"), -1);
    int id = audio.playEffect("res_core/sounds/pickup3.wav");
    // A machine without an audio device is accepted too; there the calls only have to return.
    if (audio.hasDevice()) {
        EXPECT_GE(id, 0);
    }
    // The id may be -1 here when there is no device, and stopping it must do no harm.
    audio.stopEffect(id);
    EXPECT_GE(audio.playEffect("pickup3.wav"), audio.hasDevice() ? 0 : -1); // via search path
    // Volumes are held to at most 1, so 3 reads back as 1.
    audio.setEffectsVolume(3);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
    audio.setBackgroundMusicVolume(0);
    audio.playBackgroundMusic("res_core/sounds/music.mp3", true); // missing: nothing plays
    // The requested name is remembered even though the file could not be played.
    EXPECT_EQ(audio.currentMusic(), "res_core/sounds/music.mp3");

    // FileUtils is one shared instance, so the paths are reset before the directory goes; later
    // tests would otherwise search a deleted folder.
    FileUtils::getInstance().setAssetRoots({});
    FileUtils::getInstance().setSearchPaths({});
    fs::remove_all(dir);
}
