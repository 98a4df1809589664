/*
 * Builds a look from a preset by naming just the fields that differ from the struct's defaults.
 * The result is a fresh value, so a caller can alter it without touching the preset.
 */
#include "characters/CharacterLook.h"

namespace characters {

CharacterLook CharacterLook::preset(LookPreset preset) {
    switch (preset) {
        case LookPreset::Rifleman:
            // The defaults in CharacterLook are this preset, so changing one there also changes
            // each preset that leaves that field unnamed.
            return {};
        case LookPreset::Officer:
            // Designated fields must follow the declaration order in CharacterLook. Those left
            // out, here skin and boots among others, keep their defaults.
            return {.jacket = "#3c3a2e",
                    .trousers = "#33312a",
                    .gear = "#24231e",
                    .headgear = Headgear::Cap,
                    .vest = false};
        case LookPreset::Tactical:
            return {.jacket = "#2f3a44",
                    .trousers = "#262d35",
                    .gear = "#15191d",
                    .boots = "#111111",
                    .backpack = true,
                    .goggles = true};
        case LookPreset::Ranger:
            // The gear colour also covers headgear and vest, so the beret and the vest both come
            // out red.
            return {.jacket = "#4f5d3a", .trousers = "#3f4a2e", .gear = "#7a2320", .headgear = Headgear::Beret};
        case LookPreset::Heavy:
            return {.jacket = "#5b4a3a", .trousers = "#4a3d30", .gear = "#3a3128", .backpack = true, .bulk = 1.2f};
        case LookPreset::Gunman:
            return {.jacket = "#26324a",
                    .trousers = "#1b2233",
                    .gear = "#1c2230",
                    .boots = "#121418",
                    .band = "#a01c1c",
                    .vest = false,
                    .backpack = true};
        case LookPreset::Deckhand:
            return {.jacket = "#d9d4c4",
                    .trousers = "#20283a",
                    .gear = "#f4f4f0",
                    .boots = "#1a1a1a",
                    .headgear = Headgear::Cap,
                    .vest = false,
                    .bulk = 0.95f};
        case LookPreset::Civilian:
            return {.jacket = "#b8b0a0",
                    .trousers = "#34456a",
                    .gear = "#3a2a1e",
                    .boots = "#5a4632",
                    .headgear = Headgear::ShortHair,
                    .vest = false,
                    .armed = false};
        // The one preset that changes the skin colour; it also has the slimmest build, 0.85.
        case LookPreset::CivilianWoman:
            return {.jacket = "#a84a5a",
                    .trousers = "#3a3a44",
                    .skin = "#d8ae8a",
                    .gear = "#4a2e1c",
                    .boots = "#2a2226",
                    .headgear = Headgear::LongHair,
                    .vest = false,
                    .bulk = 0.85f,
                    .armed = false};
    }
    // Reached just for a value that matches no enumerator; it yields the default look.
    return {};
}

}  // namespace characters
