/*
 * Runs a wire-cutting puzzle with two timed light sequences that share WireChk with WireCut, so
 * lights skip cut wires. WireCut compares the cut with both light positions and either goes on or
 * ends the round. An ending stops the lights first, then showResult starts a flashing sequence
 * that finishes in LaserHackInfo. showingResult_ blocks further input during the flashes, and
 * closed_ keeps the callback to one call.
 */
#include "mechanics/LaserHack.h"

#include <spdlog/spdlog.h>

#include "mission/SavedKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace mechanics {

namespace {
const ui::Color kLaserRed{1.f, 0.f, 0.f, 1.f};

void showPart(const core::Ref<core::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}
}  // namespace

void LaserHack::light(const core::Ref<ui::Image>& lamp, bool on) {
    if (lamp) lamp->gameObject().setActive(on);
}

void LaserHack::Initializer() {
    BL_Num = 0;
    WireCount = 0;
    AL_val = 0.65f;
    BL_val = 2.f;
    if (Chance) Chance->text = std::to_string(Chance_int);
    above_ = startSequence(AboveLightController());
    bottom_ = startSequence(BottomLightController());
}

bool LaserHack::anyUncut() const {
    for (bool cut : WireChk)
        if (!cut) return true;
    return false;
}

// Moves one uncut wire to the right, wrapping round: from 0 with wires 1 and 2 cut it goes to 3.
// With a single wire left it comes back to the same lamp.
core::Sequence LaserHack::AboveLightController() {
    for (;;) {
        co_await core::seconds(AL_val);
        // Needed for the loop below too, which would never end if all wires were cut.
        if (!anyUncut()) co_return;  // nowhere left to go
        int next = AL_Num;
        do {
            next = (next + 1) % kWires;
        } while (WireChk[static_cast<std::size_t>(next)]);
        if (litAbove_ >= 0) light(AboveLight[static_cast<std::size_t>(litAbove_)], false);
        light(AboveLight[static_cast<std::size_t>(next)], true);
        litAbove_ = next;
        AL_Num = next;
    }
}

// Holds each random position for BL_val. At 2 s against 0.65 s the upper light makes about three
// steps meanwhile, so it may not reach this wire before the jump.
core::Sequence LaserHack::BottomLightController() {
    for (;;) {
        co_await core::seconds(BL_val);
        if (!anyUncut()) co_return;
        light(BottomLight[static_cast<std::size_t>(BL_NumOld)], false);
        // Redraws until an uncut wire comes up; the same wire may be drawn twice running.
        do {
            BL_Num = core::Random::range(0, kWires);
        } while (WireChk[static_cast<std::size_t>(BL_Num)]);
        BL_NumOld = BL_Num;
        light(BottomLight[static_cast<std::size_t>(BL_Num)], true);
    }
}

void LaserHack::WireCut(int Num) {
    // A wire is cut once, and nothing is cut while a result shows: one outcome per panel.
    if (Num < 0 || Num >= kWires || WireChk[static_cast<std::size_t>(Num)] || showingResult_ || closed_) return;
    const auto n = static_cast<std::size_t>(Num);
    showPart(NormalWire[n], false);
    showPart(CutWire[n], true);
    light(AboveLight[static_cast<std::size_t>(BL_Num)], false);
    light(BottomLight[static_cast<std::size_t>(BL_Num)], false);
    // Marked before the checks below, so anyUncut already counts this cut.
    WireChk[n] = true;
    if (Num == BL_Num && Num == AL_Num) {
        const int before = WireCount;
        WireCount = WireCount + 1;
        // WireCount includes forgiven cuts: one forgiven and three right make 4, and a right fifth
        // cut then wins.
        if (before == kWires - 1) {
            stopLights();
            // The count of forgiven cuts starts at Chance_int: with 2, two wrong cuts pass and the
            // third lands in the failing branch.
            showResult(true);
        }
    } else if (Chance_int <= 0) {
        stopLights();
        showResult(false);
    } else {
        Chance_int = Chance_int - 1;
        WireCount = WireCount + 1;
        if (Chance) Chance->text = std::to_string(Chance_int);
        if (Warning) Warning->text = "You cut the wrong wire,Next Mistake will be Fatal.";
    }
    // A forgiven wrong fifth cut leaves no wire to cut right: the hack has failed.
    if (!showingResult_ && !anyUncut()) {
        stopLights();
        showResult(false);
    }
    PlaySounds(0);
}

