// A squad of soldiers and dogs animating for a few seconds must not touch the heap once running.
#include "AnimFixture.h"
#include "platform/anim/ClipPlayer.h"
#include "support/HeapCounter.h"

namespace animtest {
namespace {

class SteadyStateAllocationTest : public AnimFixture {};

TEST_F(SteadyStateAllocationTest, AnimatingFramesAllocateNothing) {
    std::vector<anim::Animator*> soldiers;
    for (int i = 0; i < 24; ++i) soldiers.push_back(soldierAnimator());
    std::vector<anim::ClipPlayer*> dogs;
    for (int i = 0; i < 4; ++i) {
        auto* dog = object("dog")->addComponent<anim::ClipPlayer>();
        dog->addClip("Walk", 1.f);
        dog->addClip("Run", 0.6f);
        dogs.push_back(dog);
    }
    // Every name the loop uses, unknown ones included, is met once before counting.
    auto drive = [&](int frame) {
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            anim::Animator* s = soldiers[i];
            // Shifts each soldier by 7 frames within a cycle of 240, so the squad is spread over
            // different states. In frame 0, soldier 10 is at phase 70 and already shooting.
            const int phase = (frame + static_cast<int>(i) * 7) % 240;
            s->setFloat("Vertical", phase < 60 ? 0.8f : 0.f);
            s->setFloat("StandingPose", phase < 120 ? 0.1f : 0.f);
            s->setBool("IsShoot", phase >= 60 && phase < 150);
            s->setBool("isCrouch", phase >= 150 && phase < 200);
            if (phase == 100) s->setTrigger("ReloadTrg");
            if (phase == 130) s->setTrigger("HitTrg");
            s->setFloat("NoSuchBlend", 1.f);
            if (s->getCurrentStateInfo(3).isName("Rifle_Reload_2") && s->getBool("IsDead")) std::abort();
        }
        // Neighbouring dogs run different clips, and they swap every 90 frames: in frame 0 dog 0
        // walks and dog 1 runs.
        for (std::size_t i = 0; i < dogs.size(); ++i) dogs[i]->crossFade((frame / 90 + i) % 2 ? "Run" : "Walk");
    };
    // Warms up for 300 frames, more than one full cycle, so that each soldier has reloaded and
    // been hit and each dog has faded both ways before counting starts.
    for (int frame = 0; frame < 300; ++frame) {
        drive(frame);
        engine.tick(kFrame);
    }

    const long before = testsupport::heapAllocations();
    // Two more full cycles of 240 frames, so the count covers every phase twice.
    for (int frame = 300; frame < 780; ++frame) {
        drive(frame);
        engine.tick(kFrame);
    }
    EXPECT_EQ(testsupport::heapAllocations() - before, 0);
}

}  // namespace
}  // namespace animtest
