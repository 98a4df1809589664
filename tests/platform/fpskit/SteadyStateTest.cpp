// Counts heap allocations made by whole frames of a walking, aiming and firing player: the kit
// must not allocate per frame once it has warmed up.

#include "KitWorld.h"
#include "support/HeapCounter.h"

namespace fpskit_test {
namespace {

using SteadyStateTest = KitWorld;

TEST_F(SteadyStateTest, WalkingAimingAndFiringAllocateNothingPerFrame) {
    fpskit::Kit::setHooks(nullptr);  // the recording hooks allocate; the kit alone is measured
    buildRig();
    box("Wall", {0.f, 1.5f, 30.f}, {20.f, 3.f, 0.5f});
    box("Enemy", {0.f, 1.6f, 25.f}, {0.6f, 2.f, 0.6f}, "Body");
    box("Trigger", {0.f, 1.f, 3.f}, {4.f, 2.f, 4.f}, "BombPlant", true);
    fpskit::Weapon* rifle = holdWeapon(3);
    rifle->bulletsPerMag = rifle->bulletsLeft = 100000;
    input->moveY = 0.5f;
    input->setWeaponOperate(true);  // the aim ray holds the trigger while the enemy is ahead
    runSeconds(2.f);
    ASSERT_GT(rifle->shotsFired(), 10);

    const int shotsBefore = rifle->shotsFired();
    const long before = testsupport::heapAllocations();
    runSeconds(1.f);
    const long made = testsupport::heapAllocations() - before;
    EXPECT_GT(rifle->shotsFired(), shotsBefore);
    EXPECT_EQ(made, 0) << "heap allocations in one second of steady play";
}

}  // namespace
}  // namespace fpskit_test
