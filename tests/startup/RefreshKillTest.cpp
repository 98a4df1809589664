// A refresh killed with SIGKILL at any moment leaves the local copy whole (the old or the new
// file, never a mix or a torn one) and never a stored version ahead of the copy. A program of its
// own: the children open the preference store, so the parent must not have it open when it forks.
// The web server runs in a process of its own too: forking a parent that has threads (the server's)
// can leave a child stuck on a lock another thread held, which hung this test on a loaded machine.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/files/ChildProcess.h"
#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/xml/XmlDocument.h"
#include "startup/StartUp.h"
#include "support/LoopbackServer.h"

namespace {

// Big enough that writing it takes a while, so kills land inside writes too.
std::string versionFile(int version) {
    std::string rows;
    for (int i = 0; i < 4000; ++i)
        rows += "<xp_" + std::to_string(i) + "><xp_need>" + std::to_string(i * 10 + version) + "</xp_need></xp_" +
                std::to_string(i) + ">";
    return "<PlayerLevels><version>" + std::to_string(version) + "</version><table>" + rows + "</table></PlayerLevels>";
}

TEST(RefreshKillTest, AKilledRefreshLeavesAWholeCopyAndNoVersionAheadOfIt) {
    files::TempFolder data;
    // Reports the port first, then one report per answer sent.
    files::ChildProcess server([](const files::ChildProcess::Report& report) {
        LoopbackServer http;
        std::atomic<int> next{2};
        // Every answer is one version newer than the last, so each refresh installs a new copy.
        http.http().Get("/levels.xml", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(versionFile(next++), "text/xml");
            report(1);
        });
        http.start();
        report(static_cast<std::uint64_t>(http.port()));
        for (;;) http.pause(std::chrono::seconds(1));
    });
    const auto port = server.next();
    ASSERT_TRUE(port) << "the web server did not start";
    const std::string levelsUrl = "http://127.0.0.1:" + std::to_string(*port) + "/levels.xml";
    files::DataFolder::setPath(data.path());
    std::mt19937 random(7);
    int roundsWithACopy = 0;

    for (int round = 0; round < 12; ++round) {
        files::ChildProcess child([&](const files::ChildProcess::Report& report) {
            core::Engine engine;
            const auto build = [&](core::Scene& scene) {
                auto* s = scene.createObject("StartUp")->addComponent<startup::StartUp>();
                s->files = {"PlayerLevels"};
                s->url = {levelsUrl};
                s->limits.maxBytes = 1024 * 1024;
                s->dataFolder = data.path();
                s->refreshAtStart = true;  // and each refresh loads scene 1, which refreshes again
            };
            engine.sceneRegistry().add("Zero", build);
            engine.sceneRegistry().add("Again", build);
            engine.loadScene(0);
            for (std::uint64_t frame = 0;; ++frame) {
                engine.tick(1.f / 60.f);
                if (frame == 2) report(1);  // running
            }
        });
        ASSERT_TRUE(child.next());
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 150)(random)));
        child.kill();
        ASSERT_TRUE(child.diedOfKill());

        const auto copy = data / "PlayerLevels.xml";
        if (!std::filesystem::exists(copy)) continue;  // killed before the first install
        ++roundsWithACopy;
        const std::string text = files::TempFolder::readBytes(copy);
        std::string error;
        auto doc = xml::XmlDocument::parse(text, error, 4 * 1024 * 1024);
        ASSERT_TRUE(doc) << "round " << round << ": " << error;
        const auto version = xml::versionOf(*doc);
        ASSERT_TRUE(version);
        EXPECT_EQ(text, versionFile(static_cast<int>(*version))) << "round " << round;
        prefs::PreferenceStore store(data / prefs::PreferenceStore::fileName);
        EXPECT_LE(store.getInt("PlayerLevels_version", 1), *version) << "round " << round;
    }
    EXPECT_GT(roundsWithACopy, 0);
    server.kill();
    int answers = 0;
    while (server.next()) ++answers;
    EXPECT_GT(answers, 10) << "the children hardly refreshed";
}

}  // namespace
