/*
 * Turns the more-games catalogue into a row of buttons plus one featured card. One sequence reads
 * the catalogue, sizes the per-game lists, creates hidden items and then starts a separate
 * download sequence per icon, pausing while too many are running. The per-game lists share one
 * zero-based index, while item names and openItem count from 1. The started flag and the count of
 * running downloads together tell a caller whether the strip is still busy.
 */
#include "menu/LoadAssets.h"

#include <spdlog/spdlog.h>

#include "menu/MoreGamesCatalogue.h"
#include "mission/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/net/WebRequest.h"
#include "platform/os/UrlOpener.h"
#include "platform/ui/Button.h"

namespace menu {

namespace {

std::string text(const xml::XmlNode& node, const char* child) {
    return node.child(child).innerText();
}

}  // namespace

LoadAssets::Catalogue LoadAssets::read(const xml::XmlNode& root) {
    Catalogue out;
    if (xml::XmlNode featured = root.child("FeaturedGame_Android")) {
        out.featuredLink = MoreGamesCatalogue::link(text(featured, "PlayStoreLink"));
        out.featuredIcon = MoreGamesCatalogue::pictureAddress(text(featured, "IconLink"));
    }
    for (const xml::XmlNode& game : root.child("Android").children()) {
        // Children with other names are skipped without using up the limit; with kMaxGames at 3, a
        // fourth Game ends the loop.
        if (game.name() != "Game") continue;
        if (static_cast<int>(out.games.size()) >= kMaxGames) break;
        out.games.emplace_back(MoreGamesCatalogue::pictureAddress(text(game, "IconLink")),
                               MoreGamesCatalogue::link(text(game, "PlayStoreLink")));
    }
    return out;
}

// Integer halving pairs the items, and odd numbers go to the negative side: 5 / 2 = 2 steps of
// 200, so item 5 sits at -400.
float LoadAssets::itemOffset(int n) {
    const float step = static_cast<float>(n / 2) * kItemSpacing;
    return n % 2 == 1 ? -step : step;
}

void LoadAssets::start() {
    if (featureCard) featureCard->setActive(false);
    startSequence(loadAll());
}

core::Sequence LoadAssets::loadAll() {
    if (Panel) Panel->sizeDelta.x += 2.f * kPanelGrowthPerEntry * static_cast<float>(URL.size());
    std::string error;
    Catalogue catalogue;
    if (std::optional<xml::XmlDocument> doc = MoreGamesCatalogue::open(catalogueFiles, error))
        catalogue = read(doc->root());
    if (!error.empty()) {
        spdlog::warn("ERROR: more games catalogue: {}", error);
        // Raised on this path too, otherwise busy() would stay true after a catalogue that could
        // not be read.
        started_ = true;
        co_return;
    }
    const std::size_t count = catalogue.games.size();
    // The lists get their size before any download starts, because downloads write Tex by index
    // and the loops below index the others.
    URL.assign(count, "");
    OpenURL.assign(count, "");
    Tex.assign(count, "");
    IconImages.assign(count, {});
    items.assign(count, {});

    // Saved links are replaced only when the catalogue gives a usable featured link; otherwise the
    // earlier ones remain.
    if (!catalogue.featuredLink.empty()) {
        mission::SavedKeys::PlayStoreLink.set(catalogue.featuredLink);
        mission::SavedKeys::IconLink.set(catalogue.featuredIcon);
    }
    FeatureURL = catalogue.featuredIcon;
    FeatureOpenURL = catalogue.featuredLink;
    for (std::size_t i = 0; i < count; ++i) {
        URL[i] = catalogue.games[i].first;
        OpenURL[i] = catalogue.games[i].second;
    }

    if (!FeatureURL.empty() && !FeatureOpenURL.empty())
        startSequence(download(FeatureURL, "moregames:featured", Feature, featureCard, -1));

    const core::Prefab& item = core::PrefabRegistry::get(ItemPrefeb);
    for (std::size_t i = 0; item && Panel && i < count; ++i) {
        const int n = static_cast<int>(i) + 1;
        core::GameObject* made = core::Engine::current().instantiate(
            item, core::Vec3(0.f), core::Quat(1.f, 0.f, 0.f, 0.f), &Panel->gameObject().transform());
        if (!made) continue;
        made->name = std::to_string(n);
        ui::RectTransform::of(*made).anchoredPosition.x += itemOffset(n);
        made->setActive(false);  // shown when its icon is in
        items[i] = made;
        if (auto* button = made->getComponentInChildren<ui::Button>(true))
            button->onClick.addListener(*this, [this, n] { openItem(n); });
        // If several images have a name ending in "Icon", the last one found is kept.
        for (ui::Image* image : made->getComponentsInChildren<ui::Image>(true))
            if (image->gameObject().name.ends_with("Icon")) IconImages[i] = image;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (URL[i].empty() || OpenURL[i].empty() || !items[i]) continue;  // nothing to show or open
        // The featured icon's download uses the same count, so it takes one of the slots while it
        // runs.
        co_await core::until([this] { return downloading_ < kDownloadsAtOnce; });
        spdlog::debug("Counter ={}", i);
        startSequence(download(URL[i], "moregames:" + std::to_string(i), IconImages[i], items[i], static_cast<int>(i)));
    }
    started_ = true;
}

// Strings and Refs are taken by value because the sequence outlives the call that starts it;
// references to the caller's temporaries would dangle across the wait.
core::Sequence LoadAssets::download(std::string url, std::string sprite, core::Ref<ui::Image> target,
                                    core::Ref<core::GameObject> show, int game) {
    ++downloading_;
    const std::shared_ptr<net::WebRequest> request = MoreGamesCatalogue::fetch(url);
    const net::WebRequest* waiting = request.get();
    co_await core::until([waiting] { return waiting->isDone(); });
    // Lowered before the result is judged, so a failed icon gives its slot back as well.
    --downloading_;
    if (!MoreGamesCatalogue::keep(*request, sprite)) co_return;
    ++counter;
    if (game >= 0 && game < static_cast<int>(Tex.size())) Tex[static_cast<std::size_t>(game)] = sprite;
    if (target) target->sprite = sprite;
    if (show) show->setActive(true);
}

void LoadAssets::OnFeatureClick() {
    if (!FeatureOpenURL.empty()) os::UrlOpener::open(FeatureOpenURL);
}

// Numbers start at 1, so openItem(2) opens OpenURL[1]; a number out of range or an empty link does
// nothing.
void LoadAssets::openItem(int n) {
    if (n >= 1 && n <= static_cast<int>(OpenURL.size()) && !OpenURL[n - 1].empty()) os::UrlOpener::open(OpenURL[n - 1]);
}

}  // namespace menu
