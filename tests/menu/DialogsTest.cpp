/*
 * Checks the menu's dialogs and pop-ups: their layout, what their buttons do, when they appear and
 * when they leave the scene. A test prepares the saved values, opens the menu, then either creates
 * a dialog from its prefab under the menu's canvas or lets the menu bring one up. Buttons are
 * pressed by object name, and frames are run because binding and removal take effect between
 * frames. Saved values, opened links and the number of objects with a given name show the outcome.
 */
#include "MenuFixture.h"
#include "menu/DialogBox.h"
#include "menu/GenericPopUp.h"
#include "platform/core/Prefab.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainMenuScene.h"

namespace menutest {
namespace {

class DialogsTest : public MenuFixture {
protected:
    // Needs an open menu, since the new dialog is placed under MainMenuCanvas. It returns a
    // reference, so a missing prefab or component is thrown rather than returned as null.
    menu::DialogBox& newDialog() {
        core::GameObject* canvas = &app::CoreCommands::object(engine, "MainMenuCanvas");
        core::GameObject* root =
            engine.instantiate(core::PrefabRegistry::get(scenes::MainMenuScene::kDialogPrefab), core::Vec3(0.f),
                               core::Quat(1.f, 0.f, 0.f, 0.f), &canvas->transform());
        if (!root || !root->getComponent<menu::DialogBox>()) throw std::runtime_error("no dialog prefab");
        return *root->getComponent<menu::DialogBox>();
    }
    static float x(const core::Ref<ui::Text>& t) { return ui::RectTransform::of(t->gameObject()).anchoredPosition.x; }
    static float x(const core::Ref<ui::Button>& b) { return ui::RectTransform::of(b->gameObject()).anchoredPosition.x; }
    static float y(const core::Ref<ui::Button>& b) { return ui::RectTransform::of(b->gameObject()).anchoredPosition.y; }
    static std::string label(const core::Ref<ui::Button>& b) {
        return b->gameObject().getComponentInChildren<ui::Text>(true)->text;
    }
    // Leaves out objects already marked for destruction but still counts hidden ones, so a closed
    // dialog keeps counting until its removal is requested.
    int count(const std::string& name) {
        int n = 0;
        for (const auto& o : engine.activeScene().objects())
            if (o && !o->isDestroyRequested() && o->name == name) ++n;
        return n;
    }
};

TEST_F(DialogsTest, WithoutAPictureTheDialogIsCentred) {
    returningPlayer(0);
    openMenu();
    menu::DialogBox& two = newDialog();
    // Taken before the details are set, so the later comparison shows that centring leaves the
    // height alone.
    const float buttonY = y(two.positiveButton);
    two.hasBottomLine = true;
    two.SetPopUpDetails("Consent", "Your data", "Agree", "No thanks", "We show ads.", "", "Change it any time.");
    EXPECT_EQ(two.gameObject().name, "Consent");
    EXPECT_FALSE(two.displayImage->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(x(two.headingText), 0.f);
    EXPECT_FLOAT_EQ(x(two.instructionText), 0.f);
    // Two buttons sit 150 to either side of the centre, while the single button of the next two
    // dialogs moves to 0.
    EXPECT_FLOAT_EQ(x(two.positiveButton), 150.f);
    EXPECT_FLOAT_EQ(x(two.negativeButton), -150.f);
    EXPECT_FLOAT_EQ(y(two.positiveButton), buttonY) << "only x moves";
    EXPECT_EQ(label(two.positiveButton), "Agree");
    EXPECT_EQ(label(two.negativeButton), "No thanks");
    EXPECT_TRUE(two.bottomLineText->gameObject().activeSelf());
    EXPECT_EQ(two.bottomLineText->text, "Change it any time.");

    // The shorter call has no label for a negative button, which is then hidden.
    menu::DialogBox& withText = newDialog();
    withText.SetPopUpDetails("Notice", "Heads up", "OK", "Saved.", "");
    EXPECT_FALSE(withText.negativeButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(x(withText.positiveButton), 0.f);
    EXPECT_EQ(withText.instructionText->text, "Saved.");

    menu::DialogBox& bare = newDialog();
    bare.SetPopUpDetails("Bare", "Done", "OK", "");
    EXPECT_FALSE(bare.instructionText->gameObject().activeSelf());
    EXPECT_FALSE(bare.negativeButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(x(bare.positiveButton), 0.f);

    // With a picture the layout stays as made.
    menu::DialogBox& pictured = newDialog();
    // Read from the fresh prefab, so the check holds whatever position the layout gives the
    // heading.
    const float headingX = x(pictured.headingText);
    pictured.SetPopUpDetails("RateUsPopUp", "Enjoying it?", "Rate", "Later", "Tell others.", "stars", "");
    EXPECT_TRUE(pictured.displayImage->gameObject().activeSelf());
    EXPECT_EQ(pictured.displayImage->sprite, "stars");
    EXPECT_FLOAT_EQ(x(pictured.headingText), headingX);
    EXPECT_FALSE(pictured.bottomLineText->gameObject().activeSelf());
}

// One press on one dialog. Among the names in the table, only RateUsPopUp answered with yes opens
// the store.
struct DispatchCase {
    const char* name;
    bool yes;
    bool opensStore;
};

TEST_F(DialogsTest, ButtonsActByTheDialogsNameAndAlwaysClose) {
    returningPlayer(0);
    openMenu();
    const std::vector<DispatchCase> cases{
        {"RateUsPopUp", true, true},   {"RateUsPopUp", false, false},  {"Consent", true, false},
        {"Consent", false, false},     {"AgePopUp", true, false},      {"AgePopUp", false, false},
        {"IPPermission", true, false}, {"SomethingElse", true, false}, {"SomethingElse", false, false},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.yes ? " yes" : " no"));
        // Both the stored marker and the list of opened links outlive a dialog. Without this reset
        // the first case would leave "true" and one request behind, and the second, which expects
        // neither, would fail.
        prefs::PreferenceStore::instance().deleteKey("RateUsClicked");
        os::UrlOpener::clearRequests();
        menu::DialogBox& dialog = newDialog();
        dialog.SetPopUpDetails(c.name, "Heading", "Yes", "No", "Text", "", "");
        frames(1);  // buttons are bound before the first frame
        run(c.yes ? "press DialogYesButton" : "press DialogNoButton");
        EXPECT_EQ(count(c.name), 1) << "hidden at once, removed on the next frame";
        EXPECT_FALSE(dialog.gameObject().activeSelf());
        // Removal has to be finished before the next round, because each round presses its button
        // by the same object name.
        frames(1);
        EXPECT_EQ(count(c.name), 0);
        EXPECT_EQ(SavedKeys::RateUsClicked.get(), c.opensStore ? "true" : "");
        EXPECT_EQ(os::UrlOpener::requests().size(), c.opensStore ? 1u : 0u);
        // Nothing the ads manager would store happens without one.
        EXPECT_FALSE(SavedKeys::ConsentReceived.exists());
        EXPECT_FALSE(SavedKeys::IPPermission.exists());
    }
    menu::DialogBox& timed = newDialog();
    // Set before the details are filled in. The dialog then leaves without a press, between 1.9 s
    // and 2.1 s later.
    timed.autoDestroy = true;
    timed.SetPopUpDetails("Toast", "Saved", "OK", "");
    runFor(1.9f);
    EXPECT_EQ(count("Toast"), 1);
    runFor(0.2f);
    EXPECT_EQ(count("Toast"), 0);
}

TEST_F(DialogsTest, ThePrivacyPopUpComesOnTheFirstFifthAndNinthShowingUntilAccepted) {
    // PolicyAgreed stays unset, which is what lets the notice come up at all.
    SavedKeys::StartCashAwarded.set(1);
    openMenu();  // the main panel's first showing
    core::GameObject& panel = app::CoreCommands::object(engine, "MainPanel");
    std::vector<int> shownAt{1};
    EXPECT_EQ(count("PolicyPopUp"), 1);
    for (int showing = 2; showing <= 9; ++showing) {
        // Earlier pop-ups are never closed in this loop, so a new one shows only as a rise in the
        // count. By showing 9 three have piled up.
        const int before = count("PolicyPopUp");
        panel.setActive(false);
        panel.setActive(true);
        if (count("PolicyPopUp") > before) shownAt.push_back(showing);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(text("PolicyTitle"), "YOUR PRIVACY");

    // Accepting closes one of the three, which leaves the two counted below.
    run("press PolicyAcceptButton");
    EXPECT_FLOAT_EQ(SavedKeys::PolicyAgreed.get(), 1.f);
    frames(1);
    EXPECT_EQ(count("PolicyPopUp"), 2);
    // Puts the showing count back to its start, so that the acceptance and not the count is what
    // holds the next pop-up back.
    menu::PolicyPopUp::PopUpEnablingCounter = 0;
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_EQ(count("PolicyPopUp"), 2) << "accepted: no more pop-ups";
}

TEST_F(DialogsTest, AGenericPopUpWithAnotherActionClosesWithoutStoringAnything) {
    // The main panel comes up only after about 2 s. Stopping at 0.1 s keeps its own privacy pop-up
    // out of the scene, so the final count of 0 refers to the one created here.
    openMenu(0.1f);
    core::GameObject* root = engine.instantiate(core::PrefabRegistry::get(scenes::MainMenuScene::kPolicyPrefab),
                                                core::Vec3(0.f), core::Quat(1.f, 0.f, 0.f, 0.f),
                                                &app::CoreCommands::object(engine, "MainMenuCanvas").transform());
    auto* popUp = root->getComponent<menu::GenericPopUp>();
    popUp->setPopUp("News", "A new mission is out.", "OK", "ok");
    EXPECT_EQ(popUp->buttonText->text, "OK");
    frames(1);
    // Calls the action directly. Its name "ok" is not the accepting one, so the pop-up closes and
    // PolicyAgreed remains unstored.
    popUp->PopUpAction();
    frames(1);
    EXPECT_FALSE(SavedKeys::PolicyAgreed.exists());
    EXPECT_EQ(count("PolicyPopUp"), 0);
}

TEST_F(DialogsTest, TheNoCashPanelClosesWithItsBackButtonAndBindsItOnce) {
    // A balance of 10 does not cover a grenade, so each press on buy brings up the panel.
    returningPlayer(10);
    SavedKeys::UserFirstTime.set(0);
    openMenu();
    run("press PlayButton");
    run("press LevelNextButton");
    run("press CarouselDoneButton");
    for (int i = 0; i < 3; ++i) {
        run("press BuyGrenadeButton");
        ASSERT_TRUE(active("NoCashPanel"));
        run("press NoCashBackButton");
        EXPECT_FALSE(active("NoCashPanel"));
    }
    // The panel was opened three times; binding the button at each opening would have left three
    // listeners instead of one.
    EXPECT_EQ(component<ui::Button>("NoCashBackButton").onClick.listenerCount(), 1u);
    // The refused purchases took nothing from the balance.
    EXPECT_EQ(SavedKeys::Dollars.get(), 10);
}

}  // namespace
}  // namespace menutest
