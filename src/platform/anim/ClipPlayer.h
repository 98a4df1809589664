#pragma once
// The simple clip player of vehicles and animals: a few named clips, one of them wanted at a time,
// with linear cross-fades between them. No state table, no parameters.
//
//   auto* clips = dog->addComponent<anim::ClipPlayer>();
//   clips->addClip("Walk", 1.0f, true);
//   clips->addClip("IdleA", 2.4f, true);
//   clips->setSpeed("Walk", 1.56f);
//   clips->crossFade("IdleA");             // IdleA fades in over 0.3 s, everything else out
//   clips->crossFade("Walk", 0.25f);       // asking again for the clip already wanted changes nothing
//
// Clips advance in lateUpdate() by the scaled frame time (times `speed` and the clip's own speed), so
// they slow down with the game's slow motion and stop while it is paused or the player is disabled.
// A looping clip repeats; any other clip stops at its end. A clip fading out still plays until its
// weight reaches 0. While one clip fades in from nothing over others at full weight, the weights sum
// to 1 throughout.
//
// Unknown clip names are logged once per player and name and otherwise ignored.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace anim {

class ClipPlayer : public core::Behaviour {
public:
    static constexpr float kDefaultFade = 0.3f;

    float speed = 1.f;

    // A clip added again under a taken name replaces the old one's duration and loop flag.
    void addClip(std::string name, float duration, bool loop = true);
    bool hasClip(std::string_view name) const { return find(name) >= 0; }
    void setSpeed(std::string_view clip, float clipSpeed);

    // The clip alone at full weight; other clips stop. A clip already playing keeps its time, any other
    // starts from its beginning.
    bool play(std::string_view clip);
    // The clip fades in to full weight while every other clip fades out, all over `fadeSeconds`.
    // Asking for the clip that is already fading in or playing alone changes nothing.
    bool crossFade(std::string_view clip, float fadeSeconds = kDefaultFade);
    void stop();

    bool isPlaying(std::string_view clip) const;
    bool isPlaying() const;
    // The clip last asked for by play() or crossFade(), while it plays; empty otherwise.
    std::string_view currentClip() const;
    float time(std::string_view clip) const;            // seconds into the current play
    float normalizedTime(std::string_view clip) const;  // grows past 1 while a looping clip repeats
    float weight(std::string_view clip) const;

    void lateUpdate() override;

private:
    struct Clip {
        std::string name;
        float duration = 1.f;
        bool loop = true;
        float speed = 1.f;
        bool playing = false;
        float time = 0.f;
        float weight = 0.f;
        float targetWeight = 0.f;
        float fadeRate = 0.f;  // weight per second toward targetWeight
    };

    int find(std::string_view name) const;
    int known(std::string_view name) const;  // find, reporting unknown names once
    void halt(Clip& clip);

    std::vector<Clip> clips_;
    int wanted_ = -1;
    mutable std::vector<std::string> reported_;
};

}  // namespace anim
