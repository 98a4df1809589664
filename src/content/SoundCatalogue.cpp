/*
 * Holds the table of sound clips and hands it out in two forms: whole rows with lengths, and bare
 * names for checks such as a schema's oneOf. The name list is computed from the table at compile
 * time, so the two can't drift apart and a new clip needs just one new row. Both accessors return
 * views of constant data that lives as long as the program, so nothing is allocated or copied and
 * no setup call is needed first.
 */
#include "content/SoundCatalogue.h"

#include <array>

namespace content {

namespace {

// The array takes its size from the rows, so there is no count to keep in step. Names are matched
// as exact text elsewhere, so changing one also affects content and defaults that use it;
// "death_2", for instance, is the default DeadSound of a ship enemy. Nothing here rejects a name
// entered twice, so keep each one unique. Lengths are in seconds.
constexpr SoundClip kClips[] = {{"mission_music", 96.f},
                                {"menu_music", 64.f},
                                {"btn_click", 0.12f},
                                {"counter_tick", 0.6f},
                                {"death_1", 0.9f},
                                {"death_2", 1.1f},
                                {"death_3", 0.8f},
                                {"flash_bang", 1.4f},
                                {"flash_ring", 2.0f},
                                {"bomb_blast", 2.5f},
                                {"bomb_fast_beep", 5.f},
                                {"bomb_beep", 1.f},
                                {"bomb_key_click", 0.08f},
                                {"achievement", 0.8f},
                                {"mission_start", 1.2f},
                                {"cash_register", 0.9f},
                                {"popup", 0.3f},
                                {"heartbeat", 0.45f},
                                // Enemy soldiers.
                                {"soldier_fire_1", 0.5f},
                                {"soldier_fire_2", 0.5f},
                                {"soldier_fire_3", 0.55f},
                                {"soldier_alert_1", 1.2f},
                                {"soldier_alert_2", 1.0f},
                                {"soldier_alert_3", 1.4f},
                                {"soldier_hit_1", 0.4f},
                                {"soldier_hit_2", 0.5f},
                                {"soldier_reload_1", 1.6f},
                                {"soldier_reload_2", 1.8f},
                                {"soldier_flashed_1", 1.5f},
                                {"soldier_flashed_2", 1.7f},
                                {"soldier_dead_bubble_1", 1.2f},
                                {"soldier_dead_bubble_2", 1.3f},
                                {"soldier_dead_net_1", 1.1f},
                                {"soldier_dead_net_2", 1.2f},
                                {"soldier_dead_hang_1", 1.4f},
                                {"soldier_dead_hang_2", 1.5f},
                                // Civilians.
                                {"civilian_death", 1.0f},
                                {"civilian_shout_scream", 1.3f},
                                {"civilian_shout_dont_shoot", 1.1f},
                                {"civilian_shout_help", 0.9f},
                                {"civilian_shout_help_2", 1.0f},
                                // The player's weapons (named by the kit: weapon name + "_fire" / "_reload").
                                {"M1911_fire", 0.35f},
                                {"M4_fire", 0.25f},
                                {"Sniper_fire", 0.9f},
                                {"Knife_fire", 0.3f},
                                {"M1911_reload", 1.5f},
                                {"M4_reload", 2.1f},
                                {"Sniper_reload", 2.9f},
                                {"empty_click", 0.15f},
                                // The keypad, the computer hack and the laser panel.
                                {"keypad_beep", 0.1f},
                                {"keypad_full_beep", 0.25f},
                                {"keypad_enter_click", 0.12f},
                                {"access_granted_chime", 0.9f},
                                {"access_denied_buzz", 0.6f},
                                {"intruder_alarm", 1.8f},
                                {"hack_btn_click", 0.1f},
                                {"hack_wrong_buzz", 0.4f},
                                {"hack_right_chime", 0.5f},
                                {"wire_cut_snip", 0.2f},
                                {"laser_off_chime", 0.7f},
                                {"laser_fail_alarm", 0.8f},
                                // Ten wave-start calls, so the wave sound varies.
                                {"wave_start_01", 1.6f},
                                {"wave_start_02", 1.6f},
                                {"wave_start_03", 1.6f},
                                {"wave_start_04", 1.6f},
                                {"wave_start_05", 1.6f},
                                {"wave_start_06", 1.6f},
                                {"wave_start_07", 1.6f},
                                {"wave_start_08", 1.6f},
                                {"wave_start_09", 1.6f},
                                {"wave_start_10", 1.6f}};

// A lambda called on the spot lets a loop fill a constexpr array. As the result is ready before
// any code runs, static objects in other source files can use the names during their own start-up,
// whatever the order.
constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kClips)> names{};
    // Copies only the view, not the characters, which stay in the string literals of the table.
    // Order is kept, so an index means the same clip in both arrays: kNames[5] is "death_2", and
    // kClips[5] holds its length of 1.1.
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kClips[i].name;
    return names;
}();

}  // namespace

// The array converts to a span that carries its length, and callers get read access only.
std::span<const SoundClip> SoundCatalogue::clips() {
    return kClips;
}

// The span may be stored for later, as the ship enemy schemas do through their field options,
// because it points at static data and not at a temporary.
std::span<const std::string_view> SoundCatalogue::names() {
    return kNames;
}

}  // namespace content
