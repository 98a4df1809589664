#include "characters/TerroristBehaviours.h"

#include <algorithm>
#include <array>
#include <utility>

#include "characters/TerroristController.h"
#include "characters/TerroristPosture.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace characters {

namespace {

using Behave = TerroristController::Behave;
using B = TerroristBehaviours;
using core::Sequence;

constexpr float kPose = 0.1f;  // "StandingPose" with the rifle raised

// ---- Steps the behaviours share --------------------------------------------------------------
// A step that waits is a sequence of its own, awaited by the behaviour; one that does not is a
// plain call. Hand-overs stay in the behaviours themselves: nothing of the old behaviour may run
// after one, and a step cannot end the behaviour that awaits it.

// How a reload sound is chosen.
enum class ReloadSound {
    Always,
    WhenQuiet,  // only while the soldier's second source is quiet
    OneInTwo,   // when quiet, and a draw from 0 to 1 gives 0
    OneInThree,
};

void reloadSound(TerroristController& s, ReloadSound when) {
    switch (when) {
        case ReloadSound::Always:
            s.playReloadSound(false);
            break;
        case ReloadSound::WhenQuiet:
            s.playReloadSound(true);
            break;
        case ReloadSound::OneInTwo:
        case ReloadSound::OneInThree: {
            const int n = when == ReloadSound::OneInTwo ? 2 : 3;
            if (!s.isSoundPlaying() && core::Random::range(0, n) == 0) s.playReloadSound(false);
            break;
        }
    }
}

// The reload sound and the reload trigger.
void startReload(TerroristController& s, ReloadSound when) {
    reloadSound(s, when);
    s.setAnimTrigger("ReloadTrg");
}

// "IsShoot" off, out of any attacking kind.
void ceaseFire(TerroristController& s) {
    s.setAnimBool("IsShoot", false);
    s.CurrentBehave = Behave::Select;
}

// The reload of a soldier that reloads by time rather than by an empty magazine.
void holdFireAndReload(TerroristController& s, ReloadSound when) {
    ceaseFire(s);
    startReload(s, when);
}

Sequence standUp(TerroristController& s) {
    s.setAnimBool("isCrouch", false);
    co_await core::seconds(0.5f);
}

// Halts where it is with its aim settled, and stands up.
Sequence haltAndStandUp(TerroristController& s) {
    s.stoped();
    co_await standUp(s);
}

Sequence crouchFor(TerroristController& s, float duration) {
    s.setAnimBool("isCrouch", true);
    co_await core::seconds(duration);
}

// The rifle raised for `duration`; whether it fires is up to the kind the soldier is in.
Sequence fireFor(TerroristController& s, float duration) {
    s.setAnimFloat("StandingPose", kPose);
    co_await core::seconds(duration);
}

// Fires from where it stands, "IsShoot" on at once, in a kind that keeps it turned to the player.
Sequence openFireFor(TerroristController& s, Behave kind, float duration) {
    s.CurrentBehave = kind;
    s.setAnimBool("IsShoot", true);
    co_await fireFor(s, duration);
}

// Runs on to the next alert point and attacks from there; the frame tick fires once it arrives.
Sequence attackFromAlertPointFor(TerroristController& s, float duration) {
    s.runing("Alert");
    s.CurrentBehave = Behave::AIMING_PLAYER;
    co_await fireFor(s, duration);
}

// Polls every 0.2 s until the frame tick clears the flag.
Sequence waitForArrival(const bool& flag) {
    while (flag) co_await core::seconds(0.2f);
}

// A tactical soldier heading for its attack point attacks on the way when it fires while running;
// otherwise it waits until it is there.
Sequence reachAttackPoint(TerroristController& s) {
    s.CurrentBehave = Behave::TacticalShoot;
    if (s.isFireWhileRunning) {
        s.WaitForAttackDelay = false;
    } else {
        s.WaitForAttackDelay = true;
        co_await waitForArrival(s.WaitForAttackDelay);
    }
}

Sequence reachCover(TerroristController& s) {
    s.CurrentBehave = Behave::TacticalMove;
    s.WaitForCoverDelay = true;
    co_await waitForArrival(s.WaitForCoverDelay);
}

// The first tactical cycle aims at random for AlertTime first.
Sequence aimAtRandomOnFirstCycle(TerroristController& s) {
    if (!s.AlertDelayTime) co_return;
    s.AlertDelayTime = false;
    s.CurrentBehave = Behave::AIMING_RANDOM;
    co_await core::seconds(s.AlertTime);
}

// The reload trigger, a wait, and a full magazine again, when the magazine is empty.
Sequence reloadIfEmpty(TerroristController& s, float duration) {
    if (s.FireBurst > 0) co_return;
    s.setAnimTrigger("ReloadTrg");
    co_await core::seconds(duration);
    s.FireBurst = s.FireClipSize;
}

// Entry `at` of a pattern (wrapping); an empty pattern reads 0.
int patternAt(const std::vector<int>& pattern, int at) {
    if (pattern.empty()) return 0;
    return pattern[static_cast<std::size_t>(at) % pattern.size()];
}

int nextIn(const std::vector<int>& pattern, int at) {
    return pattern.empty() || at + 1 >= static_cast<int>(pattern.size()) ? 0 : at + 1;
}

// In cover: crouches when the Up_Down pattern says so, and moves on in it.
void crouchByUpDown(TerroristController& s) {
    if (patternAt(s.Up_Down, s.up_down_index) == 1) s.setAnimBool("isCrouch", true);
    s.up_down_index = nextIn(s.Up_Down, s.up_down_index);
}

// The agent heads for the current point of a list, which does not move on.
void headForCurrent(TerroristController& s, const std::vector<core::Ref<core::Transform>>& points, int current) {
    if (points.empty()) return;
    const auto at = static_cast<std::size_t>(std::clamp(current, 0, static_cast<int>(points.size()) - 1));
    if (const core::Transform* point = points[at].get()) s.headFor(point->position());
}

// Moves the rocket launcher's smoothDelta to `target` at 10 a second, one step a frame, with
// "StandingPose" following; it never overshoots.
Sequence blendPose(TerroristController& s, float target) {
    while (s.smoothDelta != target) {
        const float step = 10.f * core::Time::deltaTime();
        s.smoothDelta =
            s.smoothDelta < target ? std::min(target, s.smoothDelta + step) : std::max(target, s.smoothDelta - step);
        s.setAnimFloat("StandingPose", s.smoothDelta);
        co_await core::nextFrame();
    }
}

// Stops every sequence of the soldier and starts `next`. The caller is stopped only at its next
// wait, so it returns straight after.
void handOver(TerroristController& s, B::Starter next) {
    s.stopAllSequences();
    s.startSequence(next(s));
}

}  // namespace

