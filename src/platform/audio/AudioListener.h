#pragma once
// Where the player hears from (put one on the camera), plus the two global switches of sound:
// the listener volume that the sound setting drives, and pause-all for when the app leaves the
// foreground. Both are per engine, kept across scene loads.
//
//   camera->addComponent<audio::AudioListener>();
//   audio::AudioListener::setVolume(prefs.getInt("Sound", 1) == 1 ? 1.f : 0.f);
//   audio::AudioListener::setPaused(true);        // app in the background: every voice holds
//
// Listener volume multiplies every voice on its way to the device; it does not change sources'
// fields or their "is playing". With no listener in the scene, the device hears from the origin.
#include "platform/core/Behaviour.h"

namespace audio {

class AudioListener : public core::Behaviour {
public:
    // 0..1; without a running engine reads 1 and writes are ignored.
    static float volume();
    static void setVolume(float volume);
    static bool paused();
    static void setPaused(bool paused);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace audio
