#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "app/GunPictures.h"
#include "characters/TerroristController.h"
#include "mechanics/ActionCamera.h"
#include "mechanics/HurdleBehaviour.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mission/GameController.h"
#include "mission/SavedKeys.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/CornerShading.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "scenes/CornerDarkening.h"
#include "scenes/MaterialPalette.h"
#include "scenes/SoldierModel.h"

namespace rendertest {

namespace {

int missionCount() {
    int n = 0;
    while (fs::exists(fs::path(SNIPER_SOURCE_DIR) / "content" / "missions" /
                      ((n + 1 < 10 ? "mission0" : "mission") + std::to_string(n + 1) + ".json")))
        ++n;
    return n;
}

// Distinct colours (4 bits a channel) over a grid: a blank or single-colour frame has a handful.
std::size_t distinctColours(const app::Screenshot& shot) {
    std::set<int> seen;
    for (int y = 0; y < shot.height; y += 6)
        for (int x = 0; x < shot.width; x += 6) {
            const auto p = shot.pixel(x, y);
            seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    return seen.size();
}

bool reddish(const std::array<std::uint8_t, 4>& p) {
    return p[0] > p[1] + 60 && p[0] > p[2] + 60;
}

// Sum of one channel over the lower half of the frame, where the player's roof and the street are.
double lowerHalf(const app::Screenshot& shot, int channel) {
    double sum = 0.0;
    for (int y = shot.height / 2; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) sum += shot.pixel(x, y)[static_cast<std::size_t>(channel)];
    return sum / (shot.width * (shot.height / 2));
}

// Where a text's glyphs land on screen: its measured size placed in its box by its alignment, as
// the renderer places it. A text longer than its box runs out of it here, as it does on screen.
ui::Rect glyphBox(const ui::Text& text) {
    const auto& rect = ui::RectTransform::of(const_cast<core::GameObject&>(text.gameObject()));
    const ui::Rect box = rect.screenRect();
    const float scale = rect.canvas()->scaleFactor();
    const core::Vec2 size = ui::TextMetrics::measure(text, rect.size().x, scale) * scale;
    const int a = static_cast<int>(text.alignment), column = a % 3, row = a / 3;
    const float x = column == 0 ? box.min.x : column == 1 ? box.center().x - size.x / 2 : box.max().x - size.x;
    const float y = row == 0 ? box.max().y - size.y : row == 1 ? box.center().y - size.y / 2 : box.min.y;
    return {{x, y}, size};
}

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    constexpr float kSlack = 0.5f;  // boxes that only touch do not overlap
    return a.min.x + kSlack < b.max().x && b.min.x + kSlack < a.max().x && a.min.y + kSlack < b.max().y &&
           b.min.y + kSlack < a.max().y;
}

// The shown texts and buttons under a UI object, by name.
void collectBoxes(core::GameObject& object, std::vector<std::pair<std::string, ui::Rect>>& boxes) {
    if (!object.activeInHierarchy()) return;
    if (const auto* text = object.getComponent<ui::Text>(); text && !text->text.empty())
        boxes.emplace_back(object.name, glyphBox(*text));
    if (object.getComponent<ui::Button>()) {
        boxes.emplace_back(object.name, ui::RectTransform::of(object).screenRect());
        return;  // a button's label is inside it
    }
    for (core::Transform* child : object.transform().children()) collectBoxes(child->gameObject(), boxes);
}

}  // namespace

using RenderTest = RenderFixture;

TEST_F(RenderTest, EveryMissionShowsItsWorldWithTheHudOnTop) {
    const int missions = missionCount();
    ASSERT_GT(missions, 0);
    for (int number = 1; number <= missions; ++number) {
        SCOPED_TRACE("mission " + std::to_string(number));
        startMission(number);
        const app::Screenshot shot = shoot();
        ASSERT_EQ(shot.width, kWidth);
        EXPECT_GT(distinctColours(shot), 40u) << "a blank or flat frame";
        EXPECT_GT(desktop->sceneRenderer().drawnMeshes(), 20) << "the level is not in view";
        // The fire button is drawn in its red where the layout puts it, and the health reads in white.
        EXPECT_TRUE(reddish(shot.pixel(centreOf("FireButton").x, centreOf("FireButton").y + 20)));
        const ui::Rect hp = ui::UiAutomation::find<ui::RectTransform>("HPText")->screenRect();
        int white = 0;
        for (int y = static_cast<int>(hp.min.y); y < static_cast<int>(hp.max().y); ++y)
            for (int x = static_cast<int>(hp.min.x); x < static_cast<int>(hp.max().x); ++x) {
                const auto p = shot.pixel(x, kHeight - 1 - y);
                white += p[0] > 220 && p[1] > 220 && p[2] > 220;
            }
        EXPECT_GT(white, 15) << "the health text is not drawn";
    }
}

// Every shipped mission's briefing, measured with the fonts that draw it, at a desktop window and
// at a small phone's: no text runs into another or into the start button, and all stay on screen.
TEST_F(RenderTest, TheStartUpScreenShowsBeforeTheWorldsSetUpAndAWorldFrameFinishesIt) {
    engine.loadScene(0);
    const app::Screenshot first = shoot();
    EXPECT_GT(distinctColours(first), 3u) << "the start-up screen's first frame is not one flat colour";
    EXPECT_GT(desktop->setUpLeft(), 0u) << "the first frame waited for the 3D renderer and the gun pictures";
    // Straight into a mission, its world drawn in the first frame that looks at it.
    startMission(1);
    const app::Screenshot world = shoot();
    EXPECT_EQ(desktop->setUpLeft(), 0u);
    EXPECT_GT(distinctColours(world), 40u) << "a blank or flat frame";
}

TEST_F(RenderTest, NoTwoTextsOfABriefingOverlapAtEitherWindowSize) {
    const int missions = missionCount();
    ASSERT_GE(missions, 8);
    for (const auto& [width, height] : {std::pair{1280, 720}, {800, 480}}) {
        desktop.reset();
        desktop =
            app::DesktopApp::open(engine, {.width = width, .height = height, .sound = false, .paceScripts = false});
        ASSERT_TRUE(desktop);
        ASSERT_NE(ui::TextMetrics::measurer(), nullptr) << "the window's fonts measure the texts";
        for (int number = 1; number <= missions; ++number) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", mission " + std::to_string(number));
            run("pref set string PlayerName Demo\nmission " + std::to_string(number));
            // A mission reached by air hands over to the dive; its briefing shows once landed.
            if (engine.find("SkyDiveLoadingCanvas")) run("load GamePlay");
            run("wait 4.3");
            shoot();
            core::GameObject* panel = engine.find("LevelStartPanel");
            ASSERT_TRUE(panel && panel->activeInHierarchy());
            std::vector<std::pair<std::string, ui::Rect>> boxes;
            collectBoxes(*panel, boxes);
            ASSERT_GE(boxes.size(), 4u) << "title, orders, a task and the start button";
            const ui::Rect screen{{0.f, 0.f}, {static_cast<float>(width), static_cast<float>(height)}};
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const auto& [name, box] = boxes[i];
                EXPECT_TRUE(screen.contains(box.min) && screen.contains(box.max())) << name << " leaves the screen";
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(overlap(box, boxes[j].second)) << name << " overlaps " << boxes[j].first;
            }
        }
    }
}

