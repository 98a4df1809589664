/*
 * Runs one opening of the keypad from fresh codes to a single outcome. Typed digits gather in
 * screenText itself, which AccessCheck() compares with mainCode after a short wait. Access is the
 * input lock, set on a refusal too, while decided_ marks the outcome as final so that a late
 * check, retry or reward changes nothing. The right code, both skips and the last failed try end
 * in CodeLockInfo() and closeAfterResult(). mainCode has to be set before the panel is enabled, as
 * onEnable() draws the candidates around it.
 */
#include "mechanics/CodePanel.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "mission/SavedKeys.h"
#include "platform/core/Random.h"

namespace mechanics {

namespace {
const ui::Color kRed{1.f, 0.f, 0.f, 1.f};
const ui::Color kGreen{0.f, 1.f, 0.f, 1.f};
constexpr std::size_t kCodeLength = 4;

void setText(const core::Ref<ui::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void CodePanel::onEnable() {
    if (!instance) instance = this;
    Initializer();
}

void CodePanel::Initializer() {
    spdlog::debug("InOpenPAnel");
    // A retry or close still waiting from an earlier opening would otherwise act on the new one.
    stopAllSequences();
    decided_ = false;
    N = kTries;
    setText(chanceText, "TRY : " + std::to_string(N));
    showOnScreen("", kRed, typingFontSize);
    colourEnter(kRed);
    Audio = getComponent<audio::AudioSource>();
    Access = false;
    // The right code stands first or second, among four-digit decoys that differ from it and from
    // each other, so the list never shows the same code twice. A list too short for its draw still
    // shows the code, last.
    const int right = core::Random::range(0, 2);
    const std::size_t count = passCodesText.size();
    // With three slots a draw of 1 stays 1; with one slot it becomes 0, so the code still has a
    // place.
    const std::size_t rightAt = std::min(static_cast<std::size_t>(right), count > 0 ? count - 1 : 0);
    std::vector<std::string> shown(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i == rightAt) {
            shown[i] = mainCode;
            continue;
        }
        // Redraws until the decoy differs from the code and from slots 0 to i - 1; the slots after
        // i are still empty and need no test.
        do {
            shown[i] = std::to_string(core::Random::range(1111, 9999));
        } while (shown[i] == mainCode || std::find(shown.begin(), shown.begin() + static_cast<long>(i), shown[i]) !=
                                             shown.begin() + static_cast<long>(i));
    }
    for (std::size_t i = 0; i < count; ++i) setText(passCodesText[i], shown[i]);
}

void CodePanel::showOnScreen(const std::string& message, ui::Color colour, int fontSize) {
    if (!screenText) return;
    screenText->text = message;
    screenText->color = colour;
    screenText->fontSize = fontSize;
}

void CodePanel::colourEnter(ui::Color colour) {
    if (enterText) enterText->color = colour;
}

void CodePanel::BtnPress(const std::string& S) {
    spdlog::debug("InBtnPRess1");
    // Three characters on screen still let a key in, four do not. After a result Access is set, so
    // the message is not typed over.
    if (!screenText || screenText->text.size() > kCodeLength - 1 || Access) return;
    spdlog::debug("InBtnPRess");
    screenText->text += S;
    PlaySounds(0);
    if (screenText->text.size() == kCodeLength) {
        colourEnter(kGreen);
        PlaySounds(1);
    }
}

void CodePanel::BackPressed() {
    if (!screenText || screenText->text.empty() || Access) return;
    screenText->text.pop_back();
    colourEnter(kRed);
    PlaySounds(0);
}

void CodePanel::EnterPressed() {
    if (Access) return;
    startSequence(AccessCheck());
    PlaySounds(2);
}

core::Sequence CodePanel::AccessCheck() {
    co_await core::seconds(0.5f);
    // A second enter during the check starts a second check; once the lock is open or the alarm
    // is up, it has nothing left to decide.
    if (decided_) co_return;
    Access = screenText && screenText->text == mainCode;
    if (Access) {
        decided_ = true;
        showOnScreen("Access Granted", kGreen, messageFontSize);
        PlaySounds(3);
        CodeLockInfo(true);
        startSequence(closeAfterResult());
        co_return;
    }
    N = N - 1;
    setText(chanceText, "TRY : " + std::to_string(N));
    if (N <= 0) {
        decided_ = true;
        showOnScreen("INTRUDER ALERT", screenText ? screenText->color : kRed, messageFontSize);
        CodeLockInfo(false);
        startSequence(closeAfterResult());
        PlaySounds(5);
    } else {
        showOnScreen("Access Denied", screenText ? screenText->color : kRed, messageFontSize);
        startSequence(Retry());
        PlaySounds(4);
    }
    // Locks the keys while the refusal is on screen; Retry() unlocks them a second later.
    Access = true;
}

core::Sequence CodePanel::Retry() {
    co_await core::seconds(1.f);
    // A skip may have opened the lock during this second; its message must stay.
    if (decided_) co_return;
    Access = false;
    colourEnter(kRed);
    showOnScreen("", screenText ? screenText->color : kRed, typingFontSize);
}

// AccessGranted and IntruderAlert: the message stays a second, then the panel goes.
core::Sequence CodePanel::closeAfterResult() {
    co_await core::seconds(1.f);
    gameObject().setActive(false);
}

void CodePanel::openBySkip() {
    if (decided_) return;
    decided_ = true;
    Access = true;
    showOnScreen("Access Granted", kGreen, messageFontSize);
    CodeLockInfo(true);
    startSequence(closeAfterResult());
}

void CodePanel::EnoughCash() {
    // Tested before paying, so a lock already decided costs nothing.
    if (decided_) return;
    const int cash = mission::SavedKeys::Cash.get();
    // Exactly 500 is enough and leaves 0.
    if (cash < kSkipPrice) {
        setText(msgText, "NOT ENOUGH COINS!");
        return;
    }
    mission::SavedKeys::Cash.set(cash - kSkipPrice);
    openBySkip();
}

void CodePanel::WatchVideo() {
    if (decided_) return;
    // The reward may come back later, so openBySkip() tests decided_ again in case the outcome has
    // been settled meanwhile.
    videoSkip_.request(ads::RewardType::AccessGranted, msgText.get(), [this] { openBySkip(); });
}

void CodePanel::CodeLockInfo(bool isClear) {
    spdlog::debug("InCodeOverCallBack, Access:  {}", isClear);
    if (OnCodeOverCallBack.listenerCount() == 0) return;
    OnCodeOverCallBack.invoke(isClear);
    spdlog::debug(isClear ? "Call Back True" : "Call Back False");
}

void CodePanel::PlaySounds(int n) {
    spdlog::debug("playsound: {}", playSound);
    // A sound number past the end of PanelSounds is passed over in silence, so a short list is
    // allowed.
    if (!playSound || !Audio || n < 0 || n >= static_cast<int>(PanelSounds.size())) return;
    Audio->playOneShot(PanelSounds[static_cast<std::size_t>(n)]);
}

}  // namespace mechanics
