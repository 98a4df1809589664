#pragma once
// The laptop screen of a hacking mission: five columns of five consecutive numbers, each
// scrolling up a row every half second, each with its target beside it. A column's button stops
// it; stopped with the target in the middle row the column is hacked, otherwise it can be started
// again at no cost. Five hacked columns, 500 cash or a rewarded video close the screen and raise
// OnSystemHackCallBack(true), which the level subscribes to (the hack opens its path).
//
//   ComputerHack::OnSystemHackCallBack.addListener(*level, [level](bool hacked) { level->HackStatus(hacked); });
//   hack->gameObject().setActive(true);   // the columns start scrolling
#include <array>
#include <string>

#include "content/PuzzleRecords.h"
#include "mechanics/RewardedSkip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Text.h"

namespace mechanics {

class ComputerHack : public core::Behaviour, public content::ComputerHackSettings {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 5;
    static constexpr int kMiddleRow = 2;
    static constexpr int kSkipPrice = 500;
    static constexpr float kScrollSeconds = 0.5f;

    static inline ui::Event<bool> OnSystemHackCallBack;

    // One column's members: T1, Code1, Button1Text, Btn[0], T1Start, T1End, T1Code, ChkB1 for the
    // first, and so on.
    struct Column {
        std::array<core::Ref<ui::Text>, kRows> T;  // rows top to bottom
        core::Ref<ui::Text> Code;
        core::Ref<ui::Text> ButtonText;
        core::Ref<ui::Button> Btn;
        int TStart = 0;
        int TEnd = 0;
        int TCode = 0;
        bool ChkB = false;  // stopped
        bool hacked = false;
        core::SequenceId TCount{};  // the scroll cycle
    };

    ComputerHack() : content::ComputerHackSettings(content::PanelSettings::defaults().computerHack) {}

    std::array<Column, kColumns> columns;
    core::Ref<ui::Text> Msg;
    int Access = 0;  // columns hacked
    core::Ref<core::GameObject> Tip;

    static const core::References<ComputerHack>& references() {
        static const core::References<ComputerHack> table{
            {"HackMessage", &ComputerHack::Msg},
            {"HackTip", &ComputerHack::Tip},
        };
        return table;
    }

    bool usesFrameCallbacks() const override { return false; }
    void start() override { Initializer(); }

    void Initializer();
    // Gives column `c` (0-based) the range from `start` and its target, and starts it scrolling.
    void setUpColumn(int c, int start, int code);
    void Btn1Click() { BtnClick(0); }
    void Btn2Click() { BtnClick(1); }
    void Btn3Click() { BtnClick(2); }
    void Btn4Click() { BtnClick(3); }
    void Btn5Click() { BtnClick(4); }
    void BtnClick(int column);  // 0-based
    void EnoughCash();
    void WatchVideo();
    void GotAccess();
    void SystemHackInfo(bool isHacked);

    RewardedSkip& videoSkip() { return videoSkip_; }

private:
    core::Sequence scrollCycle(int column);
    void restartCycle(int column);
    void PlaySounds(int n);

    RewardedSkip videoSkip_;
    bool closed_ = false;
};

}  // namespace mechanics
