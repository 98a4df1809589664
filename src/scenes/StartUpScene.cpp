#include "scenes/StartUpScene.h"

#include "platform/files/DataFolder.h"
#include "scenes/ContentPaths.h"
#include "scenes/ScreenLayout.h"
#include "startup/StartUp.h"
#include "startup/StartUpSettings.h"

namespace scenes {

void StartUpScene::build(core::Scene& scene) {
    std::vector<std::string> errors;
    auto settings = startup::StartUpSettings::load(ContentPaths::root() / "settings.json", errors);
    if (!settings) ScreenLayout::fail(errors);
    UiBuilder built = ScreenLayout::build(scene, "startup.json", "StartUpCanvas");
    auto* startUp = built.canvas()->addComponent<startup::StartUp>();
    startUp->tips = settings->tips;
    startUp->files = settings->files;
    startUp->url = settings->url;
    startUp->limits = settings->limits();
    startUp->refreshAtStart = settings->refreshAtStart;
    // Without a data folder the game still starts; a refresh then reports each file as failed.
    if (auto folder = files::DataFolder::ensure()) startUp->dataFolder = *folder;
    built.bind(*startUp);
    ScreenLayout::check(built);
    // The per-file bar is empty until a refresh counts files.
    startUp->bar->setFillAmount(0.f);
}

}  // namespace scenes
