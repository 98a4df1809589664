/*
 * Drives the menu's weapon shop, carousel, pop-up and skin panel by console presses and checks the
 * panels, texts and stored keys that result. A test writes the saved keys first and then opens the
 * menu, because the screens take their state from those keys. The helpers walk from the main panel
 * through mission selection to the carousel and on to the weapon pop-up; going back to the
 * carousel and confirming again refreshes the pop-up. Where a screen has no button for a case,
 * such as an index out of range, the test calls the component directly.
 */
#include "MenuFixture.h"
#include "menu/ChangeGunTexture.h"
#include "menu/GunSelection.h"
#include "menu/WeaponSelectionController.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace menutest {
namespace {

class WeaponSelectionTest : public MenuFixture {
protected:
    // Mission selection, then the carousel that confirming opens.
    void openCarousel() {
        openMenu();
        run("press PlayButton");
        run("press LevelNextButton");
        // A failed ASSERT leaves only this helper, not the test that called it, so the first
        // failure reported is the one to read.
        ASSERT_EQ(state()["panel"], "carousel");
    }
    void openWeaponPopup() {
        openCarousel();
        run("press CarouselDoneButton");
        ASSERT_EQ(state()["panel"], "weaponPopup");
    }
    // Wears the disabled tint: a buy button whose price the balance does not meet.
    bool looksDisabled(const std::string& button) {
        // Compares with the default colour block and does not ask interactable(), because a greyed
        // buy button still takes presses in order to explain itself.
        return component<ui::Button>(button).currentTint() == ui::ColorBlock{}.disabledColor;
    }
    // The states come in weapon order, so entry 0 belongs to WeaponCard0.
    std::vector<std::string> cardStates() {
        std::vector<std::string> out;
        // Kept in a local because the loop walks a part of it; looping over a temporary's member
        // could leave the loop with a destroyed object.
        const nlohmann::json s = state();
        for (const auto& card : s["carousel"]["cards"]) out.push_back(card["state"]);
        return out;
    }
};

struct ShopCase {
    int cash;
    bool bought;
    int cashAfter;
};

TEST_F(WeaponSelectionTest, TheShopSellsOneGrenadeOrFlashBangForSixHundred) {
    // One below, exactly at and one above the price of 600. Here the exact price is enough, while
    // the weapons in the carousel need more than theirs.
    const std::vector<ShopCase> cases{{599, false, 599}, {600, true, 0}, {601, true, 1}};
    for (const char* item : {"Grenade", "Flashbang"}) {
        for (const ShopCase& c : cases) {
            SCOPED_TRACE(std::string(item) + " with " + std::to_string(c.cash));
            // Removes the counts stored by the previous case, so the 3 and 0 expected below are
            // defaults again. It also wipes the welcome and privacy keys, which is why
            // returningPlayer follows it.
            prefs::PreferenceStore::instance().deleteAll();
            returningPlayer(c.cash);
            SavedKeys::UserFirstTime.set(0);  // the carousel's first-run purchase is done
            openWeaponPopup();
            const bool grenade = std::string(item) == "Grenade";
            // A fresh install shows what the mission will hand out: 3 grenades, no flash-bangs.
            EXPECT_EQ(text("GrenadeCountText"), "3");
            EXPECT_EQ(text("FlashbangCountText"), "0");
            run(std::string("press Buy") + item + "Button");
            EXPECT_EQ(SavedKeys::Dollars.get(), c.cashAfter);
            EXPECT_EQ(text("TotalDollarsText"), std::to_string(c.cashAfter));
            EXPECT_EQ(active("NoCashPanel"), !c.bought);
            // A bought grenade gives 3 + 1 = 4, a flash-bang 0 + 1 = 1.
            const int expected = (grenade ? 3 : 0) + (c.bought ? 1 : 0);
            const auto& key = grenade ? SavedKeys::Grenades : SavedKeys::Flashbang;
            EXPECT_EQ(key.get(), expected);
            // The starting 3 is only a default. The key comes into being with the first purchase,
            // and a refused one writes nothing.
            EXPECT_EQ(key.exists(), c.bought);
            EXPECT_EQ(text(grenade ? "GrenadeCountText" : "FlashbangCountText"), std::to_string(expected));
            if (!c.bought) {
                run("press NoCashBackButton");
                EXPECT_FALSE(active("NoCashPanel"));
            }
        }
    }
}

TEST_F(WeaponSelectionTest, ThePopUpShowsTheChosenWeaponAndEnablesStartOnlyWithOne) {
    returningPlayer(0);
    openWeaponPopup();
    // First opening: weapon 0 counts as chosen even before it is bought.
    EXPECT_EQ(SavedKeys::SelectedGunIndex.get(), 0);
    // Icons are numbered one above the weapon index, because GunIcon0 stands for no weapon: index
    // 0 shows GunIcon1 and index 2 shows GunIcon3.
    EXPECT_TRUE(active("GunIcon1"));
    EXPECT_FALSE(active("GunIcon0"));
    EXPECT_FALSE(active("GunsWarningSign"));
    EXPECT_TRUE(component<ui::Button>("StartButton").interactable());

    struct Stored {
        const char* what;
        // An absent key is a case of its own, since a missing choice is not the same as a stored
        // 0.
        std::optional<int> index;  // none: the key is removed
        const char* icon;
    };
    // The balance is 0 and nothing has been bought, so the sniper case also shows that the pop-up
    // goes by the range of the index and not by ownership.
    for (const Stored& s :
         {Stored{"no choice stored", std::nullopt, "GunIcon0"}, Stored{"index past the weapons", 7, "GunIcon0"},
          Stored{"index below none", -4, "GunIcon0"}, Stored{"the sniper", 2, "GunIcon3"}}) {
        SCOPED_TRACE(s.what);
        if (s.index)
            SavedKeys::SelectedGunIndex.set(*s.index);
        else
            prefs::PreferenceStore::instance().deleteKey("SelectedGunIndex");
        // The pop-up picks up a changed key when it is opened, so the test leaves for the carousel
        // and comes back.
        run("press ChangeWeaponButton");
        run("press CarouselDoneButton");
        const bool chosen = std::string(s.icon) != "GunIcon0";
        for (const char* icon : {"GunIcon0", "GunIcon1", "GunIcon2", "GunIcon3"})
            EXPECT_EQ(active(icon), std::string(icon) == s.icon) << icon;
        EXPECT_EQ(active("GunsWarningSign"), !chosen);
        EXPECT_EQ(component<ui::Button>("StartButton").interactable(), chosen);
    }
}

TEST_F(WeaponSelectionTest, BuyButtonsThatTheBalanceCannotPayLookDisabledAndAPressSaysWhy) {
    returningPlayer(1300);
    // Marks the carousel's first opening as used. Otherwise it would buy weapon 0 for 100 and
    // upset the sums below.
    SavedKeys::UserFirstTime.set(0);
    openWeaponPopup();
    // Grenades and flash-bangs cost 600: two buys leave 100, and both buttons grey out.
    EXPECT_FALSE(looksDisabled("BuyGrenadeButton"));
    // 1300 - 600 leaves 700, enough for one more; the flash-bang then takes that down to 100.
    run("press BuyGrenadeButton");
    EXPECT_FALSE(looksDisabled("BuyFlashbangButton")) << "700 still buys one";
    run("press BuyFlashbangButton");
    EXPECT_EQ(SavedKeys::Dollars.get(), 100);
    EXPECT_TRUE(looksDisabled("BuyGrenadeButton"));
    EXPECT_TRUE(looksDisabled("BuyFlashbangButton"));
    run("press BuyGrenadeButton");
    EXPECT_TRUE(active("NoCashPanel")) << "the press says why";
    EXPECT_EQ(SavedKeys::Dollars.get(), 100);
    run("press NoCashBackButton");

    // A weapon needs more than its price; a press on one the balance does not buy says so.
    SavedKeys::Dollars.set(1300);
    run("press ChangeWeaponButton");
    // The weapons cost 100, 1200 and 2500, so a balance of 1300 is above the first two only.
    EXPECT_FALSE(looksDisabled("WeaponCard0Buy"));
    EXPECT_FALSE(looksDisabled("WeaponCard1Buy"));
    EXPECT_TRUE(looksDisabled("WeaponCard2Buy"));
    EXPECT_FALSE(active("CarouselMessage"));
    run("press WeaponCard2Buy");
    EXPECT_EQ(text("CarouselMessage"), "You need more than $2500 for the Sniper. You have $1300.");
    EXPECT_TRUE(active("CarouselMessage"));
    // A refused press leaves every card as it was.
    EXPECT_EQ(cardStates(), (std::vector<std::string>{"forSale", "forSale", "forSale"}));
    run("press WeaponCard1Buy");
    // 1300 - 1200 leaves 100, exactly the price of weapon 0, which sets up the refusal at
    // equality.
    EXPECT_EQ(SavedKeys::Dollars.get(), 100);
    EXPECT_TRUE(looksDisabled("WeaponCard0Buy")) << "100 does not buy a weapon priced 100";
    run("press WeaponCard0Buy");
    EXPECT_EQ(text("CarouselMessage"), "You need more than $100 for the M1911. You have $100.");
    // A weapon is selected as soon as it is bought; no separate press on its select button is
    // needed.
    EXPECT_EQ(cardStates(), (std::vector<std::string>{"forSale", "selected", "forSale"}));
    // The message goes away by itself, without a button; 3.1 s is enough for that.
    runFor(3.1f);
    EXPECT_FALSE(active("CarouselMessage"));
}

struct FirstOpeningCase {
    int cash;
    bool bought;
};

TEST_F(WeaponSelectionTest, TheCarouselsFirstOpeningBuysTheFirstWeaponOnlyAbovePriceAndOnlyOnce) {
    for (const FirstOpeningCase& c : {FirstOpeningCase{100, false}, FirstOpeningCase{101, true}}) {
        SCOPED_TRACE(c.cash);
        // Also removes UserFirstTime, so the carousel treats the next opening as the first one
        // again.
        prefs::PreferenceStore::instance().deleteAll();
        returningPlayer(c.cash);
        openCarousel();
        // Weapon 0 costs 100 and needs more than that: 100 is refused and stays whole, 101 buys it
        // and leaves 1.
        EXPECT_EQ(cardStates()[0], c.bought ? "selected" : "forSale");
        EXPECT_EQ(SavedKeys::Dollars.get(), c.bought ? 1 : 100);
        EXPECT_EQ(SavedKeys::GunBought(0).get(), c.bought ? 1 : 0);
        // Later openings never try again, whatever the balance.
        SavedKeys::Dollars.set(5000);
        run("press CarouselDoneButton");
        // Reopens with money to spare. In the 100 case the first attempt failed, yet it still used
        // up the only automatic try.
        run("press ChangeWeaponButton");
        EXPECT_EQ(SavedKeys::Dollars.get(), 5000);
    }
}

TEST_F(WeaponSelectionTest, BuyingAndSelectingMoveTheCardsBetweenForSaleOwnedAndSelected) {
    returningPlayer(3800);
    SavedKeys::UserFirstTime.set(0);
    openCarousel();
    EXPECT_EQ(cardStates(), (std::vector<std::string>{"forSale", "forSale", "forSale"}));
    // The balance is chosen to end on a price: 3800 - 1200 = 2600, then 2600 - 100 = 2500, which
    // is what weapon 2 costs.
    run("press WeaponCard1Buy");
    EXPECT_EQ(cardStates(), (std::vector<std::string>{"forSale", "selected", "forSale"}));
    EXPECT_EQ(SavedKeys::Dollars.get(), 2600);
    run("press WeaponCard0Buy");
    EXPECT_EQ(cardStates(), (std::vector<std::string>{"selected", "owned", "forSale"}));
    // Switching between owned weapons is free, so the balance stays at 2500.
    run("press WeaponCard1Select");
    EXPECT_EQ(cardStates(), (std::vector<std::string>{"owned", "selected", "forSale"}));
    EXPECT_EQ(SavedKeys::SelectedGunIndex.get(), 1);
    EXPECT_EQ(SavedKeys::Dollars.get(), 2500);
    // A balance equal to the price is not enough.
    run("press WeaponCard2Buy");
    EXPECT_EQ(cardStates(), (std::vector<std::string>{"owned", "selected", "forSale"}));
    EXPECT_EQ(SavedKeys::Dollars.get(), 2500);
    // Cards are rebuilt from what is stored when the carousel opens again.
    run("press CarouselDoneButton");
    run("press ChangeWeaponButton");
    EXPECT_EQ(cardStates(), (std::vector<std::string>{"owned", "selected", "forSale"}));
    // Indices that name no card are ignored.
    auto& carousel = component<menu::WeaponSelectionController>("GunCarousel");
    // No card has a button for these indices, so the methods are called directly. Neither the
    // choice nor the balance may change.
    carousel.purchaseWeapon(3);
    carousel.selectWeapon(-1);
    EXPECT_EQ(SavedKeys::SelectedGunIndex.get(), 1);
    EXPECT_EQ(SavedKeys::Dollars.get(), 2500);
}

TEST_F(WeaponSelectionTest, ScrollingMovesTheListOneCardAtATimeBetweenTheEnds) {
    returningPlayer(0);
    openCarousel();
    auto& prev = component<ui::Button>("CarouselPrevButton");
    auto& next = component<ui::Button>("CarouselNextButton");
    // Each arrow is switched off at its own end of the list: the previous one on the first card,
    // the next one on the last.
    EXPECT_FALSE(prev.interactable());
    EXPECT_TRUE(next.interactable());
    EXPECT_TRUE(active("WeaponModel0"));
    run("press CarouselNextButton");
    run("press CarouselNextButton");
    // The list slides to its place over time, so the position is read only after it has had time
    // to settle.
    runFor(0.5f);
    const auto& list = ui::RectTransform::of(app::CoreCommands::object(engine, "CarouselCards"));
    EXPECT_NEAR(list.anchoredPosition.x, -675.f, 0.01f);
    EXPECT_NEAR(list.anchoredPosition.y, 940.f, 0.01f);
    EXPECT_TRUE(prev.interactable());
    EXPECT_FALSE(next.interactable());
    EXPECT_TRUE(active("WeaponModel2"));
    EXPECT_FALSE(active("WeaponModel0"));
    // The card in view brightens to 0.9, the others dim to 0.5.
    EXPECT_FLOAT_EQ(component<ui::Image>("WeaponCard2").color.a, 0.9f);
    EXPECT_FLOAT_EQ(component<ui::Image>("WeaponCard0").color.a, 0.5f);
    // The button is off at the last card, so the handler is called directly to show that it stops
    // at the end by itself too.
    component<menu::WeaponSelectionController>("GunCarousel").nextGunOnClick();
    EXPECT_EQ(state()["carousel"]["index"], 2);
}

TEST_F(WeaponSelectionTest, VideoGunsUnlockWhenTheirCountersReachZero) {
    returningPlayer(0);
    openWeaponPopup();
    run("press GunSkinsButton");
    // Gives the panel a frame to fill in its texts and locks before they are read.
    frames(1);
    EXPECT_EQ(state()["panel"], "gunSkins");
    EXPECT_TRUE(active("VideoGun0InUse"));
    EXPECT_TRUE(active("VideoGun1Lock"));
    EXPECT_EQ(text("VideoGun1Counter"), "Videos To Unlock: 3");
    EXPECT_EQ(text("VideoGun2Counter"), "Videos To Unlock: 5");

    auto& panel = component<menu::GunSelection>("VideoGunsPanel");
    using ads::RewardType;
    using ads::RewardVideoResults;
    // For gun rewards the amount is the index of the gun, not a number of videos: gun 2 goes from
    // 5 to 4, not to 3.
    panel.Instance_OnRewardedVideoCallBack(RewardVideoResults::Completed, RewardType::Gun, 2);
    EXPECT_EQ(SavedKeys::GunVideoCounter(2).get(), 4);
    EXPECT_EQ(text("VideoGun2Counter"), "Videos To Unlock: 4");
    // Other rewards, unfinished videos and amounts that name no gun change nothing.
    panel.Instance_OnRewardedVideoCallBack(RewardVideoResults::Completed, RewardType::Grenades, 2);
    panel.Instance_OnRewardedVideoCallBack(RewardVideoResults::Failed, RewardType::Gun, 2);
    panel.Instance_OnRewardedVideoCallBack(RewardVideoResults::Completed, RewardType::Gun, 3);
    panel.Instance_OnRewardedVideoCallBack(RewardVideoResults::Completed, RewardType::Gun, -1);
    EXPECT_EQ(state()["skins"][2]["videosLeft"], 4);
    EXPECT_EQ(state()["skins"][1]["videosLeft"], 3);
    // An index that names no gun must not leave a new key in the store either.
    EXPECT_FALSE(SavedKeys::GunVideoCounter(3).exists());
    EXPECT_FALSE(SavedKeys::GunVideoCounter(-1).exists());

    run("press VideoGun1Watch");  // no ads manager: nothing happens
    EXPECT_EQ(SavedKeys::GunVideoCounter(1).get(), 3);
    // Calls the console directly, because run() would turn the expected exception into a test
    // failure.
    EXPECT_THROW(console.execute("press VideoGun1Use"), app::CommandError) << "locked: no use button";
    // Reaches past the hidden button: the panel itself refuses a locked gun and leaves gun 0 in
    // use.
    panel.useGun(1);
    EXPECT_EQ(SavedKeys::CurrentGun.get(), 0);
    // Nothing so far has lowered the counter of gun 1, so three finished videos take it from 3 to
    // 0 and unlock it.
    for (int i = 0; i < 3; ++i)
        panel.Instance_OnRewardedVideoCallBack(RewardVideoResults::Completed, RewardType::Gun, 1);
    EXPECT_EQ(SavedKeys::Gun(1).get(), 1);
    EXPECT_FALSE(active("VideoGun1Lock"));
    run("press VideoGun1Use");
    EXPECT_EQ(SavedKeys::CurrentGun.get(), 1);
    EXPECT_TRUE(active("VideoGun1InUse"));
    EXPECT_TRUE(active("VideoGun0Use"));
    EXPECT_FALSE(active("VideoGun0InUse"));
    // An index past the guns is ignored, and gun 1 stays in use.
    panel.useGun(9);
    EXPECT_EQ(SavedKeys::CurrentGun.get(), 1);
}

TEST_F(WeaponSelectionTest, TheDisplayGunWearsTheSkinInUseAndItsMagazineDrops) {
    struct SkinCase {
        int currentGun;
        int materialOf;  // the skin whose material the model wears
    };
    // There are skins 0 to 2, so a stored 3 is out of range and falls back to the material of skin
    // 0.
    for (const SkinCase& c : {SkinCase{1, 1}, SkinCase{2, 2}, SkinCase{3, 0}}) {
        SCOPED_TRACE(c.currentGun);
        returningPlayer(0);
        SavedKeys::CurrentGun.set(c.currentGun);
        // A short wait is enough for the skin, and it leaves the magazine still attached for the
        // checks after the loop.
        openMenu(0.1f);
        auto& skin = component<menu::ChangeGunTexture>("MenuGunModel");
        const menu::ChangeGunTexture::Materials* lists[] = {&skin.gun0, &skin.gun1, &skin.gun2};
        EXPECT_EQ(component<render::MeshRenderer>("MenuGunModel").sharedMaterial, lists[c.materialOf]->front());
    }
    // Looked up after the loop, so it is the magazine of the menu loaded last.
    core::GameObject& magazine = app::CoreCommands::object(engine, "SpareMagazine");
    EXPECT_NE(magazine.transform().parent(), nullptr);
    runFor(4.f);
    // Dropping means losing its parent, so it no longer follows the gun, and having a rigid body,
    // so physics can move it.
    EXPECT_EQ(magazine.transform().parent(), nullptr);
    EXPECT_NE(magazine.getComponent<physics::RigidBody>(), nullptr);
}

}  // namespace
}  // namespace menutest
