#pragma once
// Console commands and the dump section of the ads network, for scripts and testers:
//
//   ads                         the state below, as JSON
//   ads lookup URL|none         where the country is looked up (https, or http to this machine);
//                               none: no lookup, the country stays as it is
//   ads country CODE            the country as if a lookup had found it (two capital letters)
//   ads fail on|off             make the test-ads network fail every load from now on
//   moregames                   the catalogue's state below, as JSON
//   moregames card|banner on|off  show or remove the studio's card or banner on the ads canvas
//
// Dump section "ads": {"showing": "interstitial" | "rewarded video" | null, "secondsLeft": s,
// "loader": bool, "banners": {"menu": bool, "rectangle": bool}, "videoLoaded": bool,
// "country": "DE", "questionsOpen": bool, "events": [...]}; null without an ads manager.
// Dump section "moreGames": {"games": [names], "icons": count arrived, "busy": bool,
// "card": bool, "banner": bool, "cardGame": name or null}; null without a catalogue.
#include <nlohmann/json.hpp>

#include "app/Console.h"

namespace app {

class AdsCommands {
public:
    static void install(Console& console);
    static nlohmann::json state();
    static nlohmann::json moreGamesState();
};

}  // namespace app
