#pragma once
// A fresh engine with a few empty scenes in build order, for the components that move between
// scenes: index 0 "Zero", then "MainMenu", "Main", "GamePlay" and "Sky".
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace startuptest {

class SceneLoadFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    core::Engine engine;

    void SetUp() override {
        core::Time::reset();
        for (const char* name : {"Zero", "MainMenu", "Main", "GamePlay", "Sky"})
            engine.sceneRegistry().add(name, [](core::Scene& s) { s.createObject("marker"); });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }
    void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    std::string sceneName() { return engine.activeScene().name(); }
};

}  // namespace startuptest
