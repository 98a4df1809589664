/*
 * Builds the schemas for the puzzle panels' shared tuning and for the puzzles a mission places,
 * and reads the tuning from its file. PanelSettings::load parses the JSON, runs the schema over it
 * and gives a result only when no error was reported. Placements build on one another by
 * embedding: a terminal's fields go into the code lock and the hack, and the hack's into the laser
 * hack. checkPuzzles then covers what a schema cannot express, and expects a mission that has
 * already been read.
 */
#include <algorithm>

#include "content/LevelLimits.h"
#include "content/MissionDefinition.h"
#include "content/PuzzleRecords.h"
#include "content/SoundCatalogue.h"
#include "platform/schema/JsonParser.h"

namespace content {

namespace {

// A panel's clips by index: exactly `count` names from the sound catalogue.
schema::FieldOptions<std::vector<std::string>> clipsByIndex(std::vector<std::string> clips) {
    // The size must be taken before the move below, since a moved-from vector is commonly empty
    // and would make the count 0.
    const std::size_t count = clips.size();
    // Equal minimum and maximum pin the length: six default clips give a list of exactly six.
    // Panels pick clips by position, so a shorter list would leave a later index without a clip.
    return {.defaultValue = std::move(clips),
            .minItems = count,
            .maxItems = count,
            .maxLength = kMaxNameLength,
            .nonEmpty = true,
            .oneOf = SoundCatalogue::names(),
            .oneOfKind = "sound"};
}

// The length test comes first, so an empty code fails at once. Comparing with '0' and '9' avoids
// std::isdigit, which is undefined for negative char values. "0420" passes; "123" and "12a4" do
// not.
bool isFourDigits(const std::string& code) {
    return code.size() == 4 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const schema::RecordSchema<CodePanelSettings>& schemaFor(std::type_identity<CodePanelSettings>) {
    using R = CodePanelSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("CodePanelSettings");
        // The clips' order has to match the index meanings listed in PuzzleRecords.h, because the
        // schema checks only their number and names. The font sizes 63 and 55 also stand as member
        // initialisers in that header, so change both together.
        s.field("PanelSounds", &R::PanelSounds,
                clipsByIndex({"keypad_beep", "keypad_full_beep", "keypad_enter_click", "access_granted_chime",
                              "access_denied_buzz", "intruder_alarm"}))
            .field("playSound", &R::playSound, {.defaultValue = true})
            // The right code stands first or second, so fewer than two would leave it out.
            .field("passCodeCount", &R::passCodeCount, {.defaultValue = 4, .min = 2, .max = 8})
            .field("typingFontSize", &R::typingFontSize, {.defaultValue = 63, .min = 8, .max = 120})
            .field("messageFontSize", &R::messageFontSize, {.defaultValue = 55, .min = 8, .max = 120});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<ComputerHackSettings>& schemaFor(std::type_identity<ComputerHackSettings>) {
    using R = ComputerHackSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("ComputerHackSettings");
        // Here the wrong sound comes before the right one; the laser list below puts success
        // before failure, so the two orders cannot be swapped.
        s.field("Sounds", &R::Sounds, clipsByIndex({"hack_btn_click", "hack_wrong_buzz", "hack_right_chime"}))
            .field("playSounds", &R::playSounds, {.defaultValue = true});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<LaserHackSettings>& schemaFor(std::type_identity<LaserHackSettings>) {
    using R = LaserHackSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("LaserHackSettings");
        s.field("Sounds", &R::Sounds, clipsByIndex({"wire_cut_snip", "laser_off_chime", "laser_fail_alarm"}))
            .field("playSounds", &R::playSounds, {.defaultValue = true});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<PanelSettings>& schemaFor(std::type_identity<PanelSettings>) {
    using R = PanelSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("PanelSettings");
        s.field("codePanel", &R::codePanel).field("computerHack", &R::computerHack).field("laserHack", &R::laserHack);
        return s;
    }();
    return instance;
}

const PanelSettings& PanelSettings::defaults() {
    // Built from the schema on first use, then shared, so the defaults are written down only once.
    static const PanelSettings instance = schemaFor(std::type_identity<PanelSettings>{}).defaults();
    return instance;
}

std::optional<PanelSettings> PanelSettings::load(const std::filesystem::path& file, schema::ReadContext& ctx) {
    // Parsing gets the context so that it can report there; without a document there is nothing to
    // read and the caller gets nullopt.
    std::optional<nlohmann::json> json = schema::JsonParser::parseFile(file, ctx.file(), ctx);
    if (!json) return std::nullopt;
    PanelSettings panels;
    // The empty pointer stands for the document's root, so error paths start at the top, as in
    // /codePanel/passCodeCount.
    schemaFor(std::type_identity<PanelSettings>{}).read(*json, panels, ctx, "");
    // This asks about the whole context, not only this read: errors already in ctx on entry make
    // load return nullopt even for a good file. Half-read settings are dropped and never returned.
    if (ctx.hasErrors()) return std::nullopt;
    return panels;
}

const schema::RecordSchema<PuzzleTerminal>& schemaFor(std::type_identity<PuzzleTerminal>) {
    using R = PuzzleTerminal;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("PuzzleTerminal");
        // These limits match those of a TriggerVolume in MissionSchema.cpp, whose helper is
        // private to that file; a change there has to be repeated here.
        s.field("name", &R::name, {.required = true, .maxLength = kMaxNameLength, .nonEmpty = true})
            .field("center", &R::center, {.required = true, .min = -kWorldBound, .max = kWorldBound})
            .field("size", &R::size, {.required = true, .min = 0.1, .max = 2 * kWorldBound})
            .field("rotationY", &R::rotationY, {.defaultValue = 0.f, .min = -360, .max = 360});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<CodeLockPlacement>& schemaFor(std::type_identity<CodeLockPlacement>) {
    using R = CodeLockPlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("CodeLockPlacement");
        // The code is text, so leading zeros survive: "0042" stays four characters. The schema
        // stops codes longer than four, while "123" or "12a4" gets through and is caught by
        // checkPuzzles.
        s.embed([](R& r) -> PuzzleTerminal& {
             return r;
         }).field("mainCode", &R::mainCode, {.required = true, .maxLength = 4, .nonEmpty = true});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<HackPlacement>& schemaFor(std::type_identity<HackPlacement>) {
    using R = HackPlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("HackPlacement");
        // A hack may open nothing, as the list defaults to empty; the names in it are compared
        // with the geometry later, in checkPuzzles.
        s.embed([](R& r) -> PuzzleTerminal& { return r; })
            .field("opens", &R::opens,
                   {.defaultValue = std::vector<std::string>{},
                    .maxItems = 16,
                    .maxLength = kMaxNameLength,
                    .nonEmpty = true});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<LaserHackPlacement>& schemaFor(std::type_identity<LaserHackPlacement>) {
    using R = LaserHackPlacement;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("LaserHackPlacement");
        // Embedding HackPlacement brings in opens and, through it, the terminal's name, center,
        // size and rotationY.
        s.embed([](R& r) -> HackPlacement& { return r; })
            // Five wires: four forgiven wrong cuts would leave no right one to make.
            .field("Chance_int", &R::Chance_int, {.defaultValue = 2, .min = 0, .max = 3});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<MissionPuzzles>& schemaFor(std::type_identity<MissionPuzzles>) {
    using R = MissionPuzzles;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("MissionPuzzles");
        // No option makes a puzzle required, so a mission may place none, one or several.
        s.field("codeLock", &R::codeLock).field("computerHack", &R::computerHack).field("laserHack", &R::laserHack);
        return s;
    }();
    return instance;
}

void checkPuzzles(const MissionDefinition& mission, schema::ReadContext& ctx) {
    const MissionPuzzles& p = mission.puzzles;
    // The check does not return early, so a bad code and bad box names are reported in one run.
    if (p.codeLock && !isFourDigits(p.codeLock->mainCode))
        ctx.errorIn(ctx.file(), "/puzzles/codeLock/mainCode", "must be four digits");
    auto checkOpens = [&](const HackPlacement& hack, const char* pointer) {
        for (std::size_t i = 0; i < hack.opens.size(); ++i) {
            const std::string& name = hack.opens[i];
            // Names must match exactly, including case. The search stops at the first box with the
            // name, so several boxes sharing it also pass.
            const bool found = std::any_of(mission.geometry.begin(), mission.geometry.end(),
                                           [&](const Box& b) { return b.name == name; });
            // The index goes into the path: a bad second name of the laser hack is reported at
            // /puzzles/laserHack/opens/1.
            if (!found)
                ctx.errorIn(ctx.file(), std::string(pointer) + "/opens/" + std::to_string(i),
                            "names '" + name + "', which is not a box of the mission's geometry");
        }
    };
    // Each optional is tested before it is dereferenced. A laser hack can go through the same
    // lambda because it derives from HackPlacement; the pointer text tells the two apart in
    // messages.
    if (p.computerHack) checkOpens(*p.computerHack, "/puzzles/computerHack");
    if (p.laserHack) checkOpens(*p.laserHack, "/puzzles/laserHack");
}

}  // namespace content
