#pragma once
// The UI's sprites, drawn by the game itself from their names: no art files. Each is a white
// shape on transparent pixels that the image's colour tints. Names the game uses: "sound_on",
// "sound_off", "gun_<name>" (knife, m1911, ak47, mp4, mp5, sniper, shotgun, m4 ...), "pause",
// "grenade", "flashbang", "airstrike", "bomb", "star", "lock", "coin", "headshot", and the buttons'
// icons "settings", "shop", "check", "close", "back", "next", "up", "down", "play", "video", "cash",
// "cash_empty", "home", "replay", "hint"; any other name gets a plain badge, so a new sprite shows
// something until it has its own drawing.
//
//   Icons::Picture p = Icons::draw("gun_sniper");   // p.width x p.height RGBA8, rows top-down
//   Icons::registerNativeSizes();                   // ui::SpriteTable knows their sizes
#include <cstdint>
#include <string_view>
#include <vector>

namespace app {

class Icons {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    static Picture draw(std::string_view name);
    static void registerNativeSizes();
    // Whether the name has a drawing of its own (not the plain badge).
    static bool isKnown(std::string_view name);
};

}  // namespace app