// The planted bomb's countdown and its words, at the widest and the narrowest landscape shapes the
// game plays in: they run into nothing of the HUD (the task panel on the right above all).
TEST_F(RenderTest, TheBombCountdownRunsIntoNothingOfTheHud) {
    for (const auto& [width, height] : {std::pair{1280, 720}, {1152, 720}, {800, 480}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        desktop.reset();
        desktop =
            app::DesktopApp::open(engine, {.width = width, .height = height, .sound = false, .paceScripts = false});
        ASSERT_TRUE(desktop);
        startMission(3);
        mission::GameController::Instance->ShowBombPlantedUi();
        run("wait 1.2");
        shoot();
        const ui::Text* countdown = ui::UiAutomation::find<ui::Text>("BombCountdownText");
        ASSERT_TRUE(countdown && countdown->gameObject().activeInHierarchy());
        ASSERT_NE(countdown->text.find(" sec  to move away from the dead circle"), std::string::npos);
        const ui::Rect words = glyphBox(*countdown);
        const ui::Rect screen{{0.f, 0.f}, {static_cast<float>(width), static_cast<float>(height)}};
        EXPECT_TRUE(screen.contains(words.min) && screen.contains(words.max()));
        std::vector<std::pair<std::string, ui::Rect>> boxes;
        collectBoxes(*engine.find("HUD"), boxes);
        ASSERT_GE(boxes.size(), 10u);
        for (const auto& [name, box] : boxes) EXPECT_FALSE(overlap(words, box)) << "the countdown overlaps " << name;
    }
}

// Mission 11's keypad: each result message, drawn in the window's fonts, stays on the display and
// clear of the tries below it.
TEST_F(RenderTest, TheKeypadsMessagesStayOnItsDisplay) {
    const std::string wrong = "press Key9\npress Key9\npress Key9\npress Key9\npress KeypadEnter\n";
    struct Case {
        std::string keys;
        const char* message;
    };
    const Case cases[] = {
        {"press Key4\npress Key7\npress Key2\npress Key1\npress KeypadEnter\n", "Access Granted"},
        {wrong, "Access Denied"},
        {wrong + "wait 1.6\n" + wrong + "wait 1.6\n" + wrong, "INTRUDER ALERT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        startMission(11);
        run("aim RoofDoorKeypad\nhold WalkButton\nwait 1.5\nrelease WalkButton");
        run(c.keys + "wait 0.6");
        shoot();
        const ui::Text* screen = ui::UiAutomation::find<ui::Text>("KeypadScreen");
        const ui::Text* tries = ui::UiAutomation::find<ui::Text>("KeypadTries");
        ASSERT_TRUE(screen && tries && screen->gameObject().activeInHierarchy());
        ASSERT_EQ(screen->text, c.message);
        const ui::Rect words = glyphBox(*screen);
        const ui::Rect frame = ui::UiAutomation::find<ui::RectTransform>("KeypadScreenFrame")->screenRect();
        EXPECT_TRUE(frame.contains(words.min) && frame.contains(words.max()));
        EXPECT_FALSE(overlap(words, glyphBox(*tries)));
    }
}

// A planted bomb seen from just above shows its code on its top in lit green segments.
TEST_F(RenderTest, APlantedBombShowsItsCode) {
    startMission(3);
    core::GameObject* hurdle = engine.find("WestTankSiteHurdle");
    ASSERT_NE(hurdle, nullptr);
    core::GameObject* bomb = hurdle->getComponent<mechanics::HurdleBehaviour>()->bomb.get();  // hidden till planted
    ASSERT_NE(bomb, nullptr);
    auto* planted = bomb->getComponent<mechanics::PlantedBombBehaviour>();
    bomb->setActive(true);
    const core::Vec3 at = bomb->transform().position();
    mission::GameController::Instance->fpsPlayer->setPosition(at + core::Vec3(0.f, 0.15f, 0.45f));
    run("aim WestTankSiteBomb\nframes 2");
    const auto greenPixels = [&] {
        const app::Screenshot shot = shoot();
        int green = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const auto p = shot.pixel(x, y);
                green += p[1] > 200 && p[0] < 140 && p[2] < 160;
            }
        return green;
    };
    planted->SetString("");
    const int blank = greenPixels();
    planted->SetString("8888888888");
    EXPECT_GT(greenPixels(), blank + 100) << "no lit digits on the bomb";
}

TEST_F(RenderTest, TheSniperScopeBlacksOutAllButTheLens) {
    startMission(1);
    const auto lensSample = [](const app::Screenshot& s) {
        // Off the hairlines, inside the lens.
        const auto p = s.pixel(kWidth / 2 + 40, kHeight / 2 + 40);
        return p[0] + p[1] + p[2];
    };
    const app::Screenshot hip = shoot();
    EXPECT_GT(hip.pixel(2, kHeight / 2)[0] + hip.pixel(2, kHeight / 2)[1], 40) << "no mask before zooming";
    run("press ZoomButton\nwait 0.5");
    const app::Screenshot scoped = shoot();
    for (const glm::ivec2 corner : {glm::ivec2(2, kHeight / 2), glm::ivec2(kWidth - 3, kHeight / 2)}) {
        const auto p = scoped.pixel(corner.x, corner.y);
        EXPECT_LT(p[0] + p[1] + p[2], 30) << corner.x;
    }
    EXPECT_GT(lensSample(scoped), 60);
}

// The last shot of mission 2 in flight: the bullet camera is the view, the frame is a full picture,
// and the glowing bullet is drawn where the camera sees it.
TEST_F(RenderTest, TheBulletCameraShowsTheBulletInFlight) {
    startMission(2);
    run("kill Head 3 false\nkill Head 3 false\nkill Head 3 false\nkill Head 3 false\nkill Head 3 false\n"
        "press ZoomButton\nwait 0.5\nwaitclear Skipper body\naim Skipper body\nfire 1\nwait 2");
    const mechanics::ActionCamera* action = mechanics::ActionCamera::instance.get();
    ASSERT_TRUE(action && action->bullet) << "the bullet camera did not start";
    const app::Screenshot shot = shoot();
    const render::Camera* camera = render::Camera::main();
    ASSERT_EQ(camera, action->bulletCamera());
    EXPECT_GT(distinctColours(shot), 40u) << "a blank or flat frame";
    EXPECT_FALSE(desktop->sceneRenderer().scopeView()) << "the scope's mask belongs to the player's view";

    // Where the bullet lands on screen, as the renderer projects it (+z forward, GL's -z).
    const core::Transform& eye = camera->viewTransform();
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), eye.position()) * glm::mat4_cast(eye.rotation());
    const glm::mat4 view = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
    const glm::mat4 projection = glm::perspective(
        glm::radians(camera->fieldOfView), static_cast<float>(kWidth) / kHeight, camera->nearClip, camera->farClip);
    const glm::vec4 clip = projection * view * glm::vec4(action->bullet->transform().position(), 1.f);
    ASSERT_GT(clip.w, 0.f) << "the bullet is behind the camera";
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const int x = static_cast<int>((ndc.x + 1.f) * 0.5f * kWidth), y = static_cast<int>((1.f - ndc.y) * 0.5f * kHeight);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "the bullet is out of view";
    const auto p = shot.pixel(x, y);
    // The bubble bullet glows pale blue (#bfe8ff), lit from within: brighter than the sky's haze.
    EXPECT_GT(p[1], 215) << "at " << x << "," << y;
    EXPECT_GT(p[2], 235) << "at " << x << "," << y;
    EXPECT_GT(p[2], p[0] + 30) << "at " << x << "," << y;
}

