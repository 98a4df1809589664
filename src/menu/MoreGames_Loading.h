#pragma once
// A card (or banner) promoting one of the studio's games: each time it is shown it asks the
// catalogue to choose a game, waits for that game's icon, then fills account, title, icon,
// screenshot and star bar. The download button opens the game's store page, the exit button
// removes the card. Until it is filled the card's body stays hidden; when no icon arrived at all
// the card removes itself rather than wait.
//
//   MoreGameData::Instance->ShowMoreGamesInterstitial();   // copies a card template onto the canvas
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace menu {

class MoreGames_Loading : public core::Behaviour {
public:
    struct Data {
        std::string account, title, downnloadLink, icon, splash;
        float rateValue = 1.f;
    };

    // Scene data; '#' is the layout's kind ("CardTop", "CardBottom", "BannerTop", "BannerBottom").
    core::Ref<core::GameObject> body;
    core::Ref<ui::Text> account, title;
    core::Ref<ui::Image> icon, splash, stars;
    core::Ref<ui::Button> downloadButton, exitButton;
    static const core::References<MoreGames_Loading>& references() {
        using core::Need;
        static const core::References<MoreGames_Loading> table{
            {"MoreGames#Body", &MoreGames_Loading::body},
            {"MoreGames#Title", &MoreGames_Loading::title},
            {"MoreGames#Icon", &MoreGames_Loading::icon},
            {"MoreGames#Download", &MoreGames_Loading::downloadButton},
            {"MoreGames#Account", &MoreGames_Loading::account, Need::optional},
            {"MoreGames#ScreenShot", &MoreGames_Loading::splash, Need::optional},
            {"MoreGames#Stars", &MoreGames_Loading::stars, Need::optional},
            {"MoreGames#Exit", &MoreGames_Loading::exitButton, Need::optional},
        };
        return table;
    }

    // State.
    Data data;
    bool filled() const { return filled_; }

    void onEnable() override;

private:
    core::Sequence ShowGame();
    void fill();
    bool filled_ = false;
};

}  // namespace menu