void LaserHack::stopLights() {
    stopSequence(above_);
    stopSequence(bottom_);
}

// Callers stop the light sequences first, or they would go on switching lamps during the flashes.
// The flag is set before the sequence starts, so no second result can begin and share
// Lights_Shown.
void LaserHack::showResult(bool success) {
    showingResult_ = true;
    startSequence(success ? WireCutDone() : WireCutFailed());
}

void LaserHack::lightAll(bool on) {
    for (std::size_t i = 0; i < kWires; ++i) {
        light(AboveLight[i], on);
        light(BottomLight[i], on);
    }
}

// Lights_Shown runs 0, 1, 2 and the loop breaks on 2. Each pass takes 2 s, so the panel closes
// after about 6 s.
core::Sequence LaserHack::WireCutDone() {
    for (;;) {
        co_await core::seconds(1.f);
        lightAll(true);
        PlaySounds(1);
        co_await core::seconds(1.f);
        lightAll(false);
        if (Lights_Shown > 1) break;
        Lights_Shown = Lights_Shown + 1;
    }
    LaserHackInfo(true);
}

core::Sequence LaserHack::WireCutFailed() {
    for (;;) {
        co_await core::seconds(1.f);
        for (std::size_t i = 0; i < kWires; ++i)
            for (const core::Ref<ui::Image>* lamp : {&AboveLight[i], &BottomLight[i]})
                if (*lamp) (*lamp)->color = kLaserRed;
        lightAll(true);
        PlaySounds(2);
        co_await core::seconds(1.f);
        lightAll(false);
        if (Lights_Shown > 1) break;
        Lights_Shown = Lights_Shown + 1;
    }
    LaserHackInfo(false);
}

void LaserHack::EnoughCash() {
    if (showingResult_ || closed_) return;
    const int cash = mission::SavedKeys::Cash.get();
    if (cash < kSkipPrice) {
        if (Msg) Msg->text = "NOT ENOUGH COINS!";
        return;
    }
    // The guard above keeps a player from paying while a result is already showing.
    mission::SavedKeys::Cash.set(cash - kSkipPrice);
    stopLights();
    showResult(true);
}

void LaserHack::WatchVideo() {
    if (showingResult_ || closed_) return;
    videoSkip_.request(ads::RewardType::wireCutDone, Msg.get(), [this] {
        // Checked again because the puzzle may have ended between the request and the reward.
        if (showingResult_ || closed_) return;
        stopLights();
        showResult(true);
    });
}

// Closes at once, without the flashes that showResult plays.
void LaserHack::LaserHacked() {
    LaserHackInfo(true);
}

void LaserHack::LaserHackInfo(bool isHacked) {
    if (closed_) return;
    // Set before the listeners run, so a nested call returns early.
    closed_ = true;
    spdlog::debug("LaserHackSystemCallBack, HAck:  {}", isHacked);
    if (OnLaserHackCallBack.listenerCount() > 0) OnLaserHackCallBack.invoke(isHacked);
    gameObject().setActive(false);
}

void LaserHack::PlaySounds(int n) {
    if (!playSounds || n < 0 || n >= static_cast<int>(Sounds.size())) return;
    if (auto* source = getComponent<audio::AudioSource>()) source->playOneShot(Sounds[static_cast<std::size_t>(n)]);
}

}  // namespace mechanics
