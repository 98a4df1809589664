#pragma once
// The studio's other games of one category, held for the whole run: read once from the catalogue
// file, their icons (and card screenshots) downloaded, and a card or banner that promotes one of
// them shown on the ads manager's canvas. It lives on an object kept across scene loads; a later
// copy removes itself.
//
//   auto* data = object->addComponent<menu::MoreGameData>();   // MoreGamesPrefab::place does this
//   data->catalogueFiles = {dataFolder / "MoreGames.xml", content / "CustomData/MoreGames.xml"};
//   ...
//   if (auto* games = menu::MoreGameData::Instance.get()) games->ShowMoreGamesInterstitial();
//
// The file is outside input: at most kMaxGames games are read, a game without a usable store
// link or icon address is left out, pictures come over the web layer's allowed addresses only,
// at most kDownloadsAtOnce at a time, each within MoreGamesCatalogue's limits. A game whose icon
// did not arrive is never shown, and with none arrived the card and the list stay away.
#include <filesystem>
#include <string>
#include <vector>

#include "menu/MoreGames_Loading.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/xml/XmlNode.h"

namespace menu {

class MoreGameData : public core::Behaviour {
public:
    enum class GameType { None = 0, Simulation = 1, Action = 2 };
    static inline core::Ref<MoreGameData> Instance;
    static constexpr int kMaxGames = 12;
    static constexpr int kDownloadsAtOnce = 3;
    static constexpr int kChoiceAttempts = 31;
    static constexpr int kMostSharedLetters = 10;  // more and the game is taken for this one
    static constexpr float kMaxRating = 5.f;

    // Scene data.
    std::vector<std::filesystem::path> catalogueFiles;  // the first that reads is the catalogue
    GameType typeOfGame = GameType::Action;
    std::string AccountTitle;
    std::string productName;  // this app's own name, so the card does not promote it
    std::string InterstitialTop = "MoreGamesCardTop", InterstitialBottom = "MoreGamesCardBottom";
    std::string BannerTop = "MoreGamesBannerTop", BannerBottom = "MoreGamesBannerBottom";

    // State, per game in document order.
    std::vector<std::string> GameIcon, PlayStoreLink, GameName;
    std::vector<std::string> Icons;              // sprite of the downloaded icon, empty until then
    std::vector<std::string> ScreenShots_Saved;  // sprite of the downloaded screenshot, empty until then
    std::vector<std::string> RattingNum;         // rating out of kMaxRating as written, empty if none
    std::vector<std::string> screenShotAddress;
    int ElementLength = 0;
    int gameIndex = 0;
    int gameRandomCount = 0;
    bool IsIntertitial = false, IsBanner = false;
    core::Ref<core::GameObject> tempInterstitial, tempBanner;

    void awake() override;
    void start() override;

    // The icon of gameIndex has arrived.
    bool IsReady() const;
    // True while pictures are still on their way (or the file has not been read yet).
    bool busy() const { return !loaded_ || downloading_ > 0; }
    // Picks the card's game: up to kChoiceAttempts random picks among the games whose icon
    // arrived, stopping at the first whose name shares at most kMostSharedLetters letters (same
    // letter, same place) with productName; else the last pick stands.
    void SetGameIndex();
    MoreGames_Loading::Data LoadingData() const;
    static int sharedLetters(const std::string& a, const std::string& b);

    void ShowMoreGamesInterstitial();
    void HideMoreGamesInterstitial();
    void ShowMoreGamesBanner();
    void HideMoreGamesBanner();
    void OpenUrl(const std::string& url);

private:
    core::Sequence loadAll();
    core::Sequence download(std::string url, std::string sprite, std::vector<std::string>* into, std::size_t game);
    void read(const xml::XmlNode& root);
    core::GameObject* showOnCanvas(const std::string& top, const std::string& bottom);

    bool loaded_ = false;
    int downloading_ = 0;
};

}  // namespace menu
