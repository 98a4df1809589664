#include "app/AdsCommands.h"

#include "ads/AdsManager.h"
#include "ads/GeoLocation.h"
#include "app/SceneDump.h"
#include "platform/adsdk/TestAdsNetwork.h"
#include "platform/net/UrlPolicy.h"

namespace app {

namespace {

adsdk::TestAdsNetwork* testNetwork(const ads::AdsManager& manager) {
    return manager.gameObject().getComponent<adsdk::TestAdsNetwork>();
}

ads::AdsManager& manager() {
    ads::AdsManager* live = ads::AdsManager::Instance.get();
    if (!live) throw CommandError("no ads manager (the menu places it; --no-ads plays without)");
    return *live;
}

}  // namespace

nlohmann::json AdsCommands::state() {
    const ads::AdsManager* m = ads::AdsManager::Instance.get();
    if (!m) return nullptr;
    nlohmann::json out;
    const adsdk::TestAdsNetwork* network = testNetwork(*m);
    out["showing"] = nullptr;
    out["secondsLeft"] = 0.f;
    if (network && network->isShowingFullScreen()) {
        const bool video = network->formatOf(network->showingAd()) == adsdk::AdFormat::RewardedVideo;
        out["showing"] = video ? "rewarded video" : "interstitial";
        out["secondsLeft"] = network->secondsLeft();
    }
    out["loader"] = static_cast<bool>(m->LoaderObj);
    out["banners"] = {{"menu", network && network->isBannerOnScreen(m->menubannerView)},
                      {"rectangle", network && network->isBannerOnScreen(m->rectbannerView)}};
    out["videoLoaded"] = network && network->isLoaded(m->rewardedVideo);
    out["country"] = m->countryCode;
    out["questionsOpen"] = m->questionsOpen();
    out["events"] = m->events();
    return out;
}

void AdsCommands::install(Console& console) {
    SceneDump::addSection("ads", [] { return state(); });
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
                        if (url == "none")
                            manager().geolocationUrl.clear();
                        else if (!net::UrlPolicy::allowed(url, &why))
                            throw CommandError(why);
                        else
                            manager().geolocationUrl = url;
                    } else if (what == "country") {
                        const std::string& code = a.name(2);
                        if (!ads::GeoLocation::countryCodeOf("{\"countryCode\":\"" + code + "\"}"))
                            throw CommandError("'" + code + "' is no country code (two capital letters)");
                        manager().countryCode = code;
                    } else if (what == "fail") {
                        adsdk::TestAdsNetwork* network = testNetwork(manager());
                        if (!network) throw CommandError("the ads network is not the test network");
                        network->settings.failLoads = a.flag(2);
                    } else {
                        throw CommandError("unknown ads command '" + what + "'");
                    }
                });
}

}  // namespace app