TerroristBehaviours::Starter TerroristBehaviours::forName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Starter>, 19> table{{
        {"Chiefs", &B::_reload_and_shoot},
        {"Commandors", &B::AggressiveBehaviour},
        {"Soldiers", &B::_roaming_standing_shooting},
        {"Rangers", &B::_standing_shooting},
        {"RoofTarget", &B::_standing_shooting},
        {"rocketLauncher", &B::RocketLauncherBehaviour},
        {"Tactical", &B::TacticalEnemyBehaviour},
        {"TacticalExpert", &B::TacticalExpertStatic},
        {"_roaming", &B::_roaming},
        {"_reload_and_shoot", &B::_reload_and_shoot},
        {"_roaming_standing_shooting", &B::_roaming_standing_shooting},
        {"_standing_shooting", &B::_standing_shooting},
        {"RocketLauncherBehaviour", &B::RocketLauncherBehaviour},
        {"AggressiveBehaviour", &B::AggressiveBehaviour},
        {"TacticalExpertStatic", &B::TacticalExpertStatic},
        {"MoveStaticAndFire", &B::MoveStaticAndFire},
        {"TacticalEnemyBehaviour", &B::TacticalEnemyBehaviour},
        {"TacticalCoverInOut", &B::TacticalCoverInOut},
        {"CoverThenAlertAndAttack", &B::CoverThenAlertAndAttack},
    }};
    for (const auto& [known, starter] : table)
        if (known == name) return starter;
    return nullptr;
}

float TerroristBehaviours::wholeSeconds(int from, int to) {
    return static_cast<float>(core::Random::range(from, to + 1));
}

