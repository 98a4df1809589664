#pragma once
// A fresh engine per test, a shared call log, and a behaviour that writes its call-backs to it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace coretest {

using Log = std::vector<std::string>;

class Recorder : public core::Behaviour {
public:
    explicit Recorder(Log& log, std::string label = {}) : log_(log), label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* what) { log_.push_back((label_.empty() ? gameObject().name : label_) + "." + what); }
    Log& log_;
    std::string label_;
};

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    Log log;  // before the engine: its teardown still writes call-backs here
    core::Engine engine;

    core::Scene& scene() { return engine.activeScene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }
    void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Entries of the log that start with `prefix`.
    Log only(const std::string& prefix) const {
        Log out;
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

}  // namespace coretest
