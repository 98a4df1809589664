#pragma once
// The puzzle panels' records. PanelSettings is the panels' tuning shared by every mission (their
// sounds, how many candidate codes the keypad shows), read from content/ui/panels.json; the
// panels derive from its parts. MissionPuzzles is what one mission places: the keypad that locks
// its waves, and the computer and laser terminals whose hacks open a path (the level boxes named
// in `opens` are removed). The schemas in PuzzleSchema.cpp hold every default and limit.
//
//   schema::ReadContext ctx(path.string());
//   std::optional<content::PanelSettings> panels = content::PanelSettings::load(path, ctx);
//   static_cast<content::CodePanelSettings&>(*codePanel) = panels->codePanel;
//   if (mission.puzzles.codeLock) keypadAt(*mission.puzzles.codeLock);
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/schema/ReadContext.h"
#include "platform/schema/RecordSchema.h"

namespace content {

struct CodePanelSettings {
    // Six clips by index: a digit typed or erased, the fourth digit, enter, access granted,
    // access denied, intruder alert.
    std::vector<std::string> PanelSounds;
    bool playSound{};
    int passCodeCount{};  // candidate codes shown, "PassCode0".. in the layout
    // The display's digits and its result messages; a layout whose display is narrower than the
    // messages at the typing size sets a smaller message size so they stay on one line.
    int typingFontSize = 63;
    int messageFontSize = 55;
};

struct ComputerHackSettings {
    std::vector<std::string> Sounds;  // button click, wrong stop, right stop
    bool playSounds{};
};

struct LaserHackSettings {
    std::vector<std::string> Sounds;  // wire cut, success flash, failure flash
    bool playSounds{};
};

struct PanelSettings {
    CodePanelSettings codePanel;
    ComputerHackSettings computerHack;
    LaserHackSettings laserHack;

    static const PanelSettings& defaults();
    static std::optional<PanelSettings> load(const std::filesystem::path& file, schema::ReadContext& ctx);
};

// A panel's place in the level: a trigger volume that opens the panel when the player walks in.
struct PuzzleTerminal {
    std::string name;
    glm::vec3 center{};
    glm::vec3 size{};
    float rotationY{};
};

// The keypad of a locked mission.
struct CodeLockPlacement : PuzzleTerminal {
    std::string mainCode;  // four digits
};

// A computer or laser terminal; a solved hack removes the level boxes named in `opens`.
struct HackPlacement : PuzzleTerminal {
    std::vector<std::string> opens;
};

struct LaserHackPlacement : HackPlacement {
    int Chance_int{};  // wrong cuts forgiven
};

struct MissionPuzzles {
    std::optional<CodeLockPlacement> codeLock;
    std::optional<HackPlacement> computerHack;
    std::optional<LaserHackPlacement> laserHack;
};

const schema::RecordSchema<CodePanelSettings>& schemaFor(std::type_identity<CodePanelSettings>);
const schema::RecordSchema<ComputerHackSettings>& schemaFor(std::type_identity<ComputerHackSettings>);
const schema::RecordSchema<LaserHackSettings>& schemaFor(std::type_identity<LaserHackSettings>);
const schema::RecordSchema<PanelSettings>& schemaFor(std::type_identity<PanelSettings>);
const schema::RecordSchema<PuzzleTerminal>& schemaFor(std::type_identity<PuzzleTerminal>);
const schema::RecordSchema<CodeLockPlacement>& schemaFor(std::type_identity<CodeLockPlacement>);
const schema::RecordSchema<HackPlacement>& schemaFor(std::type_identity<HackPlacement>);
const schema::RecordSchema<LaserHackPlacement>& schemaFor(std::type_identity<LaserHackPlacement>);
const schema::RecordSchema<MissionPuzzles>& schemaFor(std::type_identity<MissionPuzzles>);

struct MissionDefinition;

// Rules beyond the schema: a path a hack opens names boxes of the mission's own geometry.
void checkPuzzles(const MissionDefinition& mission, schema::ReadContext& ctx);

}  // namespace content
