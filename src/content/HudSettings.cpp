/*
 * Turns a HUD settings file into a checked record, and supplies the same record filled with
 * defaults. Both go through one schema, so a default changed there reaches both. Loading runs in
 * stages: parse the JSON, read each field against its own limits, then compare the pairs of fields
 * that no single limit can judge. A failed stage ends the load with nullopt.
 */
#include "content/HudSettings.h"

#include "platform/schema/JsonParser.h"

namespace content {

// Built on the first call and kept for the rest of the program, so callers may hold the reference.
// A new member of the struct needs a line here too, or a file cannot set it.
const schema::RecordSchema<HudSettings>& schemaFor(std::type_identity<HudSettings>) {
    using R = HudSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("HudSettings");
        s.field("scopeLensRadius", &R::scopeLensRadius, {.defaultValue = 0.47f, .min = 0.05, .max = 1})
            .field("scopeFade", &R::scopeFade, {.defaultValue = 0.3f, .min = 0, .max = 1})
            .field("scopeLookSlowest", &R::scopeLookSlowest, {.defaultValue = 0.2f, .min = 0.01, .max = 10})
            .field("scopeLookFastest", &R::scopeLookFastest, {.defaultValue = 1.8f, .min = 0.01, .max = 10})
            .field("modeFanStepSeconds", &R::modeFanStepSeconds, {.defaultValue = 0.1f, .min = 0, .max = 2})
            .field("hitFlashWeakest", &R::hitFlashWeakest, {.defaultValue = 0.35f, .min = 0, .max = 1})
            .field("hitFlashStrongest", &R::hitFlashStrongest, {.defaultValue = 0.85f, .min = 0, .max = 1})
            .field("hitFlashFadeSeconds", &R::hitFlashFadeSeconds, {.defaultValue = 0.6f, .min = 0.05, .max = 10})
            .field("shooterMarkerSeconds", &R::shooterMarkerSeconds, {.defaultValue = 1.5f, .min = 0.1, .max = 10})
            .field("heartbeatHealth", &R::heartbeatHealth, {.defaultValue = 30.f, .min = 0, .max = 100})
            .field("heartbeatSlowestSeconds", &R::heartbeatSlowestSeconds,
                   {.defaultValue = 1.1f, .min = 0.1, .max = 10})
            .field("heartbeatFastestSeconds", &R::heartbeatFastestSeconds,
                   {.defaultValue = 0.55f, .min = 0.1, .max = 10})
            .field("heartbeatPulse", &R::heartbeatPulse, {.defaultValue = 0.3f, .min = 0, .max = 1})
            .field("heartbeatPulseSeconds", &R::heartbeatPulseSeconds, {.defaultValue = 0.25f, .min = 0.01, .max = 5});
        return s;
    }();
    return instance;
}

const HudSettings& HudSettings::defaults() {
    static const HudSettings instance = schemaFor(std::type_identity<HudSettings>{}).defaults();
    return instance;
}

std::optional<HudSettings> HudSettings::load(const std::filesystem::path& file, schema::ReadContext& ctx) {
    std::optional<nlohmann::json> json = schema::JsonParser::parseFile(file, ctx.file(), ctx);
    if (!json) return std::nullopt;
    HudSettings hud;
    schemaFor(std::type_identity<HudSettings>{}).read(*json, hud, ctx, "");
    // Stops before the pair checks, since a field that failed to read may not hold the file's
    // value and could raise a misleading second error.
    if (ctx.hasErrors()) return std::nullopt;
    // Each pair runs one way, so a designer's swapped ends show here rather than as a HUD that
    // weakens as health drops or a heart that slows as it fails.
    if (hud.hitFlashStrongest < hud.hitFlashWeakest)
        ctx.error("/hitFlashStrongest", "must not be below hitFlashWeakest");
    // An end left out of the file takes part with its default: scopeLookSlowest given alone as 2
    // meets the default fastest of 1.8 and is refused. Equal ends pass.
    if (hud.scopeLookFastest < hud.scopeLookSlowest)
        ctx.error("/scopeLookFastest", "must not be below scopeLookSlowest");
    // The comparison is turned round because these are seconds between beats, where faster means
    // smaller: the defaults, 0.55 and 1.1, pass.
    if (hud.heartbeatFastestSeconds > hud.heartbeatSlowestSeconds)
        ctx.error("/heartbeatFastestSeconds", "must not be above heartbeatSlowestSeconds");
    if (ctx.hasErrors()) return std::nullopt;
    return hud;
}

}  // namespace content
