/*
 * Lists two kinds of enemy in the active scene as JSON arrays for the scene dump. Both sections go
 * through one template, which drops dead references, sorts by name, lets a per-kind callback write
 * its own fields, then adds the name and position. The scene is read anew at each call.
 */
#include "app/EnemyKindsDump.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/SceneDump.h"
#include "characters/EnemyController.h"
#include "characters/ShipEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/schema/EnumNames.h"

namespace app {

namespace {

nlohmann::json positionOf(const core::Transform& t) {
    const core::Vec3 at = t.position();
    // Three plain numbers in braces become a JSON array, [x, y, z].
    return {at.x, at.y, at.z};
}

// The live ones of a kind, by name, each as `describe` puts it.
template <typename Kind, typename Describe>
nlohmann::json listed(const std::vector<core::Ref<Kind>>& all, Describe describe) {
    std::vector<const Kind*> live;
    // Empty references are dropped here because the sort and the loop below dereference every
    // pointer without a test.
    for (const auto& one : all)
        if (one) live.push_back(one.get());
    // Scene order does not reach the output, but enemies that share a name may come in either
    // order, since std::sort is not stable.
    std::sort(live.begin(), live.end(),
              [](const Kind* a, const Kind* b) { return a->gameObject().name < b->gameObject().name; });
    // An explicit array, so that no enemies gives [] and not null.
    nlohmann::json out = nlohmann::json::array();
    for (const Kind* one : live) {
        nlohmann::json entry = describe(*one);
        // Set after the callback has run, so these two keys win over any of the same name it
        // wrote.
        entry["name"] = one->gameObject().name;
        entry["position"] = positionOf(one->transform());
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

nlohmann::json EnemyKindsDump::gunmen() {
    // Checked before asking for the current engine; without one the section is an empty list.
    if (!core::Engine::exists()) return nlohmann::json::array();
    return listed(characters::EnemyController::all(core::Engine::current().activeScene()),
                  [](const characters::EnemyController& g) {
                      const anim::Animator* animator = g.animator.get();
                      // A gunman without an animator still gets an entry, with an empty state.
                      return nlohmann::json{
                          {"HP", g.HP},
                          {"dead", g.isDead},
                          {"hasTarget", static_cast<bool>(g.target)},
                          {"flashed", g.isFlashed},
                          {"running", g.isRunning},
                          {"state", animator ? std::string(animator->getCurrentStateInfo(0).name) : std::string()}};
                  });
}

nlohmann::json EnemyKindsDump::shipEnemies() {
    if (!core::Engine::exists()) return nlohmann::json::array();
    return listed(characters::ShipEnemy::all(core::Engine::current().activeScene()),
                  [](const characters::ShipEnemy& s) {
                      // The animator is looked up on each call, and the pose number falls back to
                      // 0 without one.
                      const auto* animator = s.getComponent<anim::Animator>();
                      return nlohmann::json{{"health", s.TotalHelath},
                                            {"alerted", s.Alerted},
                                            {"dead", s.Dead},
                                            {"State_ID", animator ? animator->getFloat("State_ID") : 0.f},
                                            {"AlertMotions", std::string(schema::enumName(s.AlertMotions))}};
                  });
}

void EnemyKindsDump::install() {
    SceneDump::addSection("gunmen", [] { return gunmen(); });
    SceneDump::addSection("shipEnemies", [] { return shipEnemies(); });
}

}  // namespace app
