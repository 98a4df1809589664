#include <gtest/gtest.h>

#include "app/SceneRenderList.h"
#include "platform/core/Engine.h"

namespace {

core::GameObject* crate(core::Scene& scene, const char* name) {
    core::GameObject* object = scene.createObject(name);
    object->addComponent<render::MeshRenderer>();
    return object;
}

std::size_t liveMeshes(const app::SceneRenderList& list) {
    std::size_t n = 0;
    for (const auto& e : list.meshes()) n += e.ref ? 1 : 0;
    return n;
}

// A scene of 200 crates with a sun, and the list the renderer keeps of it.
class SceneRenderListTest : public ::testing::Test {
protected:
    core::Engine engine;
    app::SceneRenderList list;

    void SetUp() override {
        engine.sceneRegistry().add("Yard", [](core::Scene& scene) {
            for (int i = 0; i < 200; ++i) crate(scene, "Crate");
            scene.createObject("Sun")->addComponent<render::Light>();
        });
        engine.loadScene("Yard");
        frame();
    }
    void frame() {
        engine.tick(1.f / 60.f);
        list.refresh(engine);
    }
};

TEST_F(SceneRenderListTest, FindsASceneOnceAndThenLooksOnlyAtWhatIsNew) {
    EXPECT_EQ(liveMeshes(list), 200u);
    EXPECT_EQ(list.lights().size(), 1u);
    frame();
    EXPECT_EQ(list.lastScanned(), 0u) << "a frame in which nothing was made scans nothing";

    engine.activeScene().instantiate({"Barrel", [](core::Scene& s) { return crate(s, "Barrel"); }}, {}, {1, 0, 0, 0});
    frame();
    EXPECT_EQ(liveMeshes(list), 201u);
    EXPECT_LE(list.lastScanned(), 2u);
}

TEST_F(SceneRenderListTest, DropsDestroyedMeshesAndRebuildsForANewScene) {
    core::GameObject* barrel = crate(engine.activeScene(), "Barrel");
    frame();
    ASSERT_EQ(liveMeshes(list), 201u);
    // The newest object going away must not hide what is made after it, nor list anything twice.
    engine.destroy(barrel);
    frame();
    crate(engine.activeScene(), "Barrel2");
    frame();
    EXPECT_EQ(liveMeshes(list), 201u);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(list.meshes().size(), 201u) << "dead entries are dropped";

    engine.loadScene("Yard");  // the same scene again: every old component is gone
    frame();
    frame();
    EXPECT_EQ(liveMeshes(list), 200u);
    EXPECT_EQ(list.meshes().size(), 200u);
}

}  // namespace