// The frame has no colour clear: the sky is every pixel's first colour, so no direction may leave a
// hole in it (the dome's poles and seam, the near and far planes).
TEST_F(RenderTest, TheSkyCoversEveryPixelWhereverThePlayerLooks) {
    startMission(1);
    // Drags on the open screen turn the view: far up, far down (the look stops at its limits),
    // and half a turn round.
    const struct {
        const char* name;
        int dx, dy;
    } looks[] = {{"ahead", 0, 0}, {"up", 0, 900}, {"down", 0, -1800}, {"behind", 1200, 900}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        std::string drag = "touch down 7 320 200\n";
        for (int i = 1; i <= 10; ++i)
            drag += "touch move 7 " + std::to_string(320 + look.dx * i / 10) + " " +
                    std::to_string(200 + look.dy * i / 10) + "\nframes 1\n";
        run(drag + "touch up 7\nframes 1");
        glClearColor(1.f, 0.f, 1.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        const app::Screenshot shot = shoot();
        int holes = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const auto p = shot.pixel(x, y);
                holes += p[0] == 255 && p[1] == 0 && p[2] == 255;
            }
        EXPECT_EQ(holes, 0);
    }
}

// No mission has point lights yet; they have shader variants of their own, chosen per frame.
TEST_F(RenderTest, APointLightBrightensWhatIsNearIt) {
    startMission(1);
    const app::Screenshot unlit = shoot();
    const render::Camera* camera = render::Camera::main();
    ASSERT_TRUE(camera);
    // Just in front of the eye, reaching the roof under the player's feet and the weapon in hand.
    core::GameObject* lamp = engine.activeScene().createObject("Lamp");
    auto* light = lamp->addComponent<render::Light>();
    light->kind = render::LightKind::Point;
    light->color = {1.f, 0.2f, 0.1f};
    light->intensity = 3.f;
    light->range = 30.f;
    const core::Transform& eye = camera->transform();
    lamp->transform().setPosition(eye.position() + eye.forward() * 0.5f);
    const app::Screenshot lit = shoot();
    const double redGain = lowerHalf(lit, 0) - lowerHalf(unlit, 0), blueGain = lowerHalf(lit, 2) - lowerHalf(unlit, 2);
    EXPECT_GT(redGain, 10.0) << "no light on the roof and the weapon";
    EXPECT_GT(redGain, 3.0 * blueGain) << "the light is red, not white";

    lamp->setActive(false);
    const app::Screenshot again = shoot();
    EXPECT_NEAR(lowerHalf(again, 0), lowerHalf(unlit, 0), 2.0) << "the light stays after it went out";
}

