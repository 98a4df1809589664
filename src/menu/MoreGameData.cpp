/*
 * Reads a list of games into parallel vectors, fetches their pictures a few at a time and puts a
 * card or banner on the ads canvas. The object that claims Instance in awake runs loadAll from
 * start, and loadAll fills the vectors through read before it starts a download. One index stands
 * for the same game in every vector, and a filled entry in Icons marks a game that SetGameIndex
 * may pick. LoadingData then gathers the picked game's entries for display.
 */
#include "menu/MoreGameData.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <spdlog/spdlog.h>

#include "ads/AdsManager.h"
#include "menu/MoreGamesCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/net/WebRequest.h"
#include "platform/os/UrlOpener.h"

namespace menu {

namespace {

constexpr std::size_t kMaxNameLength = 40;

std::string childText(const xml::XmlNode& node, const char* child) {
    return node.child(child).innerText();
}

// A rating out of MoreGameData::kMaxRating; anything else is none.
std::optional<float> ratingOf(const std::string& written) {
    float value = -1.f;
    // The whole text must be a number: "4.5" passes, while "4.5 stars" stops early and counts as
    // no rating. from_chars also accepts "nan", which the negated >= test turns away where a plain
    // value < 0 would not.
    const auto [end, ec] = std::from_chars(written.data(), written.data() + written.size(), value);
    if (ec != std::errc() || end != written.data() + written.size() || !(value >= 0.f) ||
        value > MoreGameData::kMaxRating)
        return std::nullopt;
    return value;
}

bool valid(int index, const std::vector<std::string>& list) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void MoreGameData::awake() {
    if (Instance && Instance.get() != this) {
        // One catalogue a run; a later copy removes itself.
        core::Engine::current().destroy(&gameObject());
        return;
    }
    Instance = this;
    core::Engine::current().dontDestroyOnLoad(&gameObject());
}

void MoreGameData::start() {
    // A copy that lost in awake must not load, or it would fetch the same pictures again under the
    // same sprite names.
    if (Instance.get() == this) startSequence(loadAll());
}

void MoreGameData::read(const xml::XmlNode& root) {
    // Any type but Simulation, None included, reads the Action list.
    const char* category = typeOfGame == GameType::Simulation ? "Simulation" : "Action";
    for (const xml::XmlNode& game : root.child("Android").child(category).children()) {
        if (game.name() != "Game") continue;
        // Counts accepted games only, so skipped entries do not use up the limit.
        if (static_cast<int>(GameName.size()) >= kMaxGames) break;
        std::string icon = MoreGamesCatalogue::pictureAddress(childText(game, "GameIcon"));
        std::string link = MoreGamesCatalogue::link(childText(game, "PlayStoreLink"));
        // This test comes before the first push_back; skipping a game after one would shift the
        // vectors against each other.
        if (icon.empty() || link.empty()) continue;  // nothing to show or nothing to open
        std::string name = childText(game, "GameName");
        if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
        GameIcon.push_back(std::move(icon));
        PlayStoreLink.push_back(std::move(link));
        GameName.push_back(std::move(name));
        const std::string rating = childText(game, "Rating");
        // An unusable rating still takes its slot, as an empty string, to keep the indexes in
        // step.
        RattingNum.push_back(ratingOf(rating) ? rating : std::string());
        screenShotAddress.push_back(MoreGamesCatalogue::pictureAddress(childText(game, "ScreenShot")));
    }
    ElementLength = static_cast<int>(GameName.size());
    // Sized once, before any download starts, because each download later writes to its own slot
    // by index.
    Icons.assign(GameName.size(), "");
    ScreenShots_Saved.assign(GameName.size(), "");
}

core::Sequence MoreGameData::loadAll() {
    std::string error;
    // A catalogue that fails to open leaves zero games; the loop is then skipped and loaded_ is
    // still set, so busy() ends.
    if (std::optional<xml::XmlDocument> doc = MoreGamesCatalogue::open(catalogueFiles, error))
        read(doc->root());
    else
        spdlog::warn("ERROR: more games catalogue: {}", error);
    spdlog::debug("more games: {} games", ElementLength);
    for (std::size_t i = 0; i < GameName.size(); ++i) {
        const std::string n = std::to_string(i);
        co_await core::until([this] { return downloading_ < kDownloadsAtOnce; });
        spdlog::debug("process games {}", i);
        startSequence(download(GameIcon[i], "moregames:icon" + n, &Icons, i));
        // A game without a screenshot stays in the list; its ScreenShots_Saved entry just remains
        // empty.
        if (screenShotAddress[i].empty()) continue;
        co_await core::until([this] { return downloading_ < kDownloadsAtOnce; });
        startSequence(download(screenShotAddress[i], "moregames:shot" + n, &ScreenShots_Saved, i));
    }
    // Set once the last download has been started, not finished, which is why busy() looks at
    // downloading_ too.
    loaded_ = true;
}

// The strings are taken by value because the sequence outlives the loop round that made them.
core::Sequence MoreGameData::download(std::string url, std::string sprite, std::vector<std::string>* into,
                                      std::size_t game) {
    ++downloading_;
    const std::shared_ptr<net::WebRequest> request = MoreGamesCatalogue::fetch(url);
    const net::WebRequest* waiting = request.get();
    co_await core::until([waiting] { return waiting->isDone(); });
    // The slot is given back before the result is judged, so a failed picture cannot hold up the
    // queue.
    --downloading_;
    if (MoreGamesCatalogue::keep(*request, sprite) && game < into->size()) (*into)[game] = sprite;
}

bool MoreGameData::IsReady() const {
    return valid(gameIndex, Icons) && !Icons[static_cast<std::size_t>(gameIndex)].empty();
}

// Compares byte by byte and minds case: "Sniper" and "Snake" share S, n and the e in fifth place,
// giving 3.
int MoreGameData::sharedLetters(const std::string& a, const std::string& b) {
    int count = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] == b[i]) ++count;
    return count;
}

