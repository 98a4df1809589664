#pragma once
// A start-up screen refreshing its data files from a real HTTP server on loopback, with real
// libcurl, a real preference store and a real data folder. Scene 0 holds the screen; the
// refresh ends by loading scene 1 ("Next").
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "startup/StartUp.h"
#include "support/LoopbackServer.h"

namespace startuptest {

constexpr net::RequestLimits kTightLimits{.connectTimeoutMs = 1000, .totalTimeoutMs = 1000, .maxBytes = 4096};

inline std::string levelsFile(int version, const std::string& rows = "<xp_0><xp_need>100</xp_need></xp_0>") {
    return "<?xml version=\"1.0\"?><PlayerLevels><version>" + std::to_string(version) + "</version><table>" + rows +
           "</table></PlayerLevels>";
}

// What the screen showed, taken after each frame's sequences (the last line shows in the very frame
// that hands over to the next scene), each line and fill once.
struct Seen {
    std::vector<std::string> status;
    std::vector<float> bar;
    std::chrono::steady_clock::duration took;
};

class StatusRecorder : public core::Behaviour {
public:
    Seen* seen = nullptr;
    void lateUpdate() override {
        auto* s = gameObject().getComponent<startup::StartUp>();
        if (!s || !seen) return;
        if (seen->status.empty() || seen->status.back() != s->progress->text) seen->status.push_back(s->progress->text);
        if (seen->bar.empty() || seen->bar.back() != s->bar->fillAmount()) seen->bar.push_back(s->bar->fillAmount());
    }
};

class RefreshFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    files::TempFolder data;
    LoopbackServer server;
    core::Engine engine;

    void SetUp() override {
        // One store per test program (it is the game's single store); emptied for each test.
        static files::TempFolder prefsFolder;
        files::DataFolder::setPath(prefsFolder.path());
        prefs::PreferenceStore::instance().deleteAll();
        core::Time::reset();
        engine.sceneRegistry().add("Zero", [](core::Scene&) {});
        engine.sceneRegistry().add("Next", [](core::Scene&) {});
        engine.loadScene(0);
    }

    void serve(const std::string& path, std::string body) {
        server.http().Get(
            path, [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/xml"); });
    }

    startup::StartUp* screen(std::vector<std::string> files, std::vector<std::string> urls) {
        auto* s = engine.activeScene().createObject("StartUp")->addComponent<startup::StartUp>();
        s->files = std::move(files);
        s->url = std::move(urls);
        s->limits = kTightLimits;
        s->dataFolder = data.path();
        s->refreshAtStart = true;
        s->progress = core::Ref<ui::Text>(s->gameObject().addComponent<ui::Text>());
        s->bar = core::Ref<ui::Image>(s->gameObject().addComponent<ui::Image>());
        return s;
    }

    // Frames in real time until the refresh hands over to the next scene.
    Seen refresh(startup::StartUp* s) {
        Seen seen;
        s->gameObject().addComponent<StatusRecorder>()->seen = &seen;
        const auto began = std::chrono::steady_clock::now();
        while (engine.activeScene().name() != "Next" &&
               std::chrono::steady_clock::now() - began < std::chrono::seconds(20)) {
            engine.tick(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        seen.took = std::chrono::steady_clock::now() - began;
        return seen;
    }

    std::string localCopy(const std::string& name = "PlayerLevels") const {
        return files::TempFolder::readBytes(data / (name + ".xml"));
    }
    bool hasLocalCopy(const std::string& name = "PlayerLevels") const {
        return std::filesystem::exists(data / (name + ".xml"));
    }
    static int storedVersion(const std::string& name = "PlayerLevels") {
        return prefs::PreferenceStore::instance().getInt(name + "_version", -99);
    }
};

}  // namespace startuptest