TEST_F(RenderTest, TheCommandLineWritesAScreenshotAndFindsTheWindow) {
    const fs::path script = dir / "shot.script", png = dir / "shot.png";
    fs::create_directories(dir);
    std::ofstream(script) << "mission 1\nwait 0.5\n";
    const std::string game = std::string(SNIPER_EXECUTABLE) + " --log-level error --data-dir " + (dir / "cli").string();
    EXPECT_EQ(std::system((game + " --has-window").c_str()), 0);
    ASSERT_EQ(std::system(
                  (game + " --size 320x200 --exec " + script.string() + " --screenshot " + png.string() + " --frames 2")
                      .c_str()),
              0);
    SDL_Surface* image = IMG_Load(png.string().c_str());
    ASSERT_TRUE(image) << IMG_GetError();
    EXPECT_EQ(image->w, 320);
    EXPECT_EQ(image->h, 200);
    SDL_FreeSurface(image);
}

TEST_F(RenderTest, TheThreeGunPicturesShowThreeShapesAndTheSkinsRecolourOne) {
    app::GunPictures pictures(desktop->window().isGles());
    const auto picture = [&](const char* name) {
        const auto subject = app::GunPictures::subjectOf(name);
        EXPECT_TRUE(subject) << name;
        return pictures.render(*subject);
    };
    const auto covered = [](const app::Icons::Picture& p, std::size_t i) { return p.rgba[i * 4 + 3] > 128; };
    const std::size_t pixels = app::GunPictures::kWidth * app::GunPictures::kHeight;
    // Share of pixels where one picture shows a gun and the other does not.
    const auto shapeDifference = [&](const app::Icons::Picture& a, const app::Icons::Picture& b) {
        std::size_t differ = 0;
        for (std::size_t i = 0; i < pixels; ++i) differ += covered(a, i) != covered(b, i);
        return static_cast<double>(differ) / static_cast<double>(pixels);
    };
    const app::Icons::Picture guns[] = {picture("gun_icon_1"), picture("gun_icon_2"), picture("gun_icon_3")};
    for (const auto& gun : guns) {
        std::size_t shown = 0;
        for (std::size_t i = 0; i < pixels; ++i) shown += covered(gun, i);
        EXPECT_GT(shown, pixels / 20) << "a gun fills a good part of its picture";
        EXPECT_LT(shown, pixels / 2) << "on a clear background";
    }
    EXPECT_GT(shapeDifference(guns[0], guns[1]), 0.05) << "M1911 and M4";
    EXPECT_GT(shapeDifference(guns[0], guns[2]), 0.05) << "M1911 and sniper";
    EXPECT_GT(shapeDifference(guns[1], guns[2]), 0.05) << "M4 and sniper";

    // A skin is the same rifle in other colours.
    const app::Icons::Picture standard = picture("gun_skin_0"), desert = picture("gun_skin_1");
    EXPECT_LT(shapeDifference(standard, desert), 0.001);
    double warmer = 0.0;
    for (std::size_t i = 0; i < pixels; ++i)
        if (covered(desert, i))
            warmer += (desert.rgba[i * 4] - desert.rgba[i * 4 + 2]) - (standard.rgba[i * 4] - standard.rgba[i * 4 + 2]);
    EXPECT_GT(warmer, 0.0) << "the desert skin is sandier than the standard one";
}

