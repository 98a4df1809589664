#pragma once
// The keypad of a locked mission: candidate codes for the player to try, four digits typed and
// checked, three tries before the intruder alert, and two ways past it (500 cash, or a rewarded
// video). Its outcome goes out through the class-wide OnCodeOverCallBack, which the level
// subscribes to: true when the lock opens (by the code or a skip), false on the intruder alert.
//
//   CodePanel::OnCodeOverCallBack.addListener(*level, [level](bool isClear) { level->LockStatus(isClear); });
//   panel->mainCode = "4721";
//   panel->gameObject().setActive(true);   // opening: three tries, fresh candidates
#include <string>
#include <vector>

#include "content/PuzzleRecords.h"
#include "mechanics/RewardedSkip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/ui/Event.h"
#include "platform/ui/Text.h"

namespace mechanics {

class CodePanel : public core::Behaviour, public content::CodePanelSettings {
public:
    static constexpr int kSkipPrice = 500;
    static constexpr int kTries = 3;

    static inline core::Ref<CodePanel> instance;
    static inline ui::Event<bool> OnCodeOverCallBack;

    CodePanel() : content::CodePanelSettings(content::PanelSettings::defaults().codePanel) {}

    core::Ref<ui::Text> screenText;
    core::Ref<ui::Text> chanceText;
    core::Ref<ui::Text> enterText;
    core::Ref<ui::Text> msgText;
    std::string mainCode;
    std::vector<core::Ref<ui::Text>> passCodesText;  // "PassCode0".., passCodeCount of them
    bool Access = false;
    int N = kTries;
    core::Ref<audio::AudioSource> Audio;

    static const core::References<CodePanel>& references() {
        static const core::References<CodePanel> table{
            {"KeypadScreen", &CodePanel::screenText},
            {"KeypadTries", &CodePanel::chanceText},
            {"KeypadEnterLabel", &CodePanel::enterText},
            {"KeypadMessage", &CodePanel::msgText},
        };
        return table;
    }

    bool usesFrameCallbacks() const override { return false; }
    void onEnable() override;

    void BtnPress(const std::string& S);
    void BackPressed();
    void EnterPressed();
    void EnoughCash();
    void WatchVideo();
    void Initializer();
    void CodeLockInfo(bool isClear);
    void PlaySounds(int n);

    // Tests put a fake ads network here.
    RewardedSkip& videoSkip() { return videoSkip_; }

private:
    core::Sequence AccessCheck();
    core::Sequence Retry();
    core::Sequence closeAfterResult();
    void showOnScreen(const std::string& message, ui::Color colour, int fontSize);
    void colourEnter(ui::Color colour);
    void openBySkip();

    RewardedSkip videoSkip_;
    bool decided_ = false;  // granted or alerted: the outcome is out and the panel closes
};

}  // namespace mechanics
