#pragma once
// The pause screen's picture settings: a button that turns sun shadows on and off and one that
// steps the 3D resolution through 100, 75 and 50 %. Both are stored ("Shadows", "ResolutionScale")
// and take effect at once; the stored ones are applied when the menu or a mission's scene starts.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Text.h"

namespace mission {

class QualitySettings : public core::Behaviour {
public:
    core::Ref<ui::Text> shadowsLabel, resolutionLabel;

    static const core::References<QualitySettings>& references() {
        static const core::References<QualitySettings> table{
            {"ShadowsButtonLabel", &QualitySettings::shadowsLabel},
            {"ResolutionButtonLabel", &QualitySettings::resolutionLabel},
        };
        return table;
    }

    void awake() override;
    bool usesFrameCallbacks() const override { return false; }

    void shadowsOnClick();
    void resolutionOnClick();

    // The stored settings to the renderer, for scenes without the pause screen's buttons.
    static void applyStored();

private:
    // The stored settings to the renderer and the buttons' labels.
    void apply();
};

}  // namespace mission