TEST_F(RenderTest, ASoldiersShadowDarkensTheGroundBesideHim) {
    startMission(1);
    const render::Camera* camera = render::Camera::main();
    ASSERT_TRUE(camera);
    auto soldiers = characters::TerroristController::all(engine.activeScene());
    ASSERT_FALSE(soldiers.empty());
    characters::TerroristController& soldier = *soldiers.front();
    soldier.setEnabled(false);
    soldier.getComponent<nav::NavAgent>()->setEnabled(false);
    // On the roof 2.5 m in front of the player, who looks down at him.
    const core::Transform& eye = camera->transform();
    core::Vec3 ahead = eye.forward();
    ahead.y = 0.f;
    const core::Vec3 feet = eye.position() + glm::normalize(ahead) * 2.5f - core::Vec3(0.f, 1.7f, 0.f);
    // Pixels darker with shadows than without: the soldier's shadow among them, and the level's.
    const auto darkened = [&](const core::Vec3& at) {
        soldier.transform().setPosition(at);
        desktop->sceneRenderer().setShadows(true);
        const app::Screenshot on = shoot();
        desktop->sceneRenderer().setShadows(false);
        const app::Screenshot off = shoot();
        desktop->sceneRenderer().setShadows(true);
        std::vector<bool> out(static_cast<std::size_t>(kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto a = on.pixel(x, y), b = off.pixel(x, y);
                out[static_cast<std::size_t>(y * kWidth + x)] = a[0] + a[1] + a[2] + 45 < b[0] + b[1] + b[2];
            }
        return out;
    };
    soldier.transform().setPosition(feet);
    run("aim " + soldier.gameObject().name + " legs");
    const std::vector<bool> with = darkened(feet);
    const std::vector<bool> without = darkened(feet + core::Vec3(0.f, -200.f, 0.f));
    int his = 0;
    for (std::size_t i = 0; i < with.size(); ++i) his += with[i] && !without[i];
    EXPECT_GT(his, 150) << "pixels only his shadow darkens";
}

}  // namespace rendertest