float TerroristBehaviours::fromRange(const std::vector<int>& range) {
    if (range.empty()) return 0.f;
    if (range.size() == 1) return static_cast<float>(range[0]);
    return static_cast<float>(core::Random::range(range[0], range[1]));
}

// ---- The frame tick ------------------------------------------------------------------------

namespace {

// Stops the soldier once it is at its destination; says whether it is.
bool stopOnArrival(TerroristController& s) {
    if (!s.arrived()) return false;
    s.stopAgent();
    s.stoped();
    return true;
}

}  // namespace

void TerroristBehaviours::dispatch(TerroristController& s) {
    switch (s.CurrentBehave) {
        case Behave::AIMING_RANDOM:
            s.standing();
            break;
        case Behave::AIMING_PLAYER:
            if (stopOnArrival(s)) {
                s.aimingToPlayer();
            } else {
                s.setAnimBool("IsShoot", false);
            }
            break;
        case Behave::Crouching:
            s.StandingAimingToPlayer();
            break;
        case Behave::WALKING:
            if (stopOnArrival(s)) s.IsPlayerWalking = false;
            break;
        case Behave::StandingRoof:
            s.Standing_Roof_Aiming();
            break;
        case Behave::AggressiveBeh:
            stopOnArrival(s);
            s.aimingToPlayer();
            break;
        case Behave::TacticalShoot:
            if (stopOnArrival(s)) {
                s.WaitForAttackDelay = false;
                s.MoveAndFireWaitNext = false;
                s.aimingToPlayer();
            } else if (!s.WaitForAttackDelay) {
                s.aimingToPlayer();
            }
            break;
        case Behave::TacticalMove:
            s.setAnimBool("IsShoot", false);
            if (stopOnArrival(s)) s.WaitForCoverDelay = false;
            break;
        case Behave::TacticalMoveAndFire:
            if (stopOnArrival(s)) {
                s.WaitForAttackDelay = false;
                s.MoveAndFireWaitNext = true;
            }
            s.aimingToPlayer();
            break;
        default:
            break;
    }
}

// ---- Before the alert ----------------------------------------------------------------------

core::Sequence TerroristBehaviours::_roaming(TerroristController& s) {
    for (;;) {
        s.IsPlayerWalking = true;
        s.walking();
        co_await waitForArrival(s.IsPlayerWalking);
        co_await core::seconds(wholeSeconds(3, 4));
    }
}

// ---- Combat behaviours ---------------------------------------------------------------------

// "Chiefs": fire from the alert point, reload by time, crouch, and again; two reloads a cycle,
// the first with its sound whatever else is playing.
core::Sequence TerroristBehaviours::_reload_and_shoot(TerroristController& s) {
    for (;;) {
        s.CurrentBehave = Behave::Select;
        co_await haltAndStandUp(s);
        co_await attackFromAlertPointFor(s, wholeSeconds(4, 6));
        s.defaultAnim();
        holdFireAndReload(s, ReloadSound::Always);
        co_await core::seconds(1.f);
        co_await crouchFor(s, wholeSeconds(2, 4));
        co_await haltAndStandUp(s);
        co_await attackFromAlertPointFor(s, wholeSeconds(3, 5));
        holdFireAndReload(s, ReloadSound::WhenQuiet);
        co_await core::seconds(1.f);
        co_await crouchFor(s, wholeSeconds(2, 3));
    }
}

// "Soldiers": run through the alert points firing from each; once they are used up, crouch and
// fire from where the soldier is.
core::Sequence TerroristBehaviours::_roaming_standing_shooting(TerroristController& s) {
    for (;;) {
        if (s.canCrouch) {
            ceaseFire(s);
            co_await crouchFor(s, wholeSeconds(4, 6));
            co_await haltAndStandUp(s);
            co_await openFireFor(s, Behave::Crouching, wholeSeconds(4, 5));
            holdFireAndReload(s, ReloadSound::WhenQuiet);
            continue;
        }
        co_await haltAndStandUp(s);
        co_await attackFromAlertPointFor(s, wholeSeconds(5, 8));
        holdFireAndReload(s, ReloadSound::WhenQuiet);
        co_await core::seconds(1.f);
        co_await crouchFor(s, 1.f);
        co_await standUp(s);
        co_await attackFromAlertPointFor(s, wholeSeconds(6, 10));
        holdFireAndReload(s, ReloadSound::WhenQuiet);
        co_await core::seconds(1.f);
        co_await crouchFor(s, wholeSeconds(5, 6));
    }
}

