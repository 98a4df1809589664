/*
 * Shows the first screen and, when set to, refreshes the data files before the next scene loads.
 * The string in action selects what BtnAction does: "next" starts the scene load, "refresh" resets
 * the counter and enters chkFile. chkFile starts one checkFile coroutine, whose every ending calls
 * fileDone, which enters chkFile again for the next file. When the counter reaches the end, action
 * becomes "next" and the load begins.
 */
#include "startup/StartUp.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/net/WebClient.h"
#include "platform/os/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/VSync.h"
#include "startup/DataFileCopy.h"

namespace startup {

const core::References<StartUp>& StartUp::references() {
    static const core::References<StartUp> table{
        {"TipText", &StartUp::tipText},       {"StatusText", &StartUp::progress},
        {"FileBar", &StartUp::bar},           {"LoadingBarObj", &StartUp::LoadingBarObj},
        {"LoadingBar", &StartUp::loadingBar},
    };
    return table;
}

void StartUp::awake() {
    auto& store = prefs::PreferenceStore::instance();
    // Gives a starting version to files that have none stored; an existing key keeps its value.
    for (const std::string& name : files)
        if (!store.hasKey(name + DataFileCopy::kVersionSuffix))
            store.setInt(name + DataFileCopy::kVersionSuffix, DataFileCopy::kFirstVersion);
}

void StartUp::start() {
    if (!tips.empty() && tipText)
        tipText->text = tips[static_cast<std::size_t>(core::Random::range(0, static_cast<int>(tips.size())))];
    action = refreshAtStart ? "refresh" : "next";
    BtnAction();
    core::Time::setTimeScale(1.f);
    render::VSync::set(false);
}

void StartUp::update() {
    if (input::Input::getButtonUp(kBackButton)) os::App::quit();
    if (op && loadingBar) loadingBar->setFillAmount(std::clamp(op->progress(), 0.f, 1.f));
}

void StartUp::BtnAction() {
    if (action == "next") {
        op = core::Engine::current().loadSceneAsync(kNextScene);
        if (LoadingBarObj) LoadingBarObj->setActive(true);
        refreshFinished_ = true;
    } else if (action == "refresh") {
        refreshFinished_ = false;
        counter = 0;
        chkFile();
    }
}

void StartUp::chkFile() {
    // With no files the count is 0, so a refresh goes straight on to the next scene.
    const int count = static_cast<int>(files.size());
    if (counter < count) {
        fileName = files[static_cast<std::size_t>(counter)];
        // A file without an address counts as failed (below), never as fetched from nowhere.
        fileURL = counter < static_cast<int>(url.size()) ? url[static_cast<std::size_t>(counter)] : std::string();
        startSequence(checkFile(fileName, fileURL));
        counter += 1;
        action = "refresh";
        setBar(static_cast<float>(counter) / static_cast<float>(count));
    } else {
        action = "next";
        BtnAction();
    }
}

void StartUp::setStatus(const char* message) {
    // The messages bring the closing bracket themselves: counter 1 of 3 files with kUpToDate reads
    // "[1/3] Downloaded".
    if (progress) progress->text = "[" + std::to_string(counter) + "/" + std::to_string(files.size()) + message;
}

void StartUp::setBar(float fill) {
    if (bar) bar->setFillAmount(fill);
}

void StartUp::fileDone() {
    // An empty list counts as complete, which also avoids dividing by zero.
    setBar(files.empty() ? 1.f : static_cast<float>(counter) / static_cast<float>(files.size()));
    action = "refresh";
    chkFile();
}

// Both strings are taken by value so that the coroutine owns them across its waits. Each way out
// must call fileDone exactly once: without it the refresh would stop at this file, and twice would
// start two files side by side.
core::Sequence StartUp::checkFile(std::string name, std::string address) {
    // The status line counts the file that is being handled: wait for chkFile to count it.
    co_await core::nextFrame();
    std::optional<DataFileCopy> copy;
    if (!dataFolder.empty()) copy = DataFileCopy::in(dataFolder, name);
    if (!copy || address.empty()) {
        spdlog::warn("data file '{}': {}", name, !copy ? "refused or no data folder" : "no address configured");
        setStatus(kBroken);
        fileDone();
        co_return;
    }
    filePath = copy->path().string();
    auto& web = core::Engine::current().system<net::WebClient>();
    Step step = copy->exists() ? Step::VersionCheck : Step::FirstDownload;
    // Runs at most twice: a version check that finds a newer file goes round once more as
    // UpdateDownload, while the other outcomes leave the loop.
    for (;;) {
        setStatus(step == Step::VersionCheck ? kChecking : step == Step::FirstDownload ? kDownloading : kInstalling);
        std::shared_ptr<net::WebRequest> request = web.getText(address, limits);
        // Capturing by reference works here because request lives in the coroutine's frame, which
        // stays alive during the wait.
        co_await core::until([&request] { return request->isDone(); });
        if (request->failed()) {
            setStatus(kOffline);
            fileDone();
            co_return;
        }
        std::string error;
        // Both rounds pass through this check, so a text without an acceptable version never
        // reaches install.
        std::optional<long long> version = DataFileCopy::check(request->text(), limits.maxBytes, error);
        if (!version) {
            spdlog::warn("data file '{}' from {}: {}", name, address, error);
            setStatus(kBroken);
            fileDone();
            co_return;
        }
        if (step == Step::VersionCheck) {
            const int stored = copy->storedVersion();
            if (*version == stored) {
                setStatus(kUpToDate);
                fileDone();
                co_return;
            }
            if (*version < stored) {
                // An older file never replaces a newer copy (a stale mirror, or a replayed answer).
                spdlog::warn("data file '{}': remote version {} is older than the local {}", name, *version, stored);
                setStatus(kBroken);
                fileDone();
                co_return;
            }
            step = Step::UpdateDownload;
            continue;
        }
        // The download is a second request and may answer differently from the check. With version
        // 3 stored and 5 seen in the check, an answer of 3 here is refused.
        if (step == Step::UpdateDownload && *version <= copy->storedVersion()) {
            spdlog::warn("data file '{}': the update answered version {}, not a newer one", name, *version);
            setStatus(kBroken);
        } else if (!copy->install(request->text(), *version, error)) {
            spdlog::warn("data file '{}': {}", name, error);
            setStatus(kBroken);
        } else {
            setStatus(step == Step::FirstDownload ? kDownloaded : kUpdated);
        }
        fileDone();
        co_return;
    }
}

}  // namespace startup
