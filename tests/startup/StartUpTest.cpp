// The start-up screen on the game's own way in, without a refresh: a tip, the next scene loading
// behind its bar, and the back key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RefreshFixture.h"
#include "platform/input/Input.h"
#include "platform/os/App.h"
#include "platform/render/VSync.h"

namespace startuptest {
namespace {

// What the screen shows in its one frame: the next scene goes live at that frame's end.
struct StartUpShown {
    std::string tip, action;
    bool loading = false, barShown = false;
};

class ShownRecorder : public core::Behaviour {
public:
    StartUpShown* shown = nullptr;
    void lateUpdate() override {
        auto* s = gameObject().getComponent<startup::StartUp>();
        *shown = {s->tipText->text, s->action, s->op != nullptr, s->LoadingBarObj->activeSelf()};
    }
};

class StartUpTest : public RefreshFixture {
protected:
    startup::StartUp* straightOn() {
        auto* s = screen({"PlayerLevels"}, {});
        s->refreshAtStart = false;
        s->tips = {"one", "two", "three"};
        s->tipText = core::Ref<ui::Text>(s->gameObject().addComponent<ui::Text>());
        core::GameObject* barObject = engine.activeScene().createObject("LoadingBarObj");
        barObject->setActive(false);
        s->LoadingBarObj = core::Ref<core::GameObject>(barObject);
        s->loadingBar = core::Ref<ui::Image>(barObject->addComponent<ui::Image>());
        return s;
    }
};

TEST_F(StartUpTest, ShowsATipAndLoadsTheNextSceneBehindItsBar) {
    core::Time::setTimeScale(0.f);
    render::VSync::set(true);
    startup::StartUp* s = straightOn();
    const std::vector<std::string> tips = s->tips;
    StartUpShown shown;
    s->gameObject().addComponent<ShownRecorder>()->shown = &shown;
    engine.tick(kFrame);
    EXPECT_THAT(tips, ::testing::Contains(shown.tip));
    EXPECT_EQ(shown.action, "next") << "no refresh on the way in";
    EXPECT_TRUE(shown.loading);
    EXPECT_TRUE(shown.barShown);
    EXPECT_EQ(core::Time::timeScale(), 1.f);
    EXPECT_FALSE(render::VSync::isOn());
    engine.tick(kFrame);
    EXPECT_EQ(engine.activeScene().name(), "Next");
}

TEST_F(StartUpTest, TheBackKeyQuitsWhenReleased) {
    os::App::resetQuit();
    straightOn();
    // Held over the first frame, so the screen is still up when the key comes back up.
    input::Input::pressButton(startup::StartUp::kBackButton);
    engine.tick(kFrame);
    EXPECT_FALSE(os::App::quitRequested());
    input::Input::releaseButton(startup::StartUp::kBackButton);
    engine.loadScene(0);
    straightOn();
    engine.tick(kFrame);
    EXPECT_TRUE(os::App::quitRequested());
    os::App::resetQuit();
}

}  // namespace
}  // namespace startuptest
