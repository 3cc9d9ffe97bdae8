// Shared fixture of the engine tests: a director on an offscreen surface with a running scene,
// torn down after each test.
#pragma once

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { start(1136, 640); }
    void TearDown() override { eng::Director::getInstance().shutdown(); }

    void start(int width, int height) {
        eng::Director& d = eng::Director::getInstance();
        d.shutdown();
        ASSERT_TRUE(d.init(eng::createOffscreenBackend(width, height)));
        scene = eng::Scene::create();
        d.runWithScene(scene);
    }
    eng::Director& director() { return eng::Director::getInstance(); }
    // One frame of updates and actions without drawing.
    void step(float dt) {
        director().actionManager().update(dt);
        director().scheduler().update(dt);
    }

    eng::Scene* scene = nullptr; // held by the director
};

// A node that records its draws and its destruction.
class Probe : public eng::Node {
public:
    static Probe* make(const std::string& name, std::vector<std::string>* log,
                       int* destroyed = nullptr) {
        auto* p = new Probe();
        p->setName(name);
        p->log_ = log;
        p->destroyed_ = destroyed;
        return p;
    }
    ~Probe() override {
        if (destroyed_)
            ++*destroyed_;
    }
    void draw(eng::Renderer&, const eng::Affine&, eng::Color4B shown) override {
        if (log_)
            log_->push_back(getName());
        lastShown = shown;
    }
    eng::Color4B lastShown;

private:
    std::vector<std::string>* log_ = nullptr;
    int* destroyed_ = nullptr;
};
