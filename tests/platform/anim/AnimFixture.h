#pragma once
// A fresh engine per test, animators made from inline controller text or shipped files, and a
// capture of what the animation code logs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"

namespace animtest {

inline std::filesystem::path sourceDir() {
    return SNIPER_SOURCE_DIR;
}
inline std::filesystem::path soldierFile() {
    return sourceDir() / "content/animators/soldier.json";
}
inline std::filesystem::path fixturesDir() {
    return sourceDir() / "tests/platform/anim/fixtures";
}

// Everything logged while it lives, on top of the normal output.
class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512)) {
        sink_->set_pattern("%v");
        spdlog::default_logger()->sinks().push_back(sink_);
    }
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const { return sink_->last_formatted(); }
    std::size_t count(std::string_view text) const {
        auto all = lines();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

class AnimFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    core::Engine engine;

    core::GameObject* object(std::string name = "soldier") { return engine.activeScene().createObject(name); }

    anim::Animator* animatorFrom(std::string_view json) {
        auto loaded = anim::AnimatorController::parse(json, "inline.json");
        EXPECT_THAT(loaded.errors, ::testing::IsEmpty());
        auto* animator = object()->addComponent<anim::Animator>();
        animator->setController(loaded.controller);
        return animator;
    }
    anim::Animator* soldierAnimator() {
        auto* animator = object()->addComponent<anim::Animator>();
        EXPECT_TRUE(animator->loadController(soldierFile()));
        return animator;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }
    void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Frames until `done` holds, at most `limit` seconds; returns the seconds it took, or -1.
    template <class Done>
    float runUntil(Done&& done, float limit = 10.f) {
        for (int i = 1; i <= static_cast<int>(limit / kFrame); ++i) {
            engine.tick(kFrame);
            if (done()) return static_cast<float>(i) * kFrame;
        }
        return -1.f;
    }

    static std::string current(const anim::Animator& a, int layer = 0) {
        return std::string(a.getCurrentStateInfo(layer).name);
    }
    // The state a layer has settled in: cross-fades finish within a second.
    std::string settled(anim::Animator& a, int layer = 0) {
        runUntil([&] { return !a.isInTransition(layer); }, 1.f);
        return current(a, layer);
    }
};

}  // namespace animtest