// "Rangers" and "RoofTarget": fire from where they stand, duck to reload.
core::Sequence TerroristBehaviours::_standing_shooting(TerroristController& s) {
    for (;;) {
        s.setAnimBool("IsShoot", false);
        co_await haltAndStandUp(s);
        co_await openFireFor(s, Behave::StandingRoof, wholeSeconds(4, 5));
        s.setAnimBool("IsShoot", false);
        startReload(s, ReloadSound::WhenQuiet);
        co_await core::seconds(1.f);
        co_await crouchFor(s, wholeSeconds(0, 4));
    }
}

// "rocketLauncher": only poses; the launch itself belongs to the animation.
core::Sequence TerroristBehaviours::RocketLauncherBehaviour(TerroristController& s) {
    for (;;) {
        s.CurrentBehave = Behave::STANDING;
        co_await core::seconds(1.f);

        s.stoped();
        s.setAnimTrigger("ReloadTrg");
        co_await core::seconds(3.f);

        s.setAnimFloat("StandingPose", 0.5f);
        co_await core::seconds(0.2f);
        co_await core::seconds(wholeSeconds(3, 4));

        co_await blendPose(s, 0.3f);
        co_await core::seconds(wholeSeconds(7, 11));
        co_await blendPose(s, 0.4f);
        co_await core::seconds(core::Random::range(0.5f, 2.f));
    }
}

// "Commandors": run to the alert point firing all the way, reload, crouch a moment, and again.
core::Sequence TerroristBehaviours::AggressiveBehaviour(TerroristController& s) {
    for (;;) {
        co_await haltAndStandUp(s);
        s.runing("Alert");
        co_await openFireFor(s, Behave::AggressiveBeh, wholeSeconds(5, 8));
        startReload(s, ReloadSound::OneInTwo);
        co_await core::seconds(1.f);
        co_await crouchFor(s, 1.f);
    }
}

// "TacticalExpert": one attack from the alert point, then fire while stepping along its
// move-while-fire points for good.
core::Sequence TerroristBehaviours::TacticalExpertStatic(TerroristController& s) {
    reloadSound(s, ReloadSound::OneInTwo);
    co_await aimAtRandomOnFirstCycle(s);
    co_await haltAndStandUp(s);
    s.setAnimFloat("StandingPose", kPose);
    s.runing("Alert");
    co_await reachAttackPoint(s);
    co_await core::seconds(fromRange(s.FireTime));
    s.setAnimBool("IsShoot", false);
    s.startSequence(MoveStaticAndFire(s));
}

core::Sequence TerroristBehaviours::MoveStaticAndFire(TerroristController& s) {
    for (;;) {
        s.stoped();
        TerroristPosture::walkingWhileFiring.applyTo(s);
        s.SetNavMoveWhileFire();
        s.MoveAndFireWaitNext = false;
        s.WaitForAttackDelay = true;
        s.CurrentBehave = Behave::TacticalMoveAndFire;
        // On arrival the frame tick sets MoveAndFireWaitNext and the soldier fires.
        co_await waitForArrival(s.WaitForAttackDelay);
        co_await core::seconds(fromRange(s.FireTime));
        s.setAnimBool("IsShoot", false);
        co_await reloadIfEmpty(s, 2.f);
    }
}

