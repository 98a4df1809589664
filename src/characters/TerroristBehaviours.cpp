#include "characters/TerroristBehaviours.h"

#include <algorithm>
#include <array>
#include <utility>

#include "characters/TerroristController.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace characters {

namespace {

using Behave = TerroristController::Behave;
using B = TerroristBehaviours;

constexpr float kPose = 0.1f;  // "StandingPose" with the rifle raised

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

// ---- Shared steps --------------------------------------------------------------------------

float TerroristBehaviours::wholeSeconds(int from, int to) {
    return static_cast<float>(core::Random::range(from, to + 1));
}

float TerroristBehaviours::fromRange(const std::vector<int>& range) {
    if (range.empty()) return 0.f;
    if (range.size() == 1) return static_cast<float>(range[0]);
    return static_cast<float>(core::Random::range(range[0], range[1]));
}

core::Sequence TerroristBehaviours::waitForArrival(const bool& flag) {
    while (flag) co_await core::seconds(0.2f);
}

int TerroristBehaviours::patternAt(const std::vector<int>& pattern, int at) {
    if (pattern.empty()) return 0;
    return pattern[static_cast<std::size_t>(at) % pattern.size()];
}

int TerroristBehaviours::nextIn(const std::vector<int>& pattern, int at) {
    return pattern.empty() || at + 1 >= static_cast<int>(pattern.size()) ? 0 : at + 1;
}

void TerroristBehaviours::reloadSoundChance(TerroristController& s, int n) {
    if (!s.isSoundPlaying() && core::Random::range(0, n) == 0) s.playReloadSound(false);
}

core::Sequence TerroristBehaviours::reloadMagazine(TerroristController& s, float seconds) {
    s.setAnimTrigger("ReloadTrg");
    co_await core::seconds(seconds);
    s.FireBurst = s.FireClipSize;
}

core::Sequence TerroristBehaviours::blendPose(TerroristController& s, float target) {
    while (s.smoothDelta != target) {
        const float step = 10.f * core::Time::deltaTime();
        s.smoothDelta =
            s.smoothDelta < target ? std::min(target, s.smoothDelta + step) : std::max(target, s.smoothDelta - step);
        s.setAnimFloat("StandingPose", s.smoothDelta);
        co_await core::nextFrame();
    }
}

void TerroristBehaviours::handOver(TerroristController& s, Starter next) {
    s.stopAllSequences();
    s.startSequence(next(s));
}

// ---- The frame tick ------------------------------------------------------------------------

void TerroristBehaviours::dispatch(TerroristController& s) {
    switch (s.CurrentBehave) {
        case Behave::AIMING_RANDOM:
            s.standing();
            break;
        case Behave::AIMING_PLAYER:
            if (s.arrived()) {
                s.stopAgent();
                s.stoped();
                s.aimingToPlayer();
            } else {
                s.setAnimBool("IsShoot", false);
            }
            break;
        case Behave::Crouching:
            s.StandingAimingToPlayer();
            break;
        case Behave::WALKING:
            if (s.arrived()) {
                s.stopAgent();
                s.stoped();
                s.IsPlayerWalking = false;
            }
            break;
        case Behave::StandingRoof:
            s.Standing_Roof_Aiming();
            break;
        case Behave::AggressiveBeh:
            if (s.arrived()) {
                s.stopAgent();
                s.stoped();
            }
            s.aimingToPlayer();
            break;
        case Behave::TacticalShoot:
            if (s.arrived()) {
                s.stopAgent();
                s.stoped();
                s.WaitForAttackDelay = false;
                s.MoveAndFireWaitNext = false;
                s.aimingToPlayer();
            } else if (!s.WaitForAttackDelay) {
                s.aimingToPlayer();
            }
            break;
        case Behave::TacticalMove:
            s.setAnimBool("IsShoot", false);
            if (s.arrived()) {
                s.WaitForCoverDelay = false;
                s.stopAgent();
                s.stoped();
            }
            break;
        case Behave::TacticalMoveAndFire:
            if (s.arrived()) {
                s.stopAgent();
                s.stoped();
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

// "Chiefs": fire from the alert point, reload by time, crouch, and again; two reloads a cycle.
core::Sequence TerroristBehaviours::_reload_and_shoot(TerroristController& s) {
    for (;;) {
        s.CurrentBehave = Behave::Select;
        s.stoped();
        s.setAnimBool("isCrouch", false);
        co_await core::seconds(0.5f);

        s.setAnimFloat("StandingPose", kPose);
        s.CurrentBehave = Behave::AIMING_PLAYER;
        s.runing("Alert");
        co_await core::seconds(wholeSeconds(4, 6));

        s.defaultAnim();
        s.setAnimBool("IsShoot", false);
        s.CurrentBehave = Behave::Select;
        s.playReloadSound(false);
        s.setAnimTrigger("ReloadTrg");
        co_await core::seconds(1.f);

        s.setAnimBool("isCrouch", true);
        co_await core::seconds(wholeSeconds(2, 4));

        s.stoped();
        s.setAnimBool("isCrouch", false);
        co_await core::seconds(0.5f);

        s.setAnimFloat("StandingPose", kPose);
        s.runing("Alert");
        s.CurrentBehave = Behave::AIMING_PLAYER;
        co_await core::seconds(wholeSeconds(3, 5));

        s.setAnimBool("IsShoot", false);
        s.CurrentBehave = Behave::Select;
        s.playReloadSound(true);
        s.setAnimTrigger("ReloadTrg");
        co_await core::seconds(1.f);

        s.setAnimBool("isCrouch", true);
        co_await core::seconds(wholeSeconds(2, 3));
    }
}

// "Soldiers": run through the alert points firing from each; once they are used up, crouch and
// fire from where the soldier is.
core::Sequence TerroristBehaviours::_roaming_standing_shooting(TerroristController& s) {
    const auto reloadStep = [&s] {
        s.setAnimBool("IsShoot", false);
        s.CurrentBehave = Behave::Select;
        s.playReloadSound(true);
        s.setAnimTrigger("ReloadTrg");
    };
    for (;;) {
        if (s.canCrouch) {
            s.setAnimBool("IsShoot", false);
            s.CurrentBehave = Behave::Select;
            s.setAnimBool("isCrouch", true);
            co_await core::seconds(wholeSeconds(4, 6));

            s.stoped();
            s.setAnimBool("isCrouch", false);
            co_await core::seconds(0.5f);

            s.setAnimFloat("StandingPose", kPose);
            s.CurrentBehave = Behave::Crouching;
            s.setAnimBool("IsShoot", true);
            co_await core::seconds(wholeSeconds(4, 5));

            reloadStep();
            continue;
        }

        s.stoped();
        s.setAnimBool("isCrouch", false);
        co_await core::seconds(0.5f);

        s.setAnimFloat("StandingPose", kPose);
        s.runing("Alert");
        s.CurrentBehave = Behave::AIMING_PLAYER;
        co_await core::seconds(wholeSeconds(5, 8));

        reloadStep();
        co_await core::seconds(1.f);
        s.setAnimBool("isCrouch", true);
        co_await core::seconds(1.f);
        s.setAnimBool("isCrouch", false);
        co_await core::seconds(0.5f);

        s.setAnimFloat("StandingPose", kPose);
        s.runing("Alert");
        s.CurrentBehave = Behave::AIMING_PLAYER;
        co_await core::seconds(wholeSeconds(6, 10));

        reloadStep();
        co_await core::seconds(1.f);
        s.setAnimBool("isCrouch", true);
        co_await core::seconds(wholeSeconds(5, 6));
    }
}

// "Rangers" and "RoofTarget": fire from where they stand, duck to reload.
core::Sequence TerroristBehaviours::_standing_shooting(TerroristController& s) {
    for (;;) {
        s.setAnimBool("IsShoot", false);
        s.stoped();
        s.setAnimBool("isCrouch", false);
        co_await core::seconds(0.5f);

        s.setAnimFloat("StandingPose", kPose);
        s.setAnimBool("IsShoot", true);
        s.CurrentBehave = Behave::StandingRoof;
        co_await core::seconds(wholeSeconds(4, 5));

        s.playReloadSound(true);
        s.setAnimBool("IsShoot", false);
        s.setAnimTrigger("ReloadTrg");
        co_await core::seconds(1.f);

        s.setAnimBool("isCrouch", true);
        co_await core::seconds(wholeSeconds(0, 4));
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
        s.stoped();
        s.setAnimBool("isCrouch", false);
        co_await core::seconds(0.5f);

        s.setAnimFloat("StandingPose", kPose);
        s.runing("Alert");
        s.CurrentBehave = Behave::AggressiveBeh;
        s.setAnimBool("IsShoot", true);
        co_await core::seconds(wholeSeconds(5, 8));

        reloadSoundChance(s, 2);
        s.setAnimTrigger("ReloadTrg");
        co_await core::seconds(1.f);

        s.setAnimBool("isCrouch", true);
        co_await core::seconds(1.f);
    }
}

// "TacticalExpert": one attack from the alert point, then fire while stepping along its
// move-while-fire points for good.
core::Sequence TerroristBehaviours::TacticalExpertStatic(TerroristController& s) {
    reloadSoundChance(s, 2);
    if (s.AlertDelayTime) {
        s.AlertDelayTime = false;
        s.CurrentBehave = Behave::AIMING_RANDOM;
        co_await core::seconds(s.AlertTime);
    }

    s.stoped();
    s.setAnimBool("isCrouch", false);
    co_await core::seconds(0.5f);

    s.setAnimFloat("StandingPose", kPose);
    s.runing("Alert");
    s.CurrentBehave = Behave::TacticalShoot;
    if (s.isFireWhileRunning) {
        s.WaitForAttackDelay = false;
    } else {
        s.WaitForAttackDelay = true;
        co_await waitForArrival(s.WaitForAttackDelay);
    }
    co_await core::seconds(fromRange(s.FireTime));

    s.setAnimBool("IsShoot", false);
    s.startSequence(MoveStaticAndFire(s));
}

core::Sequence TerroristBehaviours::MoveStaticAndFire(TerroristController& s) {
    for (;;) {
        s.stoped();
        s.setAnimFloat("Vertical", s._walkSpeedAnim);
        s.setAnimFloat("Horizontal", 0.f);
        s.setAnimFloat("InputMagnitude", 1.f);
        s.setAnimFloat("StandingPose", 0.f);
        s.setAnimBool("IsStopRU", false);
        s.setAnimBool("IsStopLU", false);
        s.setAgentSpeed(2.f);
        s.resumeAgent();
        s.SetNavMoveWhileFire();
        s.MoveAndFireWaitNext = false;
        s.WaitForAttackDelay = true;
        s.CurrentBehave = Behave::TacticalMoveAndFire;

        // On arrival the frame tick sets MoveAndFireWaitNext and the soldier fires.
        co_await waitForArrival(s.WaitForAttackDelay);
        co_await core::seconds(fromRange(s.FireTime));

        s.setAnimBool("IsShoot", false);
        if (s.FireBurst <= 0) co_await reloadMagazine(s, 2.f);
    }
}

// "Tactical": cycles of attacking from the alert points and either firing again from the same
// place or running to cover, as its patterns say; it may hand over for good to leaning out of
// cover or to running between one alert point and one cover point.
core::Sequence TerroristBehaviours::TacticalEnemyBehaviour(TerroristController& s) {
    for (;;) {
        bool attackDelayPending = false;

        if (s.AlertDelayTime) {
            s.AlertDelayTime = false;
            s.CurrentBehave = Behave::AIMING_RANDOM;
            co_await core::seconds(s.AlertTime);
        }

        reloadSoundChance(s, 3);
        s.stoped();
        if (s.OnStartGoCover) {
            s.DontGoToAtack = true;
            s.runing("Cover");
        } else if (!s.DontGoToAtack) {
            s.runing("Alert");
        }

        // Every alert point used (and no wrapping): pause before attacking from the last one again.
        if (s.AttackingCount >= static_cast<int>(s.AlertPoints.size()) && !s.PingPong) {
            s.CurrentBehave = Behave::Select;
            s.setAnimBool("IsShoot", false);
            co_await core::seconds(fromRange(s.AttackDelay));
        }
        s.AttackingCount += 1;

        if (s.isFireWhileRunning) {
            if (!s.OnStartGoCover) {
                s.CurrentBehave = Behave::TacticalShoot;
                s.WaitForAttackDelay = false;
            }
        } else if (s.OnStartGoCover) {
            s.CurrentBehave = Behave::TacticalMove;
            s.WaitForCoverDelay = true;
            co_await waitForArrival(s.WaitForCoverDelay);
        } else {
            s.WaitForAttackDelay = true;
            s.CurrentBehave = Behave::TacticalShoot;
            co_await waitForArrival(s.WaitForAttackDelay);
        }

        if (s.OnStartGoCover) {
            s.setAnimBool("isCrouch", true);
            s.OnStartGoCover = false;
            co_await core::seconds(fromRange(s.CoverDelay));
        } else {
            s.setAnimBool("isCrouch", false);
            co_await core::seconds(0.5f);
            s.setAnimFloat("StandingPose", kPose);
            co_await core::seconds(fromRange(s.FireTime));
        }

        s.setAnimBool("IsShoot", false);
        s.CurrentBehave = Behave::Select;
        attackDelayPending = false;

        if (s.isCoverInOut && !s.AttackToCover_Hide) {
            handOver(s, &B::TacticalCoverInOut);
            co_return;
        }

        reloadSoundChance(s, 2);
        if (s.FireBurst <= 0) co_await reloadMagazine(s, 2.f);

        if (patternAt(s.Hide_And_Fire, s.Hide_FireCount) == 1) {
            // Duck, then fire again from the same place.
            s.CurrentBehave = Behave::Select;
            s.setAnimBool("isCrouch", true);
            co_await core::seconds(fromRange(s.AttackDelay));

            s.CurrentBehave = Behave::TacticalShoot;
            s.setAnimBool("isCrouch", false);
            co_await core::seconds(0.5f);

            s.setAnimFloat("StandingPose", kPose);
            s.WaitForAttackDelay = false;
            co_await core::seconds(fromRange(s.FireTime));

            s.setAnimBool("IsShoot", false);
            attackDelayPending = true;
            s.CurrentBehave = Behave::Select;
        } else {
            // Run to cover.
            s.runing("Cover");
            if (s.HideFireAfterCover) s.DontGoToAtack = true;
            s.CurrentBehave = Behave::TacticalMove;
            s.setAnimBool("IsShoot", false);
            s.WaitForCoverDelay = true;
            co_await waitForArrival(s.WaitForCoverDelay);

            if (patternAt(s.Up_Down, s.up_down_index) == 1) s.setAnimBool("isCrouch", true);
            s.up_down_index = nextIn(s.Up_Down, s.up_down_index);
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

        if (s.FireBurst <= 0) co_await reloadMagazine(s, 1.f);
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
        s.setAnimBool("isCrouch", false);
        co_await core::seconds(0.5f);

        s.setAnimFloat("StandingPose", kPose);
        co_await core::seconds(fromRange(s.FireTime));

        s.setAnimBool("IsShoot", false);
        reloadSoundChance(s, 2);
        if (s.FireBurst <= 0) co_await reloadMagazine(s, 2.f);
    }
}

// Back and forth between the current alert point (firing there) and the current cover point;
// neither index moves on.
core::Sequence TerroristBehaviours::CoverThenAlertAndAttack(TerroristController& s) {
    for (;;) {
        s.stoped();
        if (!s.AlertPoints.empty()) {
            const auto at = static_cast<std::size_t>(std::clamp(s.runningIndex, 0, int(s.AlertPoints.size()) - 1));
            if (const core::Transform* point = s.AlertPoints[at].get()) s.headFor(point->position());
        }
        s.RunningAnim();
        s.CurrentBehave = Behave::TacticalShoot;
        if (s.isFireWhileRunning) {
            s.WaitForAttackDelay = false;
        } else {
            s.WaitForAttackDelay = true;
            co_await waitForArrival(s.WaitForAttackDelay);
        }

        s.setAnimBool("isCrouch", false);
        co_await core::seconds(0.5f);
        s.setAnimFloat("StandingPose", kPose);
        co_await core::seconds(fromRange(s.FireTime));

        s.setAnimBool("IsShoot", false);
        reloadSoundChance(s, 2);
        if (s.FireBurst <= 0) co_await reloadMagazine(s, 2.f);

        if (!s.CoverPoints.empty()) {
            const auto at = static_cast<std::size_t>(std::clamp(s.CurrentCoverPoint, 0, int(s.CoverPoints.size()) - 1));
            if (const core::Transform* point = s.CoverPoints[at].get()) s.headFor(point->position());
        }
        s.RunningAnim();
        s.CurrentBehave = Behave::TacticalMove;
        s.setAnimBool("IsShoot", false);
        s.WaitForCoverDelay = true;
        co_await waitForArrival(s.WaitForCoverDelay);

        if (patternAt(s.Up_Down, s.up_down_index) == 1) s.setAnimBool("isCrouch", true);
        s.up_down_index = nextIn(s.Up_Down, s.up_down_index);
        co_await core::seconds(fromRange(s.CoverDelay));
    }
}

}  // namespace characters
