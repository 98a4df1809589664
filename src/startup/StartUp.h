#pragma once
// The first screen of the game: a random tip, a loading bar for the scene after it (build index
// 1), the back key quits. It also carries the versioned refresh of the XML data files (the
// "refresh" action): one file after another it compares the remote version with the stored one,
// fetches what is missing or newer, and shows a status line and a bar; then the next scene loads.
// Every request is bounded (settings) and every answer checked before it is stored
// (DataFileCopy); a file that fails in any way is reported and the refresh goes on.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncSceneLoad.h"
#include "platform/core/Behaviour.h"
#include "platform/core/References.h"
#include "platform/net/RequestLimits.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace startup {

class StartUp : public core::Behaviour {
public:
    static constexpr int kNextScene = 1;
    static constexpr const char* kBackButton = "Escape";

    std::vector<std::string> tips;
    core::Ref<ui::Text> tipText;
    std::vector<std::string> files;
    std::vector<std::string> url;
    std::string fileName, fileURL, filePath;
    core::Ref<ui::Text> progress;
    core::Ref<ui::Image> bar;
    int counter = 0;
    std::string action;
    core::Ref<core::GameObject> LoadingBarObj;
    core::Ref<ui::Image> loadingBar;
    std::shared_ptr<core::AsyncSceneLoad> op;
    // Bounds of every data request, and where the local copies live.
    net::RequestLimits limits;
    std::filesystem::path dataFolder;
    // Run the refresh before the next scene loads, instead of going straight on (a setting).
    bool refreshAtStart = false;

    static const core::References<StartUp>& references();

    void awake() override;
    void start() override;
    void update() override;

    void BtnAction();
    void chkFile();

    // The status texts, letter for letter.
    static constexpr const char* kChecking = "] Checking Update... ";
    static constexpr const char* kUpToDate = "] Downloaded";
    static constexpr const char* kDownloading = "] Downloading necessary files...";
    static constexpr const char* kDownloaded = "] Downloaded Successfully";
    static constexpr const char* kInstalling = "] Installing Update... ";
    static constexpr const char* kUpdated = "] Successfully Updated";
    static constexpr const char* kOffline = "] Check your internet connection!";
    static constexpr const char* kBroken = "] Update failed";

    // True once the last refresh handed over to the next scene.
    bool refreshFinished() const { return refreshFinished_; }

private:
    enum class Step { FirstDownload, VersionCheck, UpdateDownload };
    core::Sequence checkFile(std::string name, std::string address);
    void setStatus(const char* message);
    void setBar(float fill);
    void fileDone();
    bool refreshFinished_ = false;
};

}  // namespace startup