// "Tactical": cycles of attacking from the alert points and either firing again from the same
// place or running to cover, as its patterns say; it may hand over for good to leaning out of
// cover or to running between one alert point and one cover point.
core::Sequence TerroristBehaviours::TacticalEnemyBehaviour(TerroristController& s) {
    for (;;) {
        bool attackDelayPending = false;
        co_await aimAtRandomOnFirstCycle(s);

        reloadSound(s, ReloadSound::OneInThree);
        s.stoped();
        if (s.OnStartGoCover) {
            s.DontGoToAtack = true;
            s.runing("Cover");
        } else if (!s.DontGoToAtack) {
            s.runing("Alert");
        }

        // Every alert point used (and no wrapping): pause before attacking from the last one again.
        if (s.AttackingCount >= static_cast<int>(s.AlertPoints.size()) && !s.PingPong) {
            ceaseFire(s);
            co_await core::seconds(fromRange(s.AttackDelay));
        }
        s.AttackingCount += 1;

        if (!s.OnStartGoCover) {
            co_await reachAttackPoint(s);
        } else if (!s.isFireWhileRunning) {
            co_await reachCover(s);
        }

        if (s.OnStartGoCover) {
            s.OnStartGoCover = false;
            co_await crouchFor(s, fromRange(s.CoverDelay));
        } else {
            co_await standUp(s);
            co_await fireFor(s, fromRange(s.FireTime));
        }

        ceaseFire(s);
        attackDelayPending = false;

        if (s.isCoverInOut && !s.AttackToCover_Hide) {
            handOver(s, &B::TacticalCoverInOut);
            co_return;
        }

        reloadSound(s, ReloadSound::OneInTwo);
        co_await reloadIfEmpty(s, 2.f);

        if (patternAt(s.Hide_And_Fire, s.Hide_FireCount) == 1) {
            // Duck, then fire again from the same place.
            s.CurrentBehave = Behave::Select;
            co_await crouchFor(s, fromRange(s.AttackDelay));
            s.CurrentBehave = Behave::TacticalShoot;
            co_await standUp(s);
            s.WaitForAttackDelay = false;
            co_await fireFor(s, fromRange(s.FireTime));
            ceaseFire(s);
            attackDelayPending = true;
        } else {
            // Run to cover.
            s.runing("Cover");
            if (s.HideFireAfterCover) s.DontGoToAtack = true;
            s.setAnimBool("IsShoot", false);
            co_await reachCover(s);
            crouchByUpDown(s);
            if (s.AttackToCover_Hide) {
                handOver(s, &B::TacticalCoverInOut);
                co_return;
            }
            if (s.isGoToCover) co_await core::seconds(fromRange(s.CoverDelay));
            if (s.AttackCoverThenAttack) {
                handOver(s, &B::CoverThenAlertAndAttack);
                co_return;
            }
        }
        s.Hide_FireCount = nextIn(s.Hide_And_Fire, s.Hide_FireCount);

        co_await reloadIfEmpty(s, 1.f);
        s.setAnimBool("isCrouch", true);
        if (attackDelayPending) co_await core::seconds(fromRange(s.AttackDelay));
    }
}

// Leaning out of cover to the side the CoverInOut pattern says, and firing from there.
core::Sequence TerroristBehaviours::TacticalCoverInOut(TerroristController& s) {
    for (;;) {
        s.CurrentBehave = Behave::TacticalCover;
        const char* lean = patternAt(s.CoverInOut, s.coverCount) != 0 ? "isCoverRight" : "isCoverLeft";
        s.setAnimBool(lean, true);
        co_await core::seconds(fromRange(s.CoverDelay));

        s.setAnimBool(lean, false);
        s.coverCount = nextIn(s.CoverInOut, s.coverCount);
        co_await core::seconds(1.f);

        s.CurrentBehave = Behave::TacticalShoot;
        co_await standUp(s);
        co_await fireFor(s, fromRange(s.FireTime));
        s.setAnimBool("IsShoot", false);
        reloadSound(s, ReloadSound::OneInTwo);
        co_await reloadIfEmpty(s, 2.f);
    }
}

// Back and forth between the current alert point (firing there) and the current cover point;
// neither index moves on.
core::Sequence TerroristBehaviours::CoverThenAlertAndAttack(TerroristController& s) {
    for (;;) {
        s.stoped();
        headForCurrent(s, s.AlertPoints, s.runningIndex);
        s.RunningAnim();
        co_await reachAttackPoint(s);
        co_await standUp(s);
        co_await fireFor(s, fromRange(s.FireTime));
        s.setAnimBool("IsShoot", false);
        reloadSound(s, ReloadSound::OneInTwo);
        co_await reloadIfEmpty(s, 2.f);

        headForCurrent(s, s.CoverPoints, s.CurrentCoverPoint);
        s.RunningAnim();
        s.setAnimBool("IsShoot", false);
        co_await reachCover(s);
        crouchByUpDown(s);
        co_await core::seconds(fromRange(s.CoverDelay));
    }
}

}  // namespace characters
