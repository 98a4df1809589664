#pragma once
// A HUD text that rises and fades each time it is shown ("HEAD SHOT!", reward notices), then
// hides itself so the next showing plays it again.
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace mission {

class HUDTextEffectController : public core::Behaviour {
public:
    core::Ref<ui::Text> text;
    ui::Color col = ui::Color::white();
    core::Ref<audio::AudioSource> sound;

    void awake() override;
    void onEnable() override;

private:
    core::Sequence rise();
    core::Vec2 position() const;
    void place(core::Vec2 position);
};

}  // namespace mission
