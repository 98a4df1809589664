#pragma once
// Places the one ads manager: an object kept across scene loads with the shipped test-ads
// network, the analytics event log ("analytics.jsonl" in the data folder), the settings from the
// "ads" section of content/settings.json and the ad loader overlay from content/ui/ads.json.
// Every scene that may come first calls place(); once a manager lives, place() does nothing.
//
//   AdsManagerPrefab::place(scene);          // in a scene builder
//   AdsManagerPrefab::setEnabled(false);     // --no-ads: a game without an ads network
//
// Broken ads settings or layout are logged with file and field and the game runs without ads
// (every caller skips the calls when there is no manager); they never stop a scene.
#include "platform/core/Scene.h"

namespace ads {
class AdsManager;
}

namespace scenes {

class AdsManagerPrefab {
public:
    static constexpr const char* kObjectName = "AdsManager";
    static constexpr const char* kLoaderPrefab = "AdLoader";

    static ads::AdsManager* place(core::Scene& scene);
    static void setEnabled(bool enabled);
    static bool enabled();
};

}  // namespace scenes