namespace rendertest {

TEST_F(RenderTest, TheEquippedSkinDressesTheGunInHand) {
    // The frame of mission 1's start with "CurrentGun" at `gun`: the sniper rifle in hand.
    const auto inHand = [&](int gun) {
        run("pref set int CurrentGun " + std::to_string(gun));
        startMission(1);
        return shoot();
    };
    const app::Screenshot desert = inHand(1), night = inHand(2), own = inHand(3);
    // The rifle lies in the lower right; the rest of the frame is the same mission moment.
    int changed = 0, unchanged = 0;
    double desertWarmth = 0.0, nightWarmth = 0.0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto a = desert.pixel(x, y), b = night.pixel(x, y), c = own.pixel(x, y);
            const int difference = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            if (difference <= 30) {
                if (std::abs(a[0] - c[0]) + std::abs(a[1] - c[1]) + std::abs(a[2] - c[2]) <= 30) ++unchanged;
                continue;
            }
            ++changed;
            EXPECT_TRUE(x > kWidth / 2 && y > kHeight / 3) << "a changed pixel off the gun at " << x << "," << y;
            desertWarmth += a[0] - a[2];
            nightWarmth += b[0] - b[2];
        }
    EXPECT_GT(changed, kWidth * kHeight / 100) << "the skins recolour the gun's body";
    EXPECT_GT(desertWarmth, nightWarmth) << "desert tiger is sandier than night ops";
    EXPECT_LT(unchanged, kWidth * kHeight) << "with no skin chosen the gun wears its own colours";
}

}  // namespace rendertest

