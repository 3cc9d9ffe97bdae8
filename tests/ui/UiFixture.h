// Shared fixture of the screen tests: a director on an offscreen surface of a chosen size with a
// running scene, the generated pictures, the real catalogue, the English texts as the player's
// language and a data directory of its own. Torn down after each test, which fails when a
// screen asked its layout for a part the layout lacks.
#pragma once

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Textures.h"
#include "persistence/FileIO.h"
#include "progression/Language.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "support/EventRecorder.h"
#include "support/TestFiles.h"
#include "ui/hud/ErrorInfoView.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setAssetRoots({ORVALIS_SOURCE_DIR "/assets", ORVALIS_GENERATED_DIR});
        files.setSearchPaths({"res_core", "res_core/languages", "res_core/sounds", "res"});
        FileIO::setSearchPaths({ORVALIS_SOURCE_DIR "/assets"});
        char pattern[] = "/tmp/orvalis-ui-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
        ASSERT_TRUE(FileIO::setWritablePath(dataDir));
        language.initLanguage(realCatalogue(), 1);
        ASSERT_FALSE(language.getTable().empty());
        setTextLanguage(&language);
        ViewLayout::clearMissing();
        start(1136, 640);
    }
    void TearDown() override {
        // Every part the screens asked their layouts for was there.
        EXPECT_EQ(ViewLayout::missing(), std::vector<std::string>{});
        eng::Director::getInstance().shutdown();
        eng::Label::setSystemFontForWidgets(false); // a screen may have switched it on
        setTextLanguage(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    // A fresh director and running scene on an offscreen surface of that size.
    void start(int width, int height) {
        eng::Director& d = eng::Director::getInstance();
        d.shutdown();
        ASSERT_TRUE(d.init(eng::createOffscreenBackend(width, height)));
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().loadAtlases());
        scene = eng::Scene::create();
        d.runWithScene(scene);
    }
    eng::Director& director() { return eng::Director::getInstance(); }
    // One frame of updates and actions without drawing.
    void step(float dt) {
        director().actionManager().update(dt);
        director().scheduler().update(dt);
    }
    // Frames of dt until `seconds` have passed.
    void run(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            step(dt);
        }
    }
    // A tap at a design point (origin bottom left).
    void tap(eng::Vec2 at) {
        director().touchDispatcher().touchesBegan({{0, at}});
        director().touchDispatcher().touchesEnded({{0, at}});
    }
    // A tap at the middle of the node.
    void press(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Size s = node->getContentSize();
        tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    // Draws one frame into output/NAME.png, for a person to look at.
    void shoot(const std::string& name) {
        std::filesystem::create_directories(ORVALIS_TEST_OUTPUT_DIR);
        const std::string path = std::string(ORVALIS_TEST_OUTPUT_DIR) + "/" + name + ".png";
        director().requestScreenshot(path);
        director().mainLoop(0);
        EXPECT_TRUE(director().lastScreenshotSaved()) << path;
    }
    // The scene's direct children of class T, in draw order.
    template <typename T>
    std::vector<T*> sceneChildren() const {
        std::vector<T*> found;
        for (eng::Node* child : scene->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child)) {
                found.push_back(t);
            }
        }
        return found;
    }
    std::string text(const std::string& key) { return language.getStringForKey(key); }
    // The text of the newest banner; empty without one.
    std::string banner() {
        std::vector<ErrorInfoView*> banners = sceneChildren<ErrorInfoView>();
        return banners.empty() ? "" : banners.back()->getText();
    }
    // The text as the banner shows it, in capitals.
    static std::string upper(std::string text) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return text;
    }
    static std::string labelText(eng::Node* root, const std::string& name) {
        auto* label = root->findByName<eng::Label>(name);
        return label != nullptr ? label->getString() : "<no label " + name + ">";
    }

    std::string dataDir;
    Language language;
    eng::Scene* scene = nullptr; // held by the director
};
