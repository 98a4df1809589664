// The real splash scene from its layout, timed on the game clock: 1 s of black, the cover fading
// out at half an alpha unit a second while the logo scales, the tagline fading in 3 s later at 0.9
// a second to its designed alpha, and the main menu loading through the loading screen 2 s after.
#include <gtest/gtest.h>

#include "SceneLoadFixture.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ContentPaths.h"
#include "scenes/SplashScene.h"
#include "startup/Loading.h"

namespace startuptest {
namespace {

class SplashTest : public SceneLoadFixture {
protected:
    void SetUp() override {
        SceneLoadFixture::SetUp();
        scenes::ContentPaths::setRoot(std::filesystem::path(SNIPER_SOURCE_DIR) / "content");
        engine.sceneRegistry().add(scenes::SplashScene::kName, &scenes::SplashScene::build);
        engine.loadScene(scenes::SplashScene::kName);
    }
    core::GameObject& object(const char* name) { return *engine.activeScene().findIncludingInactive(name); }
    float coverAlpha() { return object("SplashCover").getComponent<ui::Image>()->color.a; }
    float taglineAlpha() { return object("SplashTagline").getComponent<ui::Text>()->color.a; }
    float logoScale() { return object("SplashLogo").transform().localScale().x; }
};

TEST_F(SplashTest, RunsItsStepsOnTime) {
    struct Moment {
        float at;  // seconds since the splash began
        float cover, tagline;
        bool taglineShown;
    };
    const Moment moments[] = {
        {0.9f, 1.f, 1.f, false},   // black; the tagline hidden as designed
        {2.f, 0.5f, 1.f, false},   // a second into the cover's fade
        {3.1f, 0.f, 1.f, false},   // the cover gone
        {4.5f, 0.f, 0.45f, true},  // half a second into the tagline's fade
        {5.5f, 0.f, 1.f, true},    // the tagline at its designed alpha
    };
    float now = 0.f;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        runFor(m.at - now);
        now = m.at;
        EXPECT_NEAR(coverAlpha(), m.cover, 0.02f);
        EXPECT_EQ(object("SplashTagline").activeSelf(), m.taglineShown);
        if (m.taglineShown) {
            EXPECT_NEAR(taglineAlpha(), m.tagline, 0.02f);
        }
        EXPECT_EQ(sceneName(), scenes::SplashScene::kName);
    }
    runFor(0.45f);
    EXPECT_EQ(sceneName(), scenes::SplashScene::kName);
    EXPECT_EQ(engine.findObjectOfType<startup::Loading>(), nullptr);
    bool loadingSeen = false;
    for (int frame = 0; frame < 12 && sceneName() != "MainMenu"; ++frame) {
        frames(1);
        loadingSeen = loadingSeen || engine.findObjectOfType<startup::Loading>() != nullptr;
    }
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_TRUE(loadingSeen) << "the menu loads through the loading screen";
}

TEST_F(SplashTest, TheLogoScalesOnlyOnceTheCoverStartsToGo) {
    const float designed = logoScale();
    runFor(0.9f);
    EXPECT_FLOAT_EQ(logoScale(), designed);
    runFor(0.3f);
    EXPECT_NE(logoScale(), designed);
}

}  // namespace
}  // namespace startuptest
