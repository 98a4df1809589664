#pragma once
// The panel that disarms a laser barrier: five wires, a light running from uncut wire to uncut
// wire above them and a light jumping to a random uncut wire below them. A cut is right when both
// lights stand on the cut wire; the fifth cut, if right, disarms the laser. Chance_int wrong cuts
// are forgiven, the next one fails. The result flashes every lamp three times, then the panel
// closes and raises OnLaserHackCallBack, which the level subscribes to: true opens the path,
// false ends the mission.
//
//   LaserHack::OnLaserHackCallBack.addListener(*level, [level](bool hacked) { level->HackStatus(hacked); });
//   laser->Chance_int = 2;
//   laser->gameObject().setActive(true);   // both lights start
#include <array>

#include "content/PuzzleRecords.h"
#include "mechanics/RewardedSkip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mechanics {

class LaserHack : public core::Behaviour, public content::LaserHackSettings {
public:
    static constexpr int kWires = 5;
    static constexpr int kSkipPrice = 500;

    static inline ui::Event<bool> OnLaserHackCallBack;

    LaserHack() : content::LaserHackSettings(content::PanelSettings::defaults().laserHack) {}

    std::array<core::Ref<core::GameObject>, kWires> NormalWire;
    std::array<core::Ref<core::GameObject>, kWires> CutWire;
    std::array<core::Ref<ui::Image>, kWires> AboveLight;
    std::array<core::Ref<ui::Image>, kWires> BottomLight;
    core::Ref<ui::Text> Chance;
    core::Ref<ui::Text> Warning;
    core::Ref<ui::Text> Msg;
    int AL_Num = 0;
    int BL_Num = 0;
    int BL_NumOld = 0;
    int WireCount = 0;
    int Lights_Shown = 0;
    int Chance_int = 2;
    std::array<bool, kWires> WireChk{};
    float AL_val = 0.65f;
    float BL_val = 2.f;

    static const core::References<LaserHack>& references() {
        static const core::References<LaserHack> table{
            {"LaserChance", &LaserHack::Chance},
            {"LaserWarning", &LaserHack::Warning},
            {"LaserMessage", &LaserHack::Msg},
        };
        return table;
    }

    bool usesFrameCallbacks() const override { return false; }
    void start() override { Initializer(); }

    void Initializer();
    void WireCut(int Num);
    void EnoughCash();
    void WatchVideo();
    void LaserHacked();
    void LaserHackInfo(bool isHacked);

    bool showingResult() const { return showingResult_; }
    RewardedSkip& videoSkip() { return videoSkip_; }

private:
    core::Sequence AboveLightController();
    core::Sequence BottomLightController();
    core::Sequence WireCutDone();
    core::Sequence WireCutFailed();
    void stopLights();
    void showResult(bool success);
    void lightAll(bool on);
    bool anyUncut() const;
    void PlaySounds(int n);

    static void light(const core::Ref<ui::Image>& lamp, bool on);

    core::SequenceId above_{}, bottom_{};
    int litAbove_ = -1;  // the running lamp that is lit, -1 before its first step
    bool showingResult_ = false;
    bool closed_ = false;
    RewardedSkip videoSkip_;
};

}  // namespace mechanics
