/*
 * Builds the ads manager in steps that can each fail, and creates its scene object after the last
 * of them. place() returns a living manager first, then checks the process-wide switch, loads the
 * settings and registers the loader overlay; a failure on the way returns null. The network and
 * manager then share one object and are joined by attach().
 */
#include "scenes/AdsManagerPrefab.h"

#include <spdlog/spdlog.h>

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "platform/adsdk/TestAdsNetwork.h"
#include "platform/analytics/EventLog.h"
#include "platform/files/DataFolder.h"
#include "scenes/ContentPaths.h"
#include "scenes/OverlayPrefab.h"

namespace scenes {

namespace {

// Read when place() is about to build a manager; switching it off later does not remove one that
// already lives.
bool gEnabled = true;

void logAll(const std::vector<schema::ContentError>& errors) {
    for (const schema::ContentError& e : errors) spdlog::error("{} (the game runs without ads)", e.text());
}

// The loader overlay from its layout; false (and logged) when the layout is broken.
bool registerLoader() {
    const auto path = ContentPaths::ui() / "ads.json";
    schema::ReadContext ctx(path.string());
    std::optional<UiLayout> layout = UiLayout::load(path, ctx);
    if (!layout) {
        logAll(ctx.errors());
        return false;
    }
    // Searches the layout's top level alone, so a loader nested inside another element counts as
    // missing.
    const auto it = std::find_if(layout->elements.begin(), layout->elements.end(),
                                 [](const UiElement& e) { return e.name == AdsManagerPrefab::kLoaderPrefab; });
    if (it == layout->elements.end()) {
        logAll({{path.string(), "/elements", "needs a top-level 'AdLoader' element"}});
        return false;
    }
    core::PrefabRegistry::add(OverlayPrefab::make(AdsManagerPrefab::kLoaderPrefab, *it, {}, path.string()));
    return true;
}

}  // namespace

void AdsManagerPrefab::setEnabled(bool enabled) {
    gEnabled = enabled;
}

bool AdsManagerPrefab::enabled() {
    return gEnabled;
}

ads::AdsManager* AdsManagerPrefab::place(core::Scene& scene) {
    // Comes before the switch, so a living manager is returned even when ads have since been
    // disabled.
    if (ads::AdsManager* live = ads::AdsManager::Instance.get()) return live;
    if (!gEnabled) return nullptr;
    std::vector<schema::ContentError> errors;
    const std::optional<ads::AdsSettings> settings =
        ads::AdsSettings::load(ContentPaths::root() / "settings.json", errors);
    if (!settings) {
        logAll(errors);
        return nullptr;
    }
    // Must stay ahead of createObject: a broken layout then leaves no half-built manager in the
    // scene.
    if (!registerLoader()) return nullptr;

    core::GameObject* object = scene.createObject(kObjectName);
    auto* network = object->addComponent<adsdk::TestAdsNetwork>();
    network->settings = settings->testAds;
    auto* manager = object->addComponent<ads::AdsManager>();
    settings->applyTo(*manager);
    manager->AdLoader = kLoaderPrefab;
    // Stays empty when the data folder cannot be provided; the event log is still created, with
    // that empty path.
    std::filesystem::path log;
    if (std::optional<std::filesystem::path> folder = files::DataFolder::ensure()) log = *folder / "analytics.jsonl";
    manager->attach(network, std::make_unique<analytics::EventLog>(log));
    return manager;
}

}  // namespace scenes
