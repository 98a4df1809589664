/*
 * Checks the order and the number of call-backs a behaviour gets while its object is created,
 * switched off and on, destroyed or instantiated from a prefab. A test builds objects in the
 * active scene, advances the engine by ticks, and compares the entries that each Recorder appended
 * to the shared log. The whole log is matched where order across objects matters; a prefix filter
 * picks out one object or one call-back where it does not. Small local behaviours act from inside
 * a call-back when the test needs a change in the middle of a frame. Clearing the log marks the
 * point from which calls are counted.
 */
#include "EngineFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, FirstFrameRunsCallBacksInEngineOrder) {
    core::GameObject* a = scene().createObject("a");
    a->addComponent<Recorder>(log);
    core::GameObject* b = scene().createObject("b");
    b->addComponent<Recorder>(log);
    engine.tick(0.025f);  // long enough for exactly one fixed step
    // Awake and enable come in pairs, object by object, but from start on each phase finishes for
    // both objects before the next begins. So b has started before a gets its first fixedUpdate,
    // and a start may rely on the awake of the other object.
    EXPECT_THAT(log,
                ElementsAre("a.awake", "a.onEnable", "b.awake", "b.onEnable", "a.start", "b.start", "a.fixedUpdate",
                            "b.fixedUpdate", "a.update", "b.update", "a.lateUpdate", "b.lateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenAtFirstActivationAndStartedOnce) {
    core::GameObject* parent = scene().createObject("parent");
    core::GameObject* child = scene().createObject("child", &parent->transform());
    child->addComponent<Recorder>(log);
    // Switched off before any frame has run. The log is still empty below, so adding a component
    // to an active object does not awaken it on the spot.
    parent->setActive(false);
    frames(2);
    EXPECT_TRUE(log.empty());

    parent->setActive(true);
    // No frame has run since the activation: setActive itself delivers these two calls, and only
    // start waits for the next tick.
    EXPECT_THAT(log, ElementsAre("child.awake", "child.onEnable"));
    log.clear();
    frames(1);
    EXPECT_THAT(only("child.start"), ElementsAre("child.start"));

    parent->setActive(false);
    parent->setActive(true);
    frames(1);
    EXPECT_THAT(only("child.start"), ElementsAre("child.start"));  // never again
    EXPECT_THAT(only("child.awake"), ElementsAre());
    // The prefix "child.on" catches the enable, disable and destroy entries together. The first
    // onEnable was cleared from the log above, so this pair comes from the off and on switch
    // alone, although no frame ran between the two.
    EXPECT_THAT(only("child.on"), ElementsAre("child.onDisable", "child.onEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartsWhenEnabled) {
    core::GameObject* a = scene().createObject("a");
    auto* r = a->addComponent<Recorder>(log);
    // Disabled before the first frame, so neither onEnable nor onDisable appears in the log: the
    // behaviour was never enabled in the first place.
    r->setEnabled(false);
    frames(2);
    EXPECT_THAT(log, ElementsAre("a.awake"));  // awake runs for a disabled behaviour of an active object
    r->setEnabled(true);
    frames(1);
    EXPECT_THAT(only("a.start"), ElementsAre("a.start"));
    // Counted over all three frames: none from the two disabled ones, and one from the frame that
    // also ran start.
    EXPECT_EQ(only("a.update").size(), 1u);
}

TEST_F(LifecycleTest, UpdatesFollowCreationOrderAfterReEnabling) {
    core::GameObject* a = scene().createObject("a");
    auto* ra = a->addComponent<Recorder>(log);
    core::GameObject* b = scene().createObject("b");
    b->addComponent<Recorder>(log);
    frames(1);
    ra->setEnabled(false);
    frames(1);
    // Only a leaves and comes back, while b stays enabled. If re-enabling simply put a behaviour
    // at the end of the update order, the result would be b, a.
    ra->setEnabled(true);
    log.clear();
    frames(1);
    auto updates = std::vector<std::string>();
    // The dot and the small u matter: "a.lateUpdate" and "a.fixedUpdate" do not contain ".update",
    // so they are left out.
    for (auto& e : log)
        if (e.find(".update") != std::string::npos) updates.push_back(e);
    EXPECT_THAT(updates, ElementsAre("a.update", "b.update"));
}

// The engine stops calling a frame call-back a behaviour left as the empty default; the ones it
// wrote must keep coming every frame, also after it was disabled and enabled again.
TEST_F(LifecycleTest, FrameCallBacksABehaviourWroteKeepComingAcrossReEnabling) {
    // Overrides a single call-back and leaves the others at their defaults; UpdateOnly does the
    // same for a different phase, so each phase is checked on its own.
    struct LateOnly : core::Behaviour {
        int late = 0;
        void lateUpdate() override { ++late; }
    };
    struct UpdateOnly : core::Behaviour {
        int updates = 0;
        void update() override { ++updates; }
    };
    auto* late = scene().createObject("late")->addComponent<LateOnly>();
    auto* update = scene().createObject("update")->addComponent<UpdateOnly>();
    frames(3);
    late->setEnabled(false);
    update->setEnabled(false);
    frames(1);
    late->setEnabled(true);
    update->setEnabled(true);
    frames(3);
    // 3 frames before, 0 while disabled and 3 after make 6. A call in the disabled frame would
    // give 7, and a call-back lost on re-enabling would leave 3.
    EXPECT_EQ(late->late, 6);
    EXPECT_EQ(update->updates, 6);
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndRunsOnce) {
    core::GameObject* a = scene().createObject("a");
    a->addComponent<Recorder>(log);
    core::GameObject* child = scene().createObject("child", &a->transform());
    child->addComponent<Recorder>(log);
    frames(1);
    core::Ref<core::GameObject> ref = a;
    core::Ref<core::GameObject> childRef = child;

    // Destroys its target from within update, then takes a new Ref to see whether the object can
    // still be reached in that same call-back.
    class Destroyer : public core::Behaviour {
    public:
        core::GameObject* target = nullptr;
        bool sawTargetAfterDestroy = false;
        void update() override {
            core::Engine::current().destroy(target);
            core::Engine::current().destroy(target);  // twice: still one onDestroy
            sawTargetAfterDestroy = core::Ref<core::GameObject>(target).get() != nullptr;
        }
    };
    core::GameObject* killer = scene().createObject("killer");
    auto* destroyer = killer->addComponent<Destroyer>();
    destroyer->target = a;
    frames(1);  // killer starts; destroys `a` during its first update
    EXPECT_TRUE(destroyer->sawTargetAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(only("a.onDestroy").size(), 1u);
    // Nobody asked for the child's destruction; it goes with its parent, and also just once.
    EXPECT_EQ(only("child.onDestroy").size(), 1u);
    // Within the frame of the destroy, lateUpdate still ran; disable comes before destroy.
    auto tail = only("a.");
    // An assertion that stops the test, because size() is unsigned and size() - 3 would wrap
    // around on a shorter list.
    ASSERT_GE(tail.size(), 3u);
    EXPECT_EQ(tail[tail.size() - 3], "a.lateUpdate");
    EXPECT_EQ(tail[tail.size() - 2], "a.onDisable");
    EXPECT_EQ(tail.back(), "a.onDestroy");
    // A raw pointer, unlike ref, does not empty itself when the object goes, so it is cleared by
    // hand.
    destroyer->target = nullptr;
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    core::GameObject* a = scene().createObject("a");
    a->addComponent<Recorder>(log);
    frames(1);
    engine.destroy(a, 0.5f);
    // Rounds to 24 frames, and the later 0.2 s to 12. The delay of 0.5 s is about 30 frames, so it
    // ends between the two checks, well away from either.
    runFor(0.4f);
    EXPECT_TRUE(only("a.onDestroy").empty());
    runFor(0.2f);
    EXPECT_EQ(only("a.onDestroy").size(), 1u);
}

TEST_F(LifecycleTest, AnObjectHiddenByAnotherDuringTheSameDestructionIsStillDisabled) {
    // A card hides its 3D model when disabled; destroyed together, the model still gets its
    // onDisable (and leaves the frame lists) before both are freed.
    class Hider : public core::Behaviour {
    public:
        core::GameObject* other = nullptr;
        // Changes another object's active state while the common parent is being torn down, which
        // is the case under test.
        void onDisable() override { other->setActive(false); }
    };
    core::GameObject* parent = scene().createObject("parent");
    core::GameObject* card = scene().createObject("card", &parent->transform());
    core::GameObject* model = scene().createObject("model", &parent->transform());
    card->addComponent<Hider>()->other = model;
    model->addComponent<Recorder>(log);
    frames(1);
    engine.destroy(parent);
    frames(2);
    // One onDisable, though two causes lead to it: the card hiding the model and the destruction
    // of the parent. The second frame gives any repeated call a chance to show up.
    EXPECT_THAT(only("model.on"), ElementsAre("model.onEnable", "model.onDisable", "model.onDestroy"));
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestructionEvenWhenTheSlotIsReused) {
    core::GameObject* a = scene().createObject("a");
    auto* r = a->addComponent<Recorder>(log);
    core::Ref<core::GameObject> objectRef = a;
    core::Ref<Recorder> componentRef = r;
    frames(1);
    engine.destroy(a);
    frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    // Fill freed slots with fresh objects; old refs must stay empty.
    for (int i = 0; i < 16; ++i) scene().createObject("filler")->addComponent<Recorder>(log);
    // A new object may occupy the same memory as the old one, so a Ref that compared addresses
    // alone could come back to life here.
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.get(), nullptr);
}

TEST_F(LifecycleTest, InstantiatedPrefabComesAliveAtOnceAndStartsNextFrame) {
    // The builder makes the whole tree in the scene it is given and returns the root, which is the
    // object that instantiate poses and hands back.
    core::Prefab prefab{"Crate", [this](core::Scene& s) {
                            core::GameObject* root = s.createObject("crate");
                            root->addComponent<Recorder>(log);
                            s.createObject("lid", &root->transform())->addComponent<Recorder>(log);
                            return root;
                        }};
    frames(1);
    core::GameObject* crate = scene().instantiate(prefab, {1.f, 2.f, 3.f}, core::Quat{1.f, 0.f, 0.f, 0.f});
    ASSERT_NE(crate, nullptr);
    // Unlike objects built by hand in the tests above, these are awake before any frame has run,
    // root first and then its child.
    EXPECT_THAT(log, ElementsAre("crate.awake", "crate.onEnable", "lid.awake", "lid.onEnable"));
    EXPECT_EQ(crate->transform().position(), core::Vec3(1.f, 2.f, 3.f));
    EXPECT_NE(crate->transform().find("lid"), nullptr);
    frames(1);
    EXPECT_THAT(only("crate.start"), ElementsAre("crate.start"));
    EXPECT_EQ(scene().instantiate(core::Prefab{}, {}, {}), nullptr);  // unknown prefab: nothing, no crash
}

TEST_F(LifecycleTest, FindsObjectsByNameTagAndType) {
    core::GameObject* a = scene().createObject("Enemy");
    a->tag = "Body";
    a->addComponent<Recorder>(log);
    core::GameObject* b = scene().createObject("Hidden");
    b->tag = "Body";
    b->addComponent<Recorder>(log);
    b->setActive(false);
    frames(1);
    EXPECT_EQ(engine.find("Enemy"), a);
    EXPECT_EQ(engine.find("Hidden"), nullptr);
    EXPECT_EQ(scene().findIncludingInactive("Hidden"), b);
    // Both objects carry the tag, but the inactive one is skipped, as it is by find and by the
    // type search unless that is passed true.
    EXPECT_EQ(engine.findObjectsWithTag("Body").size(), 1u);
    EXPECT_EQ(engine.findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(engine.findObjectsOfType<Recorder>(true).size(), 2u);
    // The object has no children, so the match shows that the search includes the object itself.
    EXPECT_EQ(a->getComponentInChildren<Recorder>(), a->getComponent<Recorder>());
}

}  // namespace
}  // namespace coretest
