/*
 * Plays the rate-us popup through level ends and button clicks, and checks when it shows, what
 * each answer records and whether the store page opens. Showing depends on the level list in the
 * settings, a list of levels already used, a stored switch and an allowed flag. Clicks reach the
 * social sink as RateUs events and the URL listener as addresses, so the manager has to be running
 * before a test begins.
 */
#include "AnalyticsFixture.h"

#include "engine/core/UrlOpener.h"
#include "services/RateUsPopUp.h"

namespace {

// A popup with five star buttons in a row and the three answers, as the scene wires it.
class RateUsPopUpTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        // The base goes first because it installs default settings and creates the world; done
        // later, it would undo the settings made below.
        AnalyticsFixture::SetUp();
        engine::Platform::SetHeadless(true);
        engine::UrlOpener::SetHeadlessListener([this](const std::string& i_Address) { opened.push_back(i_Address); });
        GameSettings settings;
        // The space in the id is there to show up as %20 in the opened address. The level list
        // stays at its default, which holds 6 and 15.
        settings.General.StorePackageId = "org.example duel";
        GameSettings::SetInstance(std::make_unique<GameSettings>(settings));
        MakeManager();
        world->BeginBatch();
        engine::SceneObject& holder = world->CreateObject("RateUs");
        engine::SceneObject& root = world->CreateObject("Root", &holder);
        // The component sits on the holder, not on the root it shows and hides, so it stays active
        // and registered while the popup is closed.
        popup = &holder.AddComponent<RateUsPopUp>();
        popup->SelectedSchema.StarOn = "on";
        popup->SelectedSchema.StarOff = "off";
        popup->CanvasRoot = &root;
        engine::SceneObject& row = world->CreateObject("Stars", &root);
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& star = world->CreateObject("Star", &row);
            // Images and buttons are added in step, so index i means the same star in both lists,
            // and StarsButtons[3] is the fourth star.
            popup->Stars.emplace_back(&star.AddComponent<engine::UiImage>());
            popup->StarsButtons.emplace_back(&star.AddComponent<engine::UiButton>());
        }
        popup->ButtonYes = &world->CreateObject("Yes", &root).AddComponent<engine::UiButton>();
        popup->ButtonNo = &world->CreateObject("No", &root).AddComponent<engine::UiButton>();
        popup->ButtonLater = &world->CreateObject("Later", &root).AddComponent<engine::UiButton>();
        root.SetActive(false);
        world->EndBatch();
        Run(1.0); // the social service has started
    }
    void TearDown() override {
        // The listener captures this, so it has to be cleared before the fixture is destroyed.
        engine::UrlOpener::SetHeadlessListener({});
        engine::Platform::SetHeadless(false);
        AnalyticsFixture::TearDown();
    }

    bool Complete(int i_Level) { return popup->TryShowRateUsOnSpecificLevel(i_Level, ePopupMode::LevelComplete); }
    std::vector<std::string> Answers() const {
        std::vector<std::string> answers;
        for (const auto& line : Calls("social_app_events", "app_event"))
            if (line["name"] == "RateUs") answers.push_back(line["params"]["RateUs"]);
        return answers;
    }

    RateUsPopUp* popup = nullptr;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(RateUsPopUpTest, ShowsOncePerListedLevelAndOnlyAtTheConfiguredMoment) {
    // A refusal at the wrong moment must not use up the level: the list stays empty and level 6
    // can still show at its completion.
    EXPECT_FALSE(popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelLoad));
    EXPECT_EQ(popup->RateUsLevelsBlackList(), "");
    EXPECT_FALSE(Complete(5));
    EXPECT_TRUE(Complete(6));
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->RateUsLevelsBlackList(), "_6_");
    popup->ButtonLater->Click();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(Complete(6));
    // Later keeps the next listed level open.
    EXPECT_TRUE(Complete(15));
    popup->ButtonNo->Click();
    EXPECT_FALSE(Complete(25));
    EXPECT_EQ(Answers(), (std::vector<std::string>{"Later", "No"}));
}

TEST_F(RateUsPopUpTest, TheBlackListMatchesWholeLevelsAndTheRemoteSwitchTurnsItOff) {
    // "_16_" contains the digit 6 but not "_6_", so level 6 is still free; a plain digit search
    // would block it. "_12_" does the same for level 1 further down.
    popup->SetRateUsLevelsBlackList("_16_");
    GameSettings settings;
    settings.RateUs.RateUsLevels = {1, 6};
    GameSettings::SetInstance(std::make_unique<GameSettings>(settings));
    world->Store().SetInt("IsRateUsEnabled", 0);
    // Level 6 is listed and unused here, so the switch alone refuses it, as the same call passing
    // below confirms.
    EXPECT_FALSE(Complete(6));
    world->Store().SetInt("IsRateUsEnabled", 1);
    EXPECT_TRUE(Complete(6));
    popup->CloseRateUs();
    popup->SetRateUsLevelsBlackList("_12_");
    EXPECT_TRUE(Complete(1));
}

TEST_F(RateUsPopUpTest, OnlyAFiveStarYesOpensTheStorePage) {
    ASSERT_TRUE(Complete(6));
    EXPECT_FALSE(popup->ButtonYes->Interactable()); // waits for a star
    // The fourth star enables Yes but is one short of five, so this answer is recorded without
    // opening the store.
    popup->StarsButtons[3]->Click();
    EXPECT_TRUE(popup->ButtonYes->Interactable());
    EXPECT_FALSE(popup->IsFiveStars());
    popup->ButtonYes->Click();
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(popup->IsAllowedToShow());
    EXPECT_FALSE(Complete(15)); // never again after yes

    // Yes has cleared the flag, so it is set by hand to let the second half of the test show the
    // popup again.
    popup->SetIsAllowedToShow(true);
    ASSERT_TRUE(Complete(15));
    popup->StarsButtons[4]->Click();
    EXPECT_TRUE(popup->IsFiveStars());
    popup->ButtonYes->Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://apps.revolverduel.example/details?id=org.example%20duel");
    EXPECT_EQ(Answers(), (std::vector<std::string>{"Yes", "Yes"}));
    EXPECT_TRUE(Calls("social_app_events", "app_event").back()["name"] == "OpenStoreURL");
}

TEST_F(RateUsPopUpTest, AnOpenedPopupTakesThePlaceOfTheInterstitial) {
    // The manager asks the popup first; it is registered while enabled.
    EXPECT_EQ(manager->RateUsPopup, popup);
    storage->SetCurrentLevel(5); // reported as 6
    manager->LevelCompleted();
    EXPECT_TRUE(popup->IsShown());
}
