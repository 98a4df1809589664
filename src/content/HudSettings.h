#pragma once
// The HUD's tuning: the scope's lens and how the controls over it fade, how a zoomed look follows
// the scope-sensitivity slider, the shooting-mode fan, and what being hit shows (the red edge, the
// marker toward the shooter, the low-health heartbeat). One record, read from content/ui/hud.json
// by its schema (HudSettings.cpp holds every default and limit) and embedded in
// mission::UIController, which the gameplay scene gives a copy when it is built.
//
//   schema::ReadContext ctx(path.string());
//   std::optional<content::HudSettings> hud = content::HudSettings::load(path, ctx);  // errors in ctx
//   static_cast<content::HudSettings&>(*ui) = *hud;
#include <filesystem>
#include <optional>
#include <type_traits>

#include "platform/schema/ReadContext.h"
#include "platform/schema/RecordSchema.h"

namespace content {

struct HudSettings {
    // The sniper's scope: its lens covers a circle of this many screen heights about the centre;
    // controls over it fade to scopeFade, still working.
    float scopeLensRadius{};
    float scopeFade{};
    // The zoomed look's multiplier at the scope-sensitivity slider's two ends (the middle is even),
    // times the share of the open view the zoom shows.
    float scopeLookSlowest{};
    float scopeLookFastest{};
    float modeFanStepSeconds{};  // between buttons as the shooting-mode fan opens or folds
    // A hit flashes the screen's edge at hitFlashWeakest at full health up to hitFlashStrongest at
    // none, fading out over hitFlashFadeSeconds; the marker toward the shooter shows for
    // shooterMarkerSeconds, fading in its last half.
    float hitFlashWeakest{};
    float hitFlashStrongest{};
    float hitFlashFadeSeconds{};
    float shooterMarkerSeconds{};
    // Below heartbeatHealth the heart beats, every heartbeatSlowestSeconds at that health down to
    // every heartbeatFastestSeconds near 0; each beat pulses the edge up to heartbeatPulse, fading
    // over heartbeatPulseSeconds.
    float heartbeatHealth{};
    float heartbeatSlowestSeconds{};
    float heartbeatFastestSeconds{};
    float heartbeatPulse{};
    float heartbeatPulseSeconds{};

    // Every default of the schema, for a HUD made in code.
    static const HudSettings& defaults();
    // Reads and checks a HUD settings file; nullopt with every problem in ctx.
    static std::optional<HudSettings> load(const std::filesystem::path& file, schema::ReadContext& ctx);
};

const schema::RecordSchema<HudSettings>& schemaFor(std::type_identity<HudSettings>);

}  // namespace content