namespace rendertest {

// One soldier standing on flat grey ground, the sun 45 degrees up in the -x sky, looked at from
// straight above: his shadow falls along +x, so ground 1 m to his +x is in it and ground 1 m to
// his -x is lit.
TEST_F(RenderTest, TheSunCastsASoldiersShadowOnTheGroundBesideHimOnlyWithShadowsOn) {
    core::Scene& scene = engine.activeScene();
    core::GameObject* ground = scene.createObject("Ground");
    ground->transform().setPosition({0.f, -0.5f, 0.f});
    ground->transform().setLocalScale({40.f, 1.f, 40.f});
    ground->addComponent<render::MeshRenderer>()->sharedMaterial = scenes::MaterialPalette::resolve("#909090");
    core::GameObject* figure = scene.createObject("Soldier");
    scenes::SoldierModel::build(scene, *figure, characters::CharacterLook::preset(characters::LookPreset::Rifleman));
    core::GameObject* sun = scene.createObject("Sun");
    sun->addComponent<render::Light>();
    sun->transform().setEulerAngles({45.f, 90.f, 0.f});
    ASSERT_NEAR(glm::dot(sun->transform().forward(), glm::normalize(core::Vec3(1.f, -1.f, 0.f))), 1.f, 1e-4f);
    core::GameObject* eye = scene.createObject("Eye");
    auto* camera = eye->addComponent<render::Camera>();
    eye->transform().setPosition({0.f, 12.f, 0.f});
    eye->transform().setEulerAngles({90.f, 0.f, 0.f});
    runner.advanceFrames(1);

    // Mean brightness of a 7 x 7 pixel patch around a ground point.
    const auto brightness = [&](const app::Screenshot& shot, const core::Vec3& at) {
        const core::Transform& t = eye->transform();
        const core::Vec3 d = at - t.position();
        const float depth = glm::dot(d, t.forward()), f = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        const float sx = glm::dot(d, t.right()) / depth / f / (static_cast<float>(kWidth) / kHeight);
        const float sy = glm::dot(d, t.up()) / depth / f;
        const int px = static_cast<int>((sx + 1.f) * 0.5f * kWidth), py = static_cast<int>((1.f - sy) * 0.5f * kHeight);
        double sum = 0.0;
        for (int y = py - 3; y <= py + 3; ++y)
            for (int x = px - 3; x <= px + 3; ++x) {
                const auto p = shot.pixel(x, y);
                sum += p[0] + p[1] + p[2];
            }
        return sum / (49.0 * 3.0);
    };
    const core::Vec3 shaded{1.f, 0.f, 0.f}, lit{-1.f, 0.f, 0.f};
    desktop->sceneRenderer().setShadows(true);
    const app::Screenshot on = shoot();
    EXPECT_LT(brightness(on, shaded), brightness(on, lit) - 20.0) << "the ground in his shadow is darker";
    desktop->sceneRenderer().setShadows(false);
    const app::Screenshot off = shoot();
    EXPECT_NEAR(brightness(off, shaded), brightness(off, lit), 4.0) << "without shadows both sides are lit alike";
    EXPECT_NEAR(brightness(off, lit), brightness(on, lit), 4.0) << "shadows take light only where they fall";

    // At half the resolution the world, shadow and all, still fills the screen: the shadow pass
    // hands the frame back to the smaller picture, not to the window.
    desktop->sceneRenderer().setShadows(true);
    render::RenderQuality::set({.resolutionScale = 0.5f});
    // Two frames in a row: the shadow map is not drawn whole in every frame.
    for (int frame = 0; frame < 2; ++frame) {
        const app::Screenshot half = shoot();
        EXPECT_LT(brightness(half, shaded), brightness(half, lit) - 20.0) << "frame " << frame << ": his shadow";
        EXPECT_NEAR(brightness(half, lit), brightness(on, lit), 6.0) << "frame " << frame << ": the lit ground";
    }
    render::RenderQuality::set({});
}

}  // namespace rendertest

namespace rendertest {

TEST_F(RenderTest, ThePauseScreensQualityButtonsApplyAtOnceAndAreKept) {
    app::SceneRenderer& renderer = desktop->sceneRenderer();
    const auto label = [](const char* name) {
        const auto* text = ui::UiAutomation::find<ui::Text>(name);
        return text ? text->text : std::string("(no ") + name + ")";
    };
    // Mean brightness of a quarter of the frame.
    const auto quarter = [](const app::Screenshot& shot, int qx, int qy) {
        double sum = 0.0;
        for (int y = qy * shot.height / 2; y < (qy + 1) * shot.height / 2; ++y)
            for (int x = qx * shot.width / 2; x < (qx + 1) * shot.width / 2; ++x) {
                const auto p = shot.pixel(x, y);
                sum += p[0] + p[1] + p[2];
            }
        return sum / (3.0 * shot.width * shot.height / 4);
    };
    startMission(1);
    run("press PauseButton\nwait 0.2");
    shoot();
    EXPECT_TRUE(renderer.shadows());
    EXPECT_EQ(renderer.resolutionScale(), 1.f);
    EXPECT_EQ(label("ShadowsButtonLabel"), "SHADOWS ON");
    EXPECT_EQ(label("ResolutionButtonLabel"), "RESOLUTION 100%");

    run("press ShadowsButton");
    shoot();
    EXPECT_FALSE(renderer.shadows()) << "off in the next frame";
    EXPECT_EQ(mission::SavedKeys::Shadows.get(), 0);
    EXPECT_EQ(label("ShadowsButtonLabel"), "SHADOWS OFF");

    // 100 -> 75 -> 50 -> 100 %, each stored and drawn at once.
    app::Screenshot sharp;
    struct Step {
        float scale;
        const char* text;
    };
    for (const Step& step : {Step{0.75f, "RESOLUTION 75%"}, Step{0.5f, "RESOLUTION 50%"}, Step{1.f, "RESOLUTION 100%"},
                             Step{0.75f, "RESOLUTION 75%"}, Step{0.5f, "RESOLUTION 50%"}}) {
        run("press ResolutionButton");
        const app::Screenshot shot = shoot();
        if (step.scale == 1.f) sharp = shot;
        EXPECT_EQ(renderer.resolutionScale(), step.scale);
        EXPECT_EQ(renderer.drawnSize(), glm::ivec2(glm::round(glm::vec2(kWidth, kHeight) * step.scale)));
        EXPECT_EQ(mission::SavedKeys::ResolutionScale.get(), step.scale);
        EXPECT_EQ(label("ResolutionButtonLabel"), step.text);
    }
    const app::Screenshot coarse = shoot();
    // The smaller picture is stretched over the whole screen, not drawn into a corner of it.
    for (int q = 0; q < 4; ++q)
        EXPECT_NEAR(quarter(coarse, q % 2, q / 2), quarter(sharp, q % 2, q / 2), 6.0) << "quarter " << q;

    // The next mission starts with them.
    startMission(1);
    shoot();
    EXPECT_FALSE(renderer.shadows());
    EXPECT_EQ(renderer.resolutionScale(), 0.5f);
    render::RenderQuality::set({});
}

}  // namespace rendertest

