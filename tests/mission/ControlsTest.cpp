/*
 * Presses the HUD's buttons for grenades, flash-bangs and air strikes in running missions, and
 * sets off explosives directly where only their effect matters. Stocks are written to the saved
 * keys before start, and a press must then change the controller's count, the saved key and the
 * HUD's text together. Globals::isFlashSelected holds the last choice of throw and is read again
 * when a thrown explosive goes off, so tests that depend on it set it themselves.
 */
#include "MissionFixture.h"
#include "characters/TerroristController.h"
#include "mission/KitHooks.h"
#include "mission/MobleInputController.h"
#include "mission/SavedKeys.h"
#include "platform/fpskit/Explosive.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/ui/UiAutomation.h"

namespace missiontest {
namespace {

using mission::SavedKeys;

class ControlsTest : public MissionFixture {
protected:
    // A missing object reads as hidden, so the same call serves for offers and fades that may not
    // be there.
    static bool shown(const char* name) {
        core::GameObject* object = ui::UiAutomation::findObject(name);
        return object && object->activeInHierarchy();
    }
};

TEST_F(ControlsTest, EachThrowSpendsOneAndStoresWhatIsLeft) {
    // grenades and flashBangs are the stock before the press; the Left fields are what must remain
    // in the count, the saved key and the text.
    struct Case {
        const char* name;
        int grenades, flashBangs;
        const char* button;
        int grenadesLeft, flashBangsLeft;
        bool thrown, offer;
    };
    const Case cases[] = {
        {"a grenade", 3, 0, "GrenadeButton", 2, 0, true, false},
        {"a flash-bang with no grenades", 0, 2, "FlashbangButton", 0, 1, true, false},
        {"a grenade with none left opens the offer", 0, 1, "GrenadeButton", 0, 1, false, true},
        {"a flash-bang with none left is ignored", 2, 0, "FlashbangButton", 2, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedKeys::Grenades.set(c.grenades);
        SavedKeys::Flashbang.set(c.flashBangs);
        start(1);
        EXPECT_EQ(ui().flashbangCountText->text, std::to_string(c.flashBangs));
        run(std::string("press ") + c.button);
        // No frame is run after the press, so spending and storing must happen within the click
        // itself.
        EXPECT_EQ(gc().grenadeCount, c.grenadesLeft);
        EXPECT_EQ(gc().flashCount, c.flashBangsLeft);
        EXPECT_EQ(SavedKeys::Grenades.get(), c.grenadesLeft);
        EXPECT_EQ(SavedKeys::Flashbang.get(), c.flashBangsLeft);
        EXPECT_EQ(ui().grenadeCountText->text, std::to_string(c.grenadesLeft));
        EXPECT_EQ(ui().flashbangCountText->text, std::to_string(c.flashBangsLeft));
        // Both kinds of throw hold the same grenadeHeld input; isFlashSelected tells them apart,
        // and it is checked only after a real throw.
        EXPECT_EQ(gc().input->input->grenadeHeld, c.thrown);
        if (c.thrown) {
            EXPECT_EQ(mission::Globals::isFlashSelected, std::string(c.button) == "FlashbangButton");
        }
        // The offer appears with a delay, so it is looked for after 0.6 s; the further 0.5 s makes
        // 1.1 s, just past the throw's hold.
        runFor(0.6f);
        EXPECT_EQ(shown("OutOfGrenadesOffer"), c.offer);
        runFor(0.5f);
        EXPECT_FALSE(gc().input->input->grenadeHeld);  // the throw is over after 1 s
    }
}

TEST_F(ControlsTest, AQuickSecondTapThrowsTheSecondOneItSpends) {
    SavedKeys::Grenades.set(3);
    SavedKeys::Flashbang.set(2);
    start(1);
    for (const char* button : {"GrenadeButton", "FlashbangButton"}) {
        SCOPED_TRACE(button);
        // Counted anew for each button, so explosives already in the scene don't distort the
        // result.
        const std::size_t before = engine.activeScene().findObjectsOfType<fpskit::Explosive>().size();
        run(std::string("press ") + button);
        runFor(0.4f);  // well inside the first throw's one-second hold
        run(std::string("press ") + button);
        frames(2);
        // Both must exist at once: the second tap may neither be lost in the first throw's hold
        // nor replace its explosive.
        EXPECT_EQ(engine.activeScene().findObjectsOfType<fpskit::Explosive>().size(), before + 2);
        runFor(3.f);  // both gone off
    }
    // Two taps each: 3 - 2 = 1 grenade and 2 - 2 = 0 flash-bangs.
    EXPECT_EQ(gc().grenadeCount, 1);
    EXPECT_EQ(gc().flashCount, 0);
}

TEST_F(ControlsTest, AnAirStrikeSpendsOneFadesTheScreenAndDropsItsBombsAmidTheEnemies) {
    SavedKeys::AirStrike.set(1);
    start(1);
    run("press AirStrikeButton");
    EXPECT_EQ(gc().airStrikeCount, 0);
    EXPECT_EQ(SavedKeys::AirStrike.get(), 0);
    EXPECT_EQ(ui().airStrikeCountText->text, "0");
    // The checks follow one timeline from the press: fading in at 0.15 s, fading out at 1.15 s
    // with no strike yet, the strike there at 2.05 s and the fade gone at 2.65 s.
    runFor(0.15f);
    EXPECT_TRUE(shown("AirStrikeFadeIn"));
    runFor(1.f);
    EXPECT_TRUE(shown("AirStrikeFadeOut"));
    EXPECT_FALSE(shown("AirStrikeFadeIn"));
    EXPECT_EQ(engine.find("AirStrike"), nullptr);
    runFor(0.9f);  // 2.05 s after the press
    core::GameObject* strike = engine.find("AirStrike");
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->transform().position(), engine.find("AirStrikePoint")->transform().position());
    runFor(0.6f);
    EXPECT_FALSE(shown("AirStrikeFade"));

    run("press AirStrikeButton");  // none left: the offer, and nothing spent
    runFor(0.6f);
    EXPECT_TRUE(shown("OutOfAirStrikeOffer"));
    EXPECT_FALSE(shown("OutOfAirStrikeText"));
    // The refused press leaves the stored count at 0 and doesn't take it to -1.
    EXPECT_EQ(SavedKeys::AirStrike.get(), 0);
    run("press OutOfAirStrikeBackButton");
    EXPECT_FALSE(shown("OutOfAirStrikeOffer"));
}

TEST_F(ControlsTest, AnAirStrikeLandsAmidTheSoldiersAliveWhenCalledElseWhereThePlayerAims) {
    // Two strikes, one for each half of the test: with live soldiers and with none.
    SavedKeys::AirStrike.set(2);
    start(7);  // every soldier of this level comes in a wave
    auto strikePoint = [&] { return engine.find("AirStrikePoint")->transform().position(); };
    run("press AirStrikeButton");
    // The strike point is placed by the press itself, so the distance is measured before any frame
    // lets the soldiers move.
    float nearest = 1e9f;
    for (const auto& soldier : characters::TerroristController::all(engine.activeScene()))
        nearest = std::min(nearest, glm::distance(soldier->transform().position(), strikePoint()));
    EXPECT_LT(nearest, 0.01f) << "the strike is called in on a live soldier";
    runFor(5.f);
    EXPECT_GE(level().killedEnemies, 1) << "and it hurts";
    EXPECT_EQ(level().killedWithGrenade, 0) << "an air strike is not a thrown grenade";

    // Loops over a copy, so switching soldiers off can't disturb the list being walked. With none
    // left active, the strike has to fall back on the player's aim.
    for (const auto& soldier : std::vector(characters::TerroristController::all(engine.activeScene())))
        soldier->gameObject().setActive(false);
    run("aim Transformer");
    run("press AirStrikeButton");
    // A wide tolerance next to the 0.01 above, as the strike need only land near the aimed
    // object's position.
    EXPECT_LT(glm::distance(strikePoint(), engine.find("Transformer")->transform().position()), 3.5f);
}

TEST_F(ControlsTest, OnlyAThrownGrenadeCountsForTheGrenadeTask) {
    start(7);
    // A thrown explosive goes off as a flash-bang while this is true, so it is cleared for the
    // grenade case to kill.
    mission::Globals::isFlashSelected = false;
    // The kills are running totals: the second case adds one to the first.
    struct Case {
        const char* soldier;
        bool thrown;
        int kills, grenadeKills;
    };
    // An air strike's bomb has no thrower; the player's grenade has the player.
    const Case cases[] = {{"CrestSentry", false, 1, 0}, {"SandbagGunner", true, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soldier);
        core::GameObject* bomb = engine.activeScene().createObject("Bomb");
        bomb->transform().setPosition(engine.find(c.soldier)->transform().position() + core::Vec3(0.f, 1.f, 0.f));
        auto* explosive = bomb->addComponent<fpskit::Explosive>();
        // The thrower has to be set before explode, because it decides whether the kill counts for
        // the grenade task.
        if (c.thrown) explosive->thrower = &gc().mainPlayer->root();
        explosive->explode();
        frames(1);
        EXPECT_EQ(level().killedEnemies, c.kills);
        EXPECT_EQ(level().killedWithGrenade, c.grenadeKills);
    }
}

TEST_F(ControlsTest, AFlashBangGoingOffDazesEverySoldierAndWhitesOutTheScreen) {
    SavedKeys::Flashbang.set(1);
    start(1);
    run("press FlashbangButton");
    core::GameObject& overlay = *gc().falseEffectObj;
    // Passing true includes inactive children; the overlay is still switched off here.
    const ui::Image& white = *overlay.getComponentInChildren<ui::Image>(true);
    EXPECT_FALSE(overlay.activeSelf());
    int frame = 0;
    while (!overlay.activeSelf() && frame++ < 300) frames(1);
    ASSERT_TRUE(overlay.activeSelf()) << "the flash-bang never went off";
    // 120 frames are 2 s, so a flash at the moment of the throw would fail.
    EXPECT_GT(frame, 120);  // at the end of its fuse, not at the throw
    for (const auto& soldier : characters::TerroristController::all(engine.activeScene()))
        EXPECT_TRUE(soldier->isFlashed);
    frames(1);
    EXPECT_FLOAT_EQ(white.color.a, 1.f);  // white within a frame
    // 0.7 s and 0.5 s make 1.2 s, so 1.3 s is just enough for the overlay to switch itself off.
    runFor(1.3f);                         // held 0.7 s, then half a second to clear
    EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(ControlsTest, AThrowWhoseItemTheKitLacksStillSpendsWithoutReachingPastItsList) {
    SavedKeys::Flashbang.set(2);
    start(1);
    // Leaves index 0 as the only valid entry, while the flash-bang button selects index 1.
    gc().playerWeapons->grenadeOrder.resize(1);  // a rig with grenades only
    run("press FlashbangButton");
    EXPECT_EQ(gc().flashCount, 1);
    // The index stays past the end of the list, so code that looks up the current grenade has to
    // check the size first.
    EXPECT_EQ(gc().playerWeapons->currentGrenade, 1);
}

TEST_F(ControlsTest, OnlyThrownExplosivesFollowTheLastChoiceOnTheHud) {
    start(1);
    mission::Globals::isFlashSelected = true;  // the last throw was a flash-bang
    auto* bomb = engine.activeScene().createObject("Dropped")->addComponent<fpskit::Explosive>();
    // The hook is asked directly, so its decision is tested without an explosion. The flag is the
    // same for both calls; only the thrower changes.
    mission::KitHooks hooks;
    EXPECT_FALSE(hooks.explosionIsFlash(*bomb));  // an air strike's bomb stays a bomb
    bomb->thrower = &gc().mainPlayer->root();
    EXPECT_TRUE(hooks.explosionIsFlash(*bomb));
}

}  // namespace
}  // namespace missiontest
