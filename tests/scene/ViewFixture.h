// Fixture of the object and building view tests: the offscreen engine with the generated
// atlases, the real catalogue, and a game session on the starting level, whose views live in
// one layer of the running scene.
#pragma once

#include "content/Factory.h"
#include "core/EventDispatcher.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Textures.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/Decoration.h"
#include "model/EmergencyBuilding.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/NameBoard.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/ProducingBuildings.h"
#include "model/ResourceStorage.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "persistence/FileIO.h"
#include "scene/CommercialBuildingView.h"
#include "scene/DocorationView.h"
#include "scene/EmergencyBuildingView.h"
#include "scene/FuelStationView.h"
#include "scene/HangarView.h"
#include "scene/NameBoardView.h"
#include "scene/PassengerBuildingView.h"
#include "scene/PlaneParkingView.h"
#include "scene/PowerStationView.h"
#include "scene/ResourceStorageView.h"
#include "scene/RunwayView.h"
#include "scene/TerminalView.h"
#include "scene/TowerView.h"
#include "scene/ViewLayout.h"
#include "sim/AirportController.h"
#include "sim/GameSession.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

// Sets up a complete game for each test: suite-wide file paths first, then an engine, a scene with
// one layer and a session, all rebuilt for every test. Tests take buildings from the session
// through first or build, turn them into views with viewFor, and advance those views with step.
// The layer holds the views while the session owns the model they point to, so teardown runs in
// the reverse order of start. The engine, file and event objects are singletons, so whatever a
// test leaves in them would carry over to the next one in the same process.
class ViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The engine and FileIO keep separate search paths, so both receive this list and look in
        // the same two roots.
        std::vector<std::string> roots = {ORVALIS_SOURCE_DIR "/assets",
                                          ORVALIS_BINARY_DIR "/generated"};
        eng::FileUtils::getInstance().setAssetRoots(roots);
        eng::FileUtils::getInstance().setSearchPaths({"res_core", "res"});
        FileIO::setSearchPaths(roots);
        // One folder per test process: ctest runs the tests side by side.
        std::string data =
            ::testing::TempDir() + "orvalis_view_tests_" + std::to_string(::getpid());
        std::filesystem::create_directories(data);
        FileIO::setWritablePath(data);
        eng::FileUtils::getInstance().setWritablePath(data);
    }

    static void TearDownTestSuite() {
        // With an error code passed, remove_all reports failure through it instead of throwing, so
        // a folder that can't be deleted does not fail the suite.
        std::error_code ignored;
        std::filesystem::remove_all(FileIO::getWritablePath(), ignored);
    }

    void SetUp() override { start(1136, 640); }

    // Must keep returning void, because a failing ASSERT_TRUE leaves the function with a plain
    // return. The order matters: atlases load into a running engine, and the session comes last.
    void start(int width, int height) {
        eng::Director& d = eng::Director::getInstance();
        d.shutdown();
        ASSERT_TRUE(d.init(eng::createOffscreenBackend(width, height)));
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().loadAtlases("res/atlases.json"));
        scene = eng::Scene::create();
        d.runWithScene(scene);
        d.mainLoop(0);
        layer = eng::Layer::create();
        scene->addChild(layer);
        // The list of missing layouts is static, so it is emptied here to let a test's check of
        // ViewLayout::missing() see its own views only.
        ViewLayout::clearMissing();
        session = std::make_unique<GameSession>(START_NEW_GAME);
        // Both save hooks are replaced before initScenary, so a save requested through them during
        // setup already does nothing.
        session->saveGameOverride = [] {};
        session->saveLevelSnapshot = [] {};
        session->initScenary();
    }

    void TearDown() override {
        // Views refer to the model: they go before the session.
        layer->removeAllChildren();
        session.reset();
        bb::EventDispatcher::getInstance()->cleanUpEvents();
        eng::Director::getInstance().shutdown();
    }

    // The reference belongs to the current session and dangles once start or TearDown replaces or
    // resets it.
    Airport& airport() { return session->getAirport(); }
    AirportController& controller() { return session->getController(); }

    // One frame of the views (actions and scheduled updates), no simulation.
    void step(float dt) {
        // Actions move before scheduled updates run. Queued events are not delivered here, and a
        // test that needs the model to advance calls session->frame as well.
        eng::Director::getInstance().actionManager().update(dt);
        eng::Director::getInstance().scheduler().update(dt);
    }

    template <typename V>
    V* add(V* view) {
        // The layer keeps the view alive from addChild on, and the caller gets a borrowed pointer.
        // To move a view to another parent, retain it before removing it and release it after
        // adding it again.
        view->reset();
        layer->addChild(view);
        return view;
    }

    // The view the scene makes for a building, by its group and class; null for none.
    BuildingInfoView* viewFor(Building* b) {
        Airport* a = &airport();
        AirportController* c = &controller();
        // The first cast that succeeds decides the view, so a class has to be tested before any
        // class it derives from.
        if (auto* x = objectCast<Runway>(b)) {
            return add(RunwayView::create(a, c, x));
        }
        if (auto* x = objectCast<PowerStation>(b)) {
            return add(PowerStationView::create(a, c, x));
        }
        if (auto* x = objectCast<CommercialBuilding>(b)) {
            return add(CommercialBuildingView::create(a, c, x));
        }
        if (auto* x = objectCast<Terminal>(b)) {
            return add(TerminalView::create(a, c, x));
        }
        if (auto* x = objectCast<Hangar>(b)) {
            return add(HangarView::create(a, c, x));
        }
        if (auto* x = objectCast<Decoration>(b)) {
            return add(DocorationView::create(a, c, x));
        }
        if (auto* x = objectCast<FuelStation>(b)) {
            return add(FuelStationView::create(a, c, x));
        }
        if (auto* x = objectCast<ResourceStorage>(b)) {
            return add(ResourceStorageView::create(a, c, x));
        }
        if (auto* x = objectCast<EmergencyBuilding>(b)) {
            return add(EmergencyBuildingView::create(a, c, x));
        }
        if (auto* x = objectCast<PlanePark>(b)) {
            return add(PlaneParkingView::create(a, c, x));
        }
        if (auto* x = objectCast<NameBoard>(b)) {
            return add(NameBoardView::create(a, c, x));
        }
        if (auto* x = objectCast<Tower>(b)) {
            return add(TowerView::create(a, c, x));
        }
        if (auto* x = objectCast<PassengerBuilding>(b)) {
            return add(PassengerBuildingView::create(a, c, x));
        }
        return nullptr;
    }

    // The first listed building of that class.
    template <typename T>
    T* first() {
        // Follows the order of the airport's object list and ignores the active flag; the result
        // is null if no object matches.
        for (GameObject* o : airport().objects) {
            if (auto* t = objectCast<T>(o)) {
                return t;
            }
        }
        return nullptr;
    }

    // A building of that group and type made from the catalogue and placed on a free spot.
    template <typename T>
    T* build(int group, int type) {
        auto* b = objectCast<T>(Factory::createGameObjectOfGroupIDandType(group, type));
        if (!b) {
            return nullptr;
        }
        // Tries columns 1 to 30 of row 1, then row 2, up to row 27. If columns 1 to 4 of row 1 are
        // refused and column 5 is accepted, the building stands at column 5, row 1.
        for (int row = 1; row < 28; ++row) {
            for (int col = 1; col < 31; ++col) {
                if (airport().addBuildingAt(col, row, b)) {
                    b->active = true;
                    return b;
                }
            }
        }
        // No position accepted the building, so it still belongs to this function and is deleted;
        // the caller gets null.
        delete b;
        return nullptr;
    }

    eng::Scene* scene = nullptr; // held by the director
    eng::Layer* layer = nullptr; // child of the scene
    std::unique_ptr<GameSession> session;
};
