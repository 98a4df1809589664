/*
 * Runs a five-column number puzzle in which the text widgets themselves hold the scrolling state.
 * Initializer fills the columns and starts a scroll sequence for each; BtnClick halts or restarts
 * a column and compares its middle row with the target. Solving all columns, paying and the video
 * reward all end in SystemHackInfo, where closed_ lets a single outcome through to the listeners
 * before the object is switched off.
 */
#include "mechanics/ComputerHack.h"

#include <spdlog/spdlog.h>

#include "mission/SavedKeys.h"
#include "platform/core/Random.h"
#include "platform/ui/Graphic.h"

namespace mechanics {

namespace {
const ui::Color kHackGreen{0.f, 1.f, 0.f, 1.f};

void setHackText(const core::Ref<ui::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void ComputerHack::Initializer() {
    closed_ = false;
    for (int c = 0; c < kColumns; ++c) {
        const int from = core::Random::range(0, 1000);
        // With from = 120 the rows read 120 to 124, so the upper bound has to be exclusive: a
        // target of 125 would never scroll past.
        setUpColumn(c, from, core::Random::range(from, from + 5));
    }
    if (mission::SavedKeys::FirstTime_Hack.get() == 0) {
        if (Tip) Tip->setActive(true);
        // Marked as shown even when no Tip is set.
        mission::SavedKeys::FirstTime_Hack.set(1);
    }
}

void ComputerHack::setUpColumn(int c, int start, int code) {
    if (c < 0 || c >= kColumns) return;
    Column& column = columns[static_cast<std::size_t>(c)];
    column.TStart = start;
    column.TEnd = start + 5;
    column.TCode = code;
    setHackText(column.Code, std::to_string(code));
    for (int i = 0; i < kRows; ++i) setHackText(column.T[static_cast<std::size_t>(i)], std::to_string(start + i));
    restartCycle(c);
}

// Indexes the array directly, so callers must have checked c.
void ComputerHack::restartCycle(int c) {
    Column& column = columns[static_cast<std::size_t>(c)];
    stopSequence(column.TCount);  // one cycle per column, however fast it is restarted
    column.TCount = startSequence(scrollCycle(c));
}

// Rotates the numbers until ChkB is set. Rows 120 to 124 start with 122 in the middle; one step
// gives 121, 122, 123, 124, 120, so a target of 123 is then in place. It comes round again every
// five steps, 2.5 s.
core::Sequence ComputerHack::scrollCycle(int c) {
    Column& column = columns[static_cast<std::size_t>(c)];
    for (;;) {
        co_await core::seconds(kScrollSeconds);
        if (column.ChkB) co_return;
        // Up one row, the top row's number going round to the bottom.
        std::string top = column.T[0] ? column.T[0]->text : std::string();
        // Working downwards, each row copies the one below before that is overwritten; the saved
        // top fills the last.
        for (int i = 0; i + 1 < kRows; ++i)
            setHackText(column.T[static_cast<std::size_t>(i)], column.T[static_cast<std::size_t>(i + 1)]
                                                                   ? column.T[static_cast<std::size_t>(i + 1)]->text
                                                                   : "");
        setHackText(column.T[kRows - 1], top);
    }
}

void ComputerHack::BtnClick(int c) {
    if (c < 0 || c >= kColumns || closed_) return;
    Column& column = columns[static_cast<std::size_t>(c)];
    if (column.hacked) return;
    if (column.ChkB) {
        setHackText(column.ButtonText, "STOP");
        column.ChkB = false;
        restartCycle(c);
    } else {
        column.ChkB = true;
        stopSequence(column.TCount);
        const core::Ref<ui::Text>& middle = column.T[kMiddleRow];
        // The displayed text decides, so the column counts exactly as the player sees it.
        if (middle && middle->text == std::to_string(column.TCode)) {
            if (column.Btn) {
                if (ui::Graphic* face = column.Btn->targetGraphic()) face->color = kHackGreen;
                column.Btn->setInteractable(false);
            }
            middle->color = kHackGreen;
            if (column.ButtonText) column.ButtonText->color = kHackGreen;
            setHackText(column.ButtonText, "HACKED");
            // Later clicks on this column now return early, so it adds to Access once.
            column.hacked = true;
            Access = Access + 1;
            PlaySounds(2);
        } else {
            setHackText(column.ButtonText, "START");
            PlaySounds(1);
        }
    }
    PlaySounds(0);
    // The fifth column closes the screen at once, after its sounds have started.
    if (Access == kColumns) SystemHackInfo(true);
}

void ComputerHack::EnoughCash() {
    if (closed_) return;
    const int cash = mission::SavedKeys::Cash.get();
    if (cash < kSkipPrice) {
        setHackText(Msg, "NOT ENOUGH COINS!");
        return;
    }
    // A balance of exactly 500 is enough and leaves 0.
    mission::SavedKeys::Cash.set(cash - kSkipPrice);
    SystemHackInfo(true);
}

void ComputerHack::WatchVideo() {
    if (closed_) return;
    // If the columns are solved before the reward arrives, closed_ makes the late GotAccess do
    // nothing.
    videoSkip_.request(ads::RewardType::GotAccess, Msg.get(), [this] { GotAccess(); });
}

void ComputerHack::GotAccess() {
    SystemHackInfo(true);
}

void ComputerHack::SystemHackInfo(bool isHacked) {
    if (closed_) return;  // one outcome per screen
    // Set before the listeners run, so one that calls back in here cannot raise a second outcome.
    closed_ = true;
    spdlog::debug("InSystemHAckCallBack, HAck:  {}", isHacked);
    if (OnSystemHackCallBack.listenerCount() > 0) OnSystemHackCallBack.invoke(isHacked);
    gameObject().setActive(false);
}

void ComputerHack::PlaySounds(int n) {
    if (!playSounds || n < 0 || n >= static_cast<int>(Sounds.size())) return;
    if (auto* source = getComponent<audio::AudioSource>()) source->playOneShot(Sounds[static_cast<std::size_t>(n)]);
}

}  // namespace mechanics