void MoreGameData::SetGameIndex() {
    std::vector<int> shown;
    for (int i = 0; i < ElementLength; ++i)
        if (!Icons[static_cast<std::size_t>(i)].empty()) shown.push_back(i);
    gameRandomCount = 0;
    // With no icon arrived, gameIndex keeps its old value and gameRandomCount stays 0.
    if (shown.empty()) return;
    for (int attempt = 0; attempt < kChoiceAttempts; ++attempt) {
        gameRandomCount = attempt + 1;
        // Draws may repeat, so a single arrived game with too similar a name is drawn 31 times and
        // then stands.
        gameIndex = shown[static_cast<std::size_t>(core::Random::range(0, static_cast<int>(shown.size())))];
        const int count = sharedLetters(productName, GameName[static_cast<std::size_t>(gameIndex)]);
        spdlog::debug("math Count :{}", count);
        if (count <= kMostSharedLetters) return;
    }
}

MoreGames_Loading::Data MoreGameData::LoadingData() const {
    MoreGames_Loading::Data data;
    data.account = AccountTitle;
    // Before read has run GameName is empty, so even index 0 fails here and only the account is
    // filled in.
    if (!valid(gameIndex, GameName)) return data;
    const auto i = static_cast<std::size_t>(gameIndex);
    data.title = GameName[i];
    data.icon = Icons[i];
    data.splash = ScreenShots_Saved[i];
    data.downnloadLink = PlayStoreLink[i];
    // Turns a rating out of 5 into a fraction of 1: 4.5 * 2 / 10 = 0.9. Without a rating,
    // rateValue keeps its default.
    if (std::optional<float> rating = ratingOf(RattingNum[i])) data.rateValue = *rating * 2.f / 10.f;
    return data;
}

core::GameObject* MoreGameData::showOnCanvas(const std::string& top, const std::string& bottom) {
    ads::AdsManager* ads = ads::AdsManager::Instance.get();
    core::GameObject* canvas = ads ? ads->GetCanvas() : nullptr;
    if (!canvas) return nullptr;
    // The top prefab is used when the canvas object itself carries the AdsManager, the bottom one
    // otherwise. Callers take a null result as nothing shown.
    const core::Prefab& prefab = core::PrefabRegistry::get(canvas->getComponent<ads::AdsManager>() ? top : bottom);
    if (!prefab) return nullptr;
    return core::Engine::current().instantiate(prefab, core::Vec3(0.f), core::Quat(1.f, 0.f, 0.f, 0.f),
                                               &canvas->transform());
}

// A shown card or banner goes with its canvas's scene; the flags follow what is really there.
void MoreGameData::ShowMoreGamesInterstitial() {
    IsIntertitial = static_cast<bool>(tempInterstitial);
    if (IsIntertitial) return;
    tempInterstitial = showOnCanvas(InterstitialTop, InterstitialBottom);
    IsIntertitial = static_cast<bool>(tempInterstitial);
}

void MoreGameData::HideMoreGamesInterstitial() {
    if (tempInterstitial) core::Engine::current().destroy(tempInterstitial.get());
    // Clearing the reference at once lets a following show call put up a new card.
    tempInterstitial = nullptr;
    IsIntertitial = false;
}

void MoreGameData::ShowMoreGamesBanner() {
    IsIntertitial = static_cast<bool>(tempInterstitial);
    IsBanner = static_cast<bool>(tempBanner);
    // A card on screen keeps the banner away, but showing a card does not remove a banner already
    // there.
    if (IsBanner || IsIntertitial) return;
    tempBanner = showOnCanvas(BannerTop, BannerBottom);
    IsBanner = static_cast<bool>(tempBanner);
}

void MoreGameData::HideMoreGamesBanner() {
    if (tempBanner) core::Engine::current().destroy(tempBanner.get());
    tempBanner = nullptr;
    IsBanner = false;
}

void MoreGameData::OpenUrl(const std::string& url) {
    if (!url.empty()) os::UrlOpener::open(url);
}

}  // namespace menu
