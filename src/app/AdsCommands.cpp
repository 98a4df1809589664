/*
 * Reports the ads manager and the more-games catalogue as JSON, and lets console commands steer
 * them. The same two state functions serve the dump sections and the bare commands, so both show
 * the same data. Reading tolerates a missing object and gives null, while a command that has to
 * change something throws CommandError instead.
 */
#include "app/AdsCommands.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/GeoLocation.h"
#include "app/SceneDump.h"
#include "menu/MoreGameData.h"
#include "menu/MoreGames_Loading.h"
#include "platform/adsdk/TestAdsNetwork.h"
#include "platform/net/UrlPolicy.h"

namespace app {

namespace {

// The test network is looked for as a component on the manager's own object; null means that
// object carries none, and callers must check.
adsdk::TestAdsNetwork* testNetwork(const ads::AdsManager& manager) {
    return manager.gameObject().getComponent<adsdk::TestAdsNetwork>();
}

// Looks the instance up on each call rather than keeping it, because the manager can come and go
// between commands.
ads::AdsManager& manager() {
    ads::AdsManager* live = ads::AdsManager::Instance.get();
    if (!live) throw CommandError("no ads manager (the menu places it; --no-ads plays without)");
    return *live;
}

menu::MoreGameData& moreGames() {
    menu::MoreGameData* live = menu::MoreGameData::Instance.get();
    if (!live) throw CommandError("no more-games catalogue (the menu places it)");
    return *live;
}

}  // namespace

nlohmann::json AdsCommands::moreGamesState() {
    const menu::MoreGameData* games = menu::MoreGameData::Instance.get();
    if (!games) return nullptr;
    nlohmann::json out;
    out["games"] = games->GameName;
    // An empty string marks an icon that hasn't arrived, so three entries with one empty count as
    // 2.
    out["icons"] =
        std::count_if(games->Icons.begin(), games->Icons.end(), [](const std::string& s) { return !s.empty(); });
    out["busy"] = games->busy();
    out["card"] = static_cast<bool>(games->tempInterstitial);
    out["banner"] = static_cast<bool>(games->tempBanner);
    out["cardGame"] = nullptr;
    // The card wins over the banner when both are up, so "cardGame" then names the card's game.
    const core::GameObject* shown = games->tempInterstitial ? games->tempInterstitial.get() : games->tempBanner.get();
    // The title is read only once the card is filled; until then "cardGame" stays null.
    if (const auto* card = shown ? shown->getComponent<menu::MoreGames_Loading>() : nullptr; card && card->filled())
        out["cardGame"] = card->data.title;
    return out;
}

nlohmann::json AdsCommands::state() {
    const ads::AdsManager* m = ads::AdsManager::Instance.get();
    if (!m) return nullptr;
    nlohmann::json out;
    const adsdk::TestAdsNetwork* network = testNetwork(*m);
    // These two keep their idle values unless a full-screen ad is running, so scripts find the
    // same keys in every non-null answer.
    out["showing"] = nullptr;
    out["secondsLeft"] = 0.f;
    if (network && network->isShowingFullScreen()) {
        // showingAd() is asked only inside this branch, where the network has confirmed that an ad
        // is on screen.
        const bool video = network->formatOf(network->showingAd()) == adsdk::AdFormat::RewardedVideo;
        out["showing"] = video ? "rewarded video" : "interstitial";
        out["secondsLeft"] = network->secondsLeft();
    }
    out["loader"] = static_cast<bool>(m->LoaderObj);
    // Without a test network the banner entries and "videoLoaded" read false, whatever the
    // manager's ids hold.
    out["banners"] = {{"menu", network && network->isBannerOnScreen(m->menubannerView)},
                      {"rectangle", network && network->isBannerOnScreen(m->rectbannerView)}};
    out["videoLoaded"] = network && network->isLoaded(m->rewardedVideo);
    out["country"] = m->countryCode;
    out["questionsOpen"] = m->questionsOpen();
    out["events"] = m->events();
    return out;
}

void AdsCommands::install(Console& console) {
    // The sections are registered as functions that look up the live objects when called, so
    // install() can run before the menu places either of them.
    SceneDump::addSection("ads", [] { return state(); });
    SceneDump::addSection("moreGames", [] { return moreGamesState(); });
    console.add("moregames", "moregames [card|banner on|off]",
                "the studio's games catalogue, or show its card or banner",
                [](const Console::Args& a, std::ostream& out) {
                    if (!a.has(1)) {
                        out << moreGamesState().dump(2) << "\n";
                        return;
                    }
                    // Fetched before the words are looked at, so without a catalogue even a
                    // misspelt subcommand reports the missing catalogue.
                    menu::MoreGameData& games = moreGames();
                    const std::string& what = a.word(1);
                    const bool on = a.flag(2);
                    if (what == "card")
                        on ? games.ShowMoreGamesInterstitial() : games.HideMoreGamesInterstitial();
                    else if (what == "banner")
                        on ? games.ShowMoreGamesBanner() : games.HideMoreGamesBanner();
                    else
                        throw CommandError("unknown moregames command '" + what + "'");
                });
    console.add("ads", "ads [lookup URL | fail on|off]", "the ads network's state, or change where it looks or fails",
                [](const Console::Args& a, std::ostream& out) {
                    if (!a.has(1)) {
                        out << state().dump(2) << "\n";
                        return;
                    }
                    const std::string& what = a.word(1);
                    if (what == "lookup") {
                        const std::string& url = a.name(2);
                        std::string why;
                        // "none" is tested before the policy, as it is a keyword and not an
                        // address. Any other text passes the same policy as the settings file, and
                        // a refused one leaves the current address unchanged.
                        if (url == "none")
                            manager().geolocationUrl.clear();
                        else if (!net::UrlPolicy::allowed(url, &why))
                            throw CommandError(why);
                        else
                            manager().geolocationUrl = url;
                    } else if (what == "country") {
                        const std::string& code = a.name(2);
                        // Wraps the code in an answer like the service's and runs the lookup's own
                        // parser on it, so a tester can't set a code that a real lookup would
                        // refuse: "DE" passes, "de" doesn't.
                        if (!ads::GeoLocation::countryCodeOf("{\"countryCode\":\"" + code + "\"}"))
                            throw CommandError("'" + code + "' is no country code (two capital letters)");
                        manager().countryCode = code;
                    } else if (what == "fail") {
                        // Two separate failures: manager() throws when there is no manager, and
                        // the check below covers a manager whose object has no test network.
                        adsdk::TestAdsNetwork* network = testNetwork(manager());
                        if (!network) throw CommandError("the ads network is not the test network");
                        // Changes the live network's settings in place, not the loaded
                        // AdsSettings, so the switch isn't written back to the settings file.
                        network->settings.failLoads = a.flag(2);
                    } else {
                        throw CommandError("unknown ads command '" + what + "'");
                    }
                });
}

}  // namespace app
