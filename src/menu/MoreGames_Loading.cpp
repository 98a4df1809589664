/*
 * Runs one sequence per enabling: hide the body, wire the buttons, wait for the catalogue to
 * settle, have it choose a game, wait again, then copy that game's data into the widgets. A
 * catalogue that settles without being ready ends in the card destroying itself.
 */
#include "menu/MoreGames_Loading.h"

#include <spdlog/spdlog.h>

#include "menu/MoreGameData.h"
#include "platform/core/Engine.h"

namespace menu {

void MoreGames_Loading::onEnable() {
    filled_ = false;
    if (body) body->setActive(false);
    startSequence(ShowGame());
}

core::Sequence MoreGames_Loading::ShowGame() {
    // A copy is enabled as it is made, before its references are bound.
    co_await core::nextFrame();
    spdlog::debug("Start More Games");
    if (body) body->setActive(false);
    if (downloadButton) {
        // The sequence runs again on each enabling, so old listeners go first; otherwise a card
        // shown twice would open the store page twice per tap. The new listener reads data at the
        // click, which lets it be bound before the link is known.
        downloadButton->onClick.removeAllListeners();
        downloadButton->onClick.addListener(*this, [this] {
            if (MoreGameData* games = MoreGameData::Instance.get()) games->OpenUrl(data.downnloadLink);
        });
    }
    if (exitButton) {
        exitButton->onClick.removeAllListeners();
        // The card goes at once but is removed after this click: its button is still answering it.
        exitButton->onClick.addListener(*this, [this] {
            gameObject().setActive(false);
            if (MoreGameData* games = MoreGameData::Instance.get())
                games->invoke("HideMoreGamesInterstitial", 0.f, [games] { games->HideMoreGamesInterstitial(); });
        });
    }
    MoreGameData* games = MoreGameData::Instance.get();
    if (!games) co_return;
    // Also true when the catalogue is gone, so the wait cannot hang on a missing instance. That is
    // why the pointer is fetched and tested again after each wait.
    const auto settled = [] {
        const MoreGameData* g = MoreGameData::Instance.get();
        return !g || g->IsReady() || !g->busy();
    };
    co_await core::until(settled);
    if (!(games = MoreGameData::Instance.get())) co_return;
    games->SetGameIndex();
    co_await core::until(settled);
    games = MoreGameData::Instance.get();
    if (!games || !games->IsReady()) {
        // No icon arrived: nothing to promote.
        core::Engine::current().destroy(&gameObject());
        co_return;
    }
    data = games->LoadingData();
    fill();
}

void MoreGames_Loading::fill() {
    if (account) account->text = data.account;
    if (title) title->text = data.title;
    if (icon) icon->sprite = data.icon;
    if (splash) {
        splash->sprite = data.splash;
        // A game without a screenshot hides the widget instead of leaving an empty image on the
        // card.
        splash->gameObject().setActive(!data.splash.empty());
    }
    if (stars) stars->setFillAmount(data.rateValue);
    if (body) body->setActive(true);
    filled_ = true;
}

}  // namespace menu