namespace rendertest {

// A 2 m crate on flat ground seen from above at a slant, shadows off: the ground just beside its
// foot is darker than the ground 3 m out, and alike once the darkening is taken away.
TEST_F(RenderTest, CornerDarkeningShadesTheGroundWhereABoxStandsOnIt) {
    core::Scene& scene = engine.activeScene();
    std::vector<content::Box> boxes(2);
    boxes[0].center = {0.f, -0.5f, 0.f};
    boxes[0].size = {40.f, 1.f, 40.f};
    boxes[1].center = {0.f, 1.f, 0.f};
    boxes[1].size = {2.f, 2.f, 2.f};
    for (const content::Box& b : boxes) {
        core::GameObject* object = scene.createObject("Box");
        object->transform().setPosition(b.center);
        object->transform().setLocalScale(b.size);
        object->addComponent<render::MeshRenderer>()->sharedMaterial = scenes::MaterialPalette::resolve("#909090");
    }
    auto* shading = scene.createObject("Corners")->addComponent<render::CornerShading>();
    shading->vertices = scenes::CornerDarkening::bands(boxes);
    core::GameObject* eye = scene.createObject("Eye");
    eye->addComponent<render::Camera>();
    // 6 m up and 6 m back along -z, looking down at the crate's -z foot.
    eye->transform().setPosition({0.f, 6.f, -7.f});
    eye->transform().setEulerAngles({45.f, 0.f, 0.f});
    desktop->sceneRenderer().setShadows(false);
    runner.advanceFrames(1);

    const auto brightness = [&](const app::Screenshot& shot, const core::Vec3& at) {
        const core::Transform& t = eye->transform();
        const core::Vec3 d = at - t.position();
        const float depth = glm::dot(d, t.forward()), f = std::tan(glm::radians(60.f) * 0.5f);
        const float sx = glm::dot(d, t.right()) / depth / f / (static_cast<float>(kWidth) / kHeight);
        const float sy = glm::dot(d, t.up()) / depth / f;
        const int px = static_cast<int>((sx + 1.f) * 0.5f * kWidth), py = static_cast<int>((1.f - sy) * 0.5f * kHeight);
        double sum = 0.0;
        for (int y = py - 2; y <= py + 2; ++y)
            for (int x = px - 2; x <= px + 2; ++x) {
                const auto p = shot.pixel(x, y);
                sum += p[0] + p[1] + p[2];
            }
        return sum / (25.0 * 3.0);
    };
    const core::Vec3 atFoot{0.f, 0.f, -1.1f}, away{0.f, 0.f, -4.f};
    const app::Screenshot with = shoot();
    EXPECT_GT(desktop->sceneRenderer().drawnCornerTriangles(), 0u);
    EXPECT_LT(brightness(with, atFoot), brightness(with, away) - 20.0) << "darker at the crate's foot";
    shading->setEnabled(false);
    const app::Screenshot without = shoot();
    EXPECT_NEAR(brightness(without, atFoot), brightness(without, away), 4.0);
    desktop->sceneRenderer().setShadows(true);
}

TEST_F(RenderTest, EveryLevelBakesItsCornerDarkeningWhenBuilt) {
    startMission(1);
    const render::CornerShading* shading = render::CornerShading::current();
    ASSERT_TRUE(shading);
    EXPECT_FALSE(shading->vertices.empty());
    shoot();
    EXPECT_GT(desktop->sceneRenderer().drawnCornerTriangles(), 0u);
}

}  // namespace rendertest
