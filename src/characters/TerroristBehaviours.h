#pragma once
// What an enemy soldier does: the patrol before its alert, the combat behaviour of each category
// after it, and the per-frame part that turns it to the player, switches "IsShoot" and notices
// its arrival. Each behaviour is a sequence owned by the soldier; it sets animator values and
// CurrentBehave, gives the agent its points, waits, and goes round again at once (so it loops
// until the soldier dies), or hands over to another behaviour. Going round inside one sequence
// rather than starting a fresh copy keeps a fighting soldier from starting and ending sequences
// every cycle; a cycle's locals start afresh all the same. The sequences and
// the frame tick talk only through the soldier's fields (WaitForAttackDelay, WaitForCoverDelay,
// IsPlayerWalking, MoveAndFireWaitNext, CurrentBehave) and its animator. Each behaviour is written
// as its list of steps; the steps they share (stand up, fire for a time, crouch for a time,
// reload if empty, ...) are sequences of their own that the behaviours await.
//
//   if (auto behaviour = TerroristBehaviours::forName(soldier.MyName)) soldier.startSequence(behaviour(soldier));
//   TerroristBehaviours::dispatch(soldier);   // the soldier's frame tick, after firing
#include <string_view>
#include <vector>

#include "platform/core/Sequence.h"

namespace characters {

class TerroristController;

class TerroristBehaviours {
public:
    using Starter = core::Sequence (*)(TerroristController&);

    // The behaviour a soldier named so starts on its alert: category names ("Chiefs",
    // "Tactical", ...) and behaviour names (for CustomCover soldiers). Null for any other name.
    static Starter forName(std::string_view name);
    // The frame tick's part, by CurrentBehave.
    static void dispatch(TerroristController& s);

    static core::Sequence _roaming(TerroristController& s);
    static core::Sequence _reload_and_shoot(TerroristController& s);
    static core::Sequence _roaming_standing_shooting(TerroristController& s);
    static core::Sequence _standing_shooting(TerroristController& s);
    static core::Sequence RocketLauncherBehaviour(TerroristController& s);
    static core::Sequence AggressiveBehaviour(TerroristController& s);
    static core::Sequence TacticalExpertStatic(TerroristController& s);
    static core::Sequence MoveStaticAndFire(TerroristController& s);
    static core::Sequence TacticalEnemyBehaviour(TerroristController& s);
    static core::Sequence TacticalCoverInOut(TerroristController& s);
    static core::Sequence CoverThenAlertAndAttack(TerroristController& s);

    // A wait drawn from a range [from, to): whole seconds from entry 0 up to entry 1 minus 1; equal
    // entries give entry 0. A short range waits what it has (one entry) or nothing.
    static float fromRange(const std::vector<int>& range);
    // Whole seconds from `from` to `to`, both included.
    static float wholeSeconds(int from, int to);
};

}  // namespace characters
