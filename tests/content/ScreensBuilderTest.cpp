/*
 * Drives the built screens as a player would and checks what shows, where it lies and how it
 * moves. The fixture builds the match flow and the screens in a fresh world, with a tiny config
 * and arenas that hold bare duelists. Tests step one frame to bring up the first screen, then tap
 * controls by name through the router or call UiManager directly, and compare the set of shown
 * screens or the match state. StartUp has to come before the first tap, since until then the money
 * bar is the one screen on show.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/ReferenceCheck.h"
#include "content/ScreensBuilder.h"
#include "content/UiWidgetFactory.h"
#include "duel/CylenderRotator2D.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "duel/PowerBarPointer.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPointerRouter.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTextInput.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "ui/MatchProgressTween.h"
#include "ui/MatchWonTween.h"
#include "ui/RoundWinTween.h"
#include "ui/UiManager.h"

namespace {

using Names = std::set<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Built on the first call and handed out by reference. StartScreensAnd copies it before adding a
// screen, so the shared set stays as it is.
const Names& StartScreens() {
    static const Names k_Shown = {"MoneyBarCanvas", "SpinAndTrophyButtonCanvas", "StartScreenCanvas",
                                  "ShopButtonCanvas"};
    return k_Shown;
}

// The start scene as the game builds it: the match flow with its arenas and the built screens.
class ScreensFixture : public ::testing::Test {
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        world.MakeCurrent();
        auto tuning = std::make_unique<GameConfig>();
        // The same names as the templates below. The first arena has no duelists, the others have
        // 2, 3 and 4.
        tuning->Levels.Levels = {"ArenaStart", "Arena1v1", "Arena1v2", "Arena1v3"};
        // The two flags differ in their number of stripes, one against two, so a test can tell
        // which country is on show.
        tuning->Player.Countries = {
            Country{"Avalon", StripeFlag{eFlagOrientation::Horizontal, {engine::Color::White()}}, "West"},
            Country{"Brigadoon",
                    StripeFlag{eFlagOrientation::Vertical, {engine::Color::Black(), engine::Color::White()}}, "West"}};
        GameConfig::SetInstance(std::move(tuning));
        storage = StorageManager::Instance();
        // With this name the first frame opens the start screen. The name "Player" would open the
        // name screen instead, as StartUpTest shows.
        storage->SetPlayerName("Tester");

        world.BeginBatch();
        engine::SceneObject& scene = world.CreateObject("Scene");
        game = &world.CreateObject("GameManager", &scene).AddComponent<GameManager>();
        game->LevelTemplates = {Arena("ArenaStart", 0), Arena("Arena1v1", 2), Arena("Arena1v2", 3),
                                Arena("Arena1v3", 4)};
        ui = &ScreensBuilder::Build(world, scene, *game);
        world.EndBatch();
    }

    void TearDown() override { GameConfig::SetInstance(nullptr); }

    // Duelist 0 is the human and the rest are bots, so a count of 3 gives one human against two.
    // The count is captured by value because the callback outlives this call.
    static engine::Template Arena(std::string i_Name, int i_Duelists) {
        return engine::Template(std::move(i_Name), [i_Duelists](engine::SceneObject& i_Root) {
            for (int i = 0; i < i_Duelists; ++i)
                i_Root.GetWorld()
                    .CreateObject("Duelist" + std::to_string(i), &i_Root)
                    .AddComponent<PlayerController>()
                    .IsAi = i > 0;
        });
    }

    // The first frame runs the start hooks, which show the first screen.
    void StartUp() { world.Step(k_Frame); }
    // Steps whole frames until the time is used up, so it rounds up: 0.75 seconds take 45 frames,
    // or 46 if the float sum falls just short.
    void Seconds(float i_Seconds) {
        for (float t = 0.0f; t < i_Seconds; t += k_Frame) world.Step(k_Frame);
    }

    // Names of the screens that are shown.
    Names ShownScreens() const {
        Names shown;
        const engine::SceneObject& canvas = ui->Object();
        // Looks at direct children of the canvas that carry a UiScreen. A widget nested deeper is
        // not listed, even when it is visible.
        for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
            const engine::SceneObject& child = canvas.Child(i);
            if (child.GetComponent<engine::UiScreen>() && child.ActiveInHierarchy()) shown.insert(child.Name());
        }
        return shown;
    }

    // A tap on the topmost shown control of that name, as the player or the scripted player taps.
    void Click(const std::string& i_Name) { ASSERT_TRUE(router.ClickOn(i_Name)) << i_Name << " cannot be clicked"; }

    // Needs the start screen on show. The first tap opens the bet screen, where the second control
    // is found.
    void StartBetDuel() {
        Click("BetDuelButton");
        Click("StartDuelButton");
    }
    // What the world map's start control does.
    void StartTournament() {
        // Set before the call, because Tournament starts the match that this number selects.
        game->Match = 0;
        game->Tournament();
    }

    engine::World world;
    // Built from world, so it must stay declared after it: members are initialised in order of
    // declaration.
    engine::UiPointerRouter router{world};
    StorageManager* storage = nullptr;
    // Not owned: the game and the screens are components of objects that live in world.
    GameManager* game = nullptr;
    UiManager* ui = nullptr;
};

// ---------------------------------------------------------------------------------------------
// References

TEST_F(ScreensFixture, EveryReferenceIsSet) {
    EXPECT_THAT(ReferenceCheck::MissingReferences(*ui), IsEmpty());
    // The match flow and the screens must work on the same cylinder, or turning it would not move
    // the one on show.
    EXPECT_EQ(game->Barell.Get(), ui->Barell->GetComponent<CylenderRotator2D>());
}

// Field is both the name the check must report and the suffix of the test's name, so it may hold
// letters and digits but no spaces.
struct EmptiedField {
    std::string Field;
    std::function<void(UiManager&, engine::World&)> Empty;
};

// Found by GoogleTest through the argument's namespace. Without it a failure would print the raw
// bytes of the struct.
void PrintTo(const EmptiedField& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Field; }

class ReferenceCheckTest : public ScreensFixture, public ::testing::WithParamInterface<EmptiedField> {};

TEST_P(ReferenceCheckTest, AnEmptiedReferenceIsNamed) {
    // Taken before the field is emptied, so the test looks at the difference: the earlier list
    // plus exactly one new name.
    const std::vector<std::string> before = ReferenceCheck::MissingReferences(*ui);
    GetParam().Empty(*ui, world);
    std::vector<std::string> expected = {GetParam().Field};
    expected.insert(expected.end(), before.begin(), before.end());
    std::vector<std::string> missing = ReferenceCheck::MissingReferences(*ui);
    EXPECT_THAT(missing, ::testing::UnorderedElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ReferenceCheckTest,
    ::testing::Values(
        EmptiedField{"StartScreenCanvas", [](UiManager& i_Ui, engine::World&) { i_Ui.StartScreenCanvas = nullptr; }},
        EmptiedField{"ShieldButton", [](UiManager& i_Ui, engine::World&) { i_Ui.ShieldButton = nullptr; }},
        EmptiedField{"RoundWinMatchText", [](UiManager& i_Ui, engine::World&) { i_Ui.RoundWinMatchText = nullptr; }},
        EmptiedField{"RightFlagRoundWin", [](UiManager& i_Ui, engine::World&) { i_Ui.RightFlagRoundWin = nullptr; }},
        EmptiedField{"TryItOnceImage", [](UiManager& i_Ui, engine::World&) { i_Ui.TryItOnceImage = nullptr; }},
        EmptiedField{"NameInputField", [](UiManager& i_Ui, engine::World&) { i_Ui.NameInputField = nullptr; }},
        EmptiedField{"Pointer", [](UiManager& i_Ui, engine::World&) { i_Ui.Pointer = nullptr; }},
        // A widget destroyed after the build leaves its reference empty too.
        EmptiedField{"CountdownText",
                     [](UiManager& i_Ui, engine::World& i_World) {
                         i_World.Destroy(i_Ui.CountdownText->Object());
                         // The label goes at this flush, so the check that follows already meets
                         // an empty reference.
                         i_World.FlushDestroyed();
                     }}),
    [](const ::testing::TestParamInfo<EmptiedField>& i_Info) { return i_Info.param.Field; });

// ---------------------------------------------------------------------------------------------
// Start-up

struct StartUpCase {
    // The name in storage before the first frame. It also serves as the test's suffix.
    std::string StoredName;
    Names Shown;
};

void PrintTo(const StartUpCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.StoredName; }

class StartUpTest : public ScreensFixture, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTest, ScreensStartHiddenUntilTheControllerShowsTheFirstOne) {
    // Replaces the fixture's name and must come before StartUp, since the first frame picks the
    // screen by the stored name.
    storage->SetPlayerName(GetParam().StoredName);
    EXPECT_EQ(ShownScreens(), Names{"MoneyBarCanvas"});
    StartUp();
    EXPECT_EQ(ShownScreens(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(StoredNames, StartUpTest,
                         ::testing::Values(StartUpCase{"Tester", StartScreens()},
                                           StartUpCase{"Player", {"MoneyBarCanvas", "NameSelectCanvas"}}),
                         [](const ::testing::TestParamInfo<StartUpCase>& i_Info) { return i_Info.param.StoredName; });

// ---------------------------------------------------------------------------------------------
// Controls

struct ClickCase {
    std::string Name;
    std::vector<std::string> Clicks;
    // The full set of shown screens, so one that stays open by mistake fails the case as well.
    Names Shown;
};

void PrintTo(const ClickCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Name; }

class StartScreenControlTest : public ScreensFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(StartScreenControlTest, ClicksSwitchToTheirScreens) {
    StartUp();
    // No frame runs between the taps, so each control has to switch its screen at once for the
    // next one to be found.
    for (const std::string& name : GetParam().Clicks) Click(name);
    EXPECT_EQ(ShownScreens(), GetParam().Shown);
}

// The store opens over the start screens and does not replace them, so its expected set is theirs
// plus one.
Names StartScreensAnd(const std::string& i_Screen) {
    Names shown = StartScreens();
    shown.insert(i_Screen);
    return shown;
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, StartScreenControlTest,
    ::testing::Values(
        ClickCase{"Tournament", {"TournamentButton"}, {"MoneyBarCanvas", "TournamentLevelSelectCanvas"}},
        ClickCase{"MapBack", {"TournamentButton", "MapBackButton"}, StartScreens()},
        ClickCase{"BetDuel", {"BetDuelButton"}, {"MoneyBarCanvas", "BetCanvas"}},
        ClickCase{"Wheel", {"WheelButton"}, {"MoneyBarCanvas", "HappyWheelCanvas"}},
        ClickCase{"WheelClose", {"WheelButton", "WheelCloseButton"}, StartScreens()},
        ClickCase{"Chests", {"ChestButton"}, {"MoneyBarCanvas", "ChestsCanvas"}},
        ClickCase{"ChestsClose", {"ChestButton", "ChestsCloseButton"}, StartScreens()},
        ClickCase{
            "Rewards", {"TrophyButton"}, {"MoneyBarCanvas", "TournamentHeaderCanvas", "TournamentRewardChestCanvas"}},
        ClickCase{"RewardsBack", {"TrophyButton", "RewardsBackButton"}, StartScreens()},
        ClickCase{"Shop", {"ShopButton"}, StartScreensAnd("ShopCanvas")},
        ClickCase{"Name", {"NameButton"}, {"MoneyBarCanvas", "NameSelectCanvas"}}),
    [](const ::testing::TestParamInfo<ClickCase>& i_Info) { return i_Info.param.Name; });

TEST_F(ScreensFixture, ShopCloseSlidesTheStoreAwayThenHidesIt) {
    StartUp();
    Click("ShopButton");
    Click("ShopCloseButton");
    // Right after the tap the store is still listed, because it is sliding out. The 40 frames
    // below give it two thirds of a second to finish.
    EXPECT_EQ(ShownScreens(), StartScreensAnd("ShopCanvas"));
    for (int i = 0; i < 40; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(ShownScreens(), StartScreens());
}

// The opponent-count selector's overlay opens flows that no mode finishes (no bet, no country, no
// way back), so no control of the start screen leads to it.
TEST_F(ScreensFixture, NoStartScreenControlOpensTheOpponentSelector) {
    StartUp();
    std::vector<engine::UiButton*> buttons;
    for (const engine::Ref<engine::SceneObject>* root :
         {&ui->StartScreenCanvas, &ui->SpinAndTrophyButtonCanvas, &ui->ShopButtonCanvas})
        (*root)->GetComponentsInChildren(buttons);
    std::vector<std::string> names;
    for (const engine::UiButton* button : buttons) names.push_back(button->Object().Name());
    // Without a lower bound the loop below could pass by having no button to try.
    ASSERT_GE(names.size(), 8u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The previous tap may have left the start screen, so it is opened again for each button.
        ui->StartScreenUI();
        Seconds(0.2f);
        Click(name);
        Seconds(0.2f);
        EXPECT_FALSE(ui->TapToStartCanvas->ActiveInHierarchy());
    }
}

TEST_F(ScreensFixture, NameScreenStepsTheCountryAndConfirmsOnlyATypedName) {
    storage->SetPlayerName("Player");
    StartUp();
    const engine::UiLabel& country = *ui->PlayerCountryNameSelectText;
    EXPECT_EQ(country.Text(), "Avalon");
    Click("NextCountryButton");
    EXPECT_EQ(country.Text(), "Brigadoon");
    // Two stripes belong to Brigadoon, so the flag has moved on together with the name.
    EXPECT_EQ(ui->PlayerCountryFlagSelect->Flag().Stripes.size(), 2u);
    Click("PreviousCountryButton");
    EXPECT_EQ(country.Text(), "Avalon");

    Click("ConfirmNameButton");
    // With nothing typed the confirm control leaves the name screen open.
    EXPECT_EQ(ShownScreens(), (Names{"MoneyBarCanvas", "NameSelectCanvas"}));
    router.FindWidget<engine::UiTextInput>("NameInputField")->Type("Ann");
    Click("ConfirmNameButton");
    EXPECT_EQ(storage->PlayerName(), "Ann");
    EXPECT_EQ(ShownScreens(), StartScreens());
}

TEST_F(ScreensFixture, DuelTouchAreaTracksThePressAndTheRelease) {
    StartUp();
    StartBetDuel();
    ASSERT_TRUE(ShownScreens().contains("InGameCanvas"));
    EXPECT_TRUE(ui->InGameWinAmount->ActiveInHierarchy());

    engine::UiPointerEvent press;
    press.Position = {300.0f, 500.0f};
    ASSERT_TRUE(router.PressOn("DuelTouchArea", press));
    // The two flags exclude each other: the press sets one and clears the other, and the release
    // swaps them.
    EXPECT_TRUE(ui->PointerDown);
    EXPECT_FALSE(ui->PointerUp);
    // The press position is kept in screen units with z at 0.
    EXPECT_EQ(ui->InitialTapPosition, (engine::Vec3{300.0f, 500.0f, 0.0f}));
    ASSERT_TRUE(router.Release());
    EXPECT_TRUE(ui->PointerUp);
    EXPECT_FALSE(ui->PointerDown);
}

TEST_F(ScreensFixture, OfferPopUpsOpenFromTheirControlsAndDeclineCloses) {
    StartUp();
    StartBetDuel();
    // Open is the control that is tapped, PopUp the screen it must bring up, and Decline the
    // control on that screen that closes it.
    struct Case {
        std::function<void()> Show; // the screen that carries the control
        std::string Open;
        std::string PopUp;
        std::string Decline;
    };
    // Both revive controls lead to the same pop-up, so the last two rows differ in how it is
    // reached and not in what is expected.
    const std::vector<Case> cases = {
        {[this] { ui->TapToLoadUI(); }, "ExtraBulletButton", "ExtraBulettYesNoCanvas", "ExtraBulletNoButton"},
        {[this] { ui->TapToLoadUI(); }, "ShieldButton", "ShieldYesNoCanvas", "ShieldNoButton"},
        {[this] { ui->LevelLostUi(); }, "PVPReviveButton", "ReviveRewardVideoCanvas", "ReviveNoButton"},
        {[this] { ui->TournamentFailedUI(); }, "TournamentReviveButton", "ReviveRewardVideoCanvas", "ReviveNoButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Open);
        // Runs for each case, because the control can be tapped only while its own screen is up.
        c.Show();
        Click(c.Open);
        EXPECT_TRUE(ShownScreens().contains(c.PopUp));
        Click(c.Decline);
        EXPECT_FALSE(ShownScreens().contains(c.PopUp));
    }
    // This pop-up is opened by a direct call, not through a control.
    ui->ShowTryCanvas();
    Click("TryOnceNoButton");
    EXPECT_FALSE(ShownScreens().contains("TryItOnceCanvas"));
}

struct ResultCase {
    std::string Name;
    // Picks the way the duel is started, so that the result screen is reached in the mode it
    // belongs to.
    bool Tournament;
    // A pointer to the member that opens the result screen, which lets one test body serve the
    // whole table.
    void (UiManager::*Screen)();
    std::string Control;
    Names Shown;
    // The match state the control leads to, where it tells the handlers apart.
    std::optional<int> Round;
    // Left empty where the control leaves the duel. The round and the match are not compared then.
    std::optional<int> Match;
};

void PrintTo(const ResultCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Name; }

class ResultControlTest : public ScreensFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultControlTest, ControlsDriveTheMatchFlow) {
    const ResultCase& c = GetParam();
    StartUp();
    if (c.Tournament)
        StartTournament();
    else
        StartBetDuel();
    // The spin is released before a round can end, which takes the power-ups away.
    UiManager& manager = *ui;
    manager.GetReadyUI();
    (manager.*c.Screen)();
    // A control that a screen's motion brings in is tapped once it has appeared.
    for (float t = 0.0f; t < 1.0f && !router.FindWidget<engine::UiButton>(c.Control); t += k_Frame)
        world.Step(k_Frame);
    // If the wait above runs out after its second, this tap fails and names the control that did
    // not appear.
    Click(c.Control);
    EXPECT_EQ(ShownScreens(), c.Shown);
    if (c.Round) {
        EXPECT_EQ(game->Round, *c.Round);
    }
    if (c.Match) {
        EXPECT_EQ(game->Match, *c.Match);
    }
}

// A round starts with the player loading, so the power-ups show over the duel.
const Names k_BetDuel = {"MoneyBarCanvas", "InGameCanvas", "PowerUpsCanvas"};
// Differs from the bet duel by the tournament's top bar.
const Names k_TournamentDuel = {"MoneyBarCanvas", "InGameCanvas", "PowerUpsCanvas", "TournamentTopUICanvas"};

// The numbers tell the handlers apart: the next round gives round 2 of match 0, while the next
// match gives round 1 of match 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, ResultControlTest,
    ::testing::Values(
        ResultCase{"DrawNextRound", false, &UiManager::LevelDrawUi, "DrawNextRoundButton", k_BetDuel, 2, 0},
        ResultCase{"SurvivorsNextRound", false, &UiManager::LevelDrawSurvivorsUi, "SurvivorsNextRoundButton", k_BetDuel,
                   2, 0},
        ResultCase{"BetDuelGiveUp", false, &UiManager::LevelLostUi, "PvpGiveUpButton", StartScreens(), {}, {}},
        ResultCase{"TournamentNextRound", true, &UiManager::TournamentRoundWinUi, "RoundNextButton", k_TournamentDuel,
                   2, 0},
        ResultCase{"TournamentNextMatch", true, &UiManager::TournamentMatchWinUI, "NextMatchButton", k_TournamentDuel,
                   1, 1},
        ResultCase{"TournamentGiveUp",
                   true,
                   &UiManager::TournamentFailedUI,
                   "TournamentGiveUpButton",
                   {"MoneyBarCanvas", "TournamentLevelSelectCanvas"},
                   {},
                   {}},
        ResultCase{"TournamentComplete",
                   true,
                   &UiManager::TournamentWinUI,
                   "TournamentContinueButton",
                   StartScreens(),
                   {},
                   {}}),
    [](const ::testing::TestParamInfo<ResultCase>& i_Info) { return i_Info.param.Name; });

// ---------------------------------------------------------------------------------------------
// Layout

struct Box {
    // The y axis points up, so Top is greater than Bottom.
    float Left, Bottom, Right, Top;
    bool Overlaps(const Box& i_Other) const {
        // Strict comparisons let neighbours touch: a box that ends at 200 and one that starts at
        // 200 do not overlap.
        return Left < i_Other.Right && i_Other.Left < Right && Bottom < i_Other.Top && i_Other.Bottom < Top;
    }
};

// The screen box of a rectangle anchored to one point of its parent, from its world position.
Box BoxOf(const engine::SceneObject& i_Object) {
    // Dereferenced without a test, so the object must carry a UiRect.
    const engine::UiRect& rect = *i_Object.GetComponent<engine::UiRect>();
    const engine::Vec3 pivot = i_Object.Position();
    const engine::Vec2 size = rect.SizeDelta();
    // The position is that of the pivot. With a position of 540, a pivot of 0.5 and a width of
    // 400, the box runs from 340 to 740.
    const float left = pivot.x - rect.Pivot().x * size.x;
    const float bottom = pivot.y - rect.Pivot().y * size.y;
    return {left, bottom, left + size.x, bottom + size.y};
}

void Collect(const engine::SceneObject& i_Object, std::vector<const engine::SceneObject*>& o_Fixed) {
    const engine::UiRect* rect = i_Object.GetComponent<engine::UiRect>();
    // Equal anchors mean a rectangle pinned to one point, whose size delta is its whole size. For
    // a stretched one it is just the difference from the parent, and BoxOf would be wrong.
    if (rect && rect->AnchorMin() == rect->AnchorMax()) o_Fixed.push_back(&i_Object);
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) Collect(i_Object.Child(i), o_Fixed);
}

TEST_F(ScreensFixture, WidgetsLieOnThePortraitScreenAndButtonsAreBigAndApart) {
    std::vector<const engine::SceneObject*> fixed;
    Collect(ui->Object(), fixed);
    const engine::Vec2 screen = UiWidgetFactory::k_ReferenceSize;
    // Half a unit of tolerance, so that float rounding at the screen's edge does not fail a
    // widget.
    constexpr float k_Slack = 0.5f;
    constexpr float k_MinTapSize = 150.0f;
    for (const engine::SceneObject* object : fixed) {
        SCOPED_TRACE(object->Name());
        const Box box = BoxOf(*object);
        EXPECT_GE(box.Left, -k_Slack);
        EXPECT_GE(box.Bottom, -k_Slack);
        EXPECT_LE(box.Right, screen.x + k_Slack);
        EXPECT_LE(box.Top, screen.y + k_Slack);
    }

    // Buttons shown together on one screen never overlap, so a tap can only mean one of them.
    // Panels that take turns (the world map's continents) are hidden at first and left out.
    const engine::SceneObject& canvas = ui->Object();
    for (std::size_t s = 0; s < canvas.ChildCount(); ++s) {
        const engine::SceneObject& screenRoot = canvas.Child(s);
        std::vector<engine::UiButton*> all;
        // Inactive objects are asked for too, because most screens are still hidden at this point.
        screenRoot.GetComponentsInChildren(all, true);
        std::vector<engine::UiButton*> buttons;
        for (engine::UiButton* b : all) {
            bool shownWithScreen = true;
            // Climbs from the button to just below the screen's root. The root is left out because
            // it may itself be hidden now, and what matters is whether the button shows once the
            // screen does.
            for (const engine::SceneObject* o = &b->Object(); o && o != &screenRoot; o = o->Parent())
                shownWithScreen = shownWithScreen && o->ActiveSelf();
            if (shownWithScreen) buttons.push_back(b);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const engine::SceneObject& button = buttons[i]->Object();
            SCOPED_TRACE(button.Name());
            const Box box = BoxOf(button);
            EXPECT_GE(box.Right - box.Left, k_MinTapSize);
            EXPECT_GE(box.Top - box.Bottom, k_MinTapSize);
            // Starting after i compares each pair once: three buttons give three comparisons.
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(box.Overlaps(BoxOf(buttons[j]->Object()))) << buttons[j]->Object().Name();
        }
    }
}

TEST_F(ScreensFixture, ChamberIStandsUnderThePointerAtITimesSixtyDegrees) {
    CylenderRotator2D& barrel = *game->Barell;
    engine::SceneObject& cylinder = barrel.Barell->Object();
    // Stops the test on a mismatch, because the loop below uses the chamber number as a child
    // index.
    ASSERT_EQ(cylinder.ChildCount(), static_cast<std::size_t>(CylenderRotator2D::k_ChamberCount));
    const engine::Vec3 pointer = barrel.Pointer->Object().Position();
    for (int i = 0; i < CylenderRotator2D::k_ChamberCount; ++i) {
        SCOPED_TRACE(i);
        // Turns the cylinder by i chamber steps from zero, which should bring chamber i round to
        // the pointer.
        barrel.SetBarellAngle(CylenderRotator2D::k_ChamberDegrees * static_cast<float>(i));
        EXPECT_EQ(barrel.ChamberUnderPointer(), i);
        const engine::Vec3 chamber = cylinder.Child(static_cast<std::size_t>(i)).Position();
        // The same x as the pointer, below it and above the cylinder's centre: together these
        // place the chamber at the top of the cylinder.
        EXPECT_NEAR(chamber.x, pointer.x, 0.01f);
        EXPECT_LT(chamber.y, pointer.y);
        EXPECT_GT(chamber.y, cylinder.Position().y);
    }
}

TEST_F(ScreensFixture, PowerBarNeedleTravelsFromTheEmptyEndToTheFullEnd) {
    PowerBarPointer& needle = *ui->Pointer;
    // The fill lies inside the bar's frame.
    const Box bar = BoxOf(*ui->RollPowerBar->Object().Parent());
    // The position runs from 0 at the empty end to 1 at the full end.
    needle.SetPosition(0.0f);
    const engine::Vec3 empty = needle.Object().Position();
    needle.SetPosition(1.0f);
    const engine::Vec3 full = needle.Object().Position();
    EXPECT_NEAR(empty.x, bar.Left, 10.0f);
    EXPECT_NEAR(full.x, bar.Right, 10.0f);
    // Equal heights show that the needle moves sideways and nothing else.
    EXPECT_FLOAT_EQ(empty.y, full.y);
}

// ---------------------------------------------------------------------------------------------
// Tournament screen motion

TEST_F(ScreensFixture, MatchWonScreenMarksTheMatchesWonAndMovesTheCursorOn) {
    StartUp();
    StartTournament();
    // The screen has not been shown yet, so the search has to include inactive objects.
    MatchProgressTween* strip = ui->TournamentMatchWinCanvas->GetComponentInChildren<MatchProgressTween>(true);
    ASSERT_NE(strip, nullptr);
    // Checks lists the expected tick for each of the three stages, and Pole2Fill how full the
    // second pole is once the motion has ended.
    struct Case {
        int Match;
        std::vector<bool> Checks;
        float Pole2Fill;
    };
    // Each match won marks its stage; the cursor then travels to the next stage over a filling pole.
    for (const Case& c : {Case{0, {true, false, false}, 0.0f}, Case{1, {true, true, false}, 1.0f}}) {
        SCOPED_TRACE(c.Match);
        game->Match = c.Match;
        ui->TournamentMatchWinUI();
        // Long enough for the cursor and the pole to arrive, so the values below are compared as
        // final ones.
        Seconds(1.0f);
        for (std::size_t s = 0; s < 3; ++s) {
            // With Match at 1, stages 0 and 1 are won and stage 2 is not. A won stage has the
            // complete colour behind white text, an open one a white background and the inactive
            // text colour.
            const bool won = s <= static_cast<std::size_t>(c.Match);
            EXPECT_EQ(strip->CheckMarks[s]->ActiveSelf(), c.Checks[s]) << s;
            EXPECT_EQ(strip->Backgrounds[s]->Color(), won ? strip->CompleteColor : strip->White) << s;
            EXPECT_EQ(strip->Textes[s]->Color(), won ? strip->White : strip->UnActiveColor) << s;
        }
        // The first pole is full after either match, the second after the later one.
        EXPECT_FLOAT_EQ(strip->Pole1->FillAmount(), 1.0f);
        EXPECT_FLOAT_EQ(strip->Pole2->FillAmount(), c.Pole2Fill);
        // Stays in range because the cases end at match 1, which makes 2 the highest index of the
        // three stages.
        const engine::Vec3 next = strip->Backgrounds[static_cast<std::size_t>(c.Match) + 1]->Object().Position();
        EXPECT_FLOAT_EQ(strip->Cursor->Position().x, next.x);
        EXPECT_FLOAT_EQ(strip->Cursor->Position().y, next.y);
    }
    EXPECT_THAT(strip->Textes[2]->Text(), "Final");
}

TEST_F(ScreensFixture, MatchWonPanelShowsTheTrophyThenTheRewardOrOpensOnATap) {
    StartUp();
    StartTournament();
    MatchWonTween* panel = ui->TournamentMatchWinCanvas->GetComponentInChildren<MatchWonTween>(true);
    ASSERT_NE(panel, nullptr);
    // True if no panel is switched off, so a single hidden panel is enough to make it false.
    const auto panelsShown = [panel] {
        for (const auto& p : panel->Panels)
            if (!p->Object().ActiveSelf()) return false;
        return true;
    };
    const engine::SceneObject& reward = panel->RewardPanel->Object();

    ui->TournamentMatchWinUI();
    Seconds(0.75f);
    EXPECT_TRUE(panel->TrophyImage->Object().ActiveSelf());
    EXPECT_FALSE(reward.ActiveSelf());
    EXPECT_TRUE(panelsShown());
    // Adds to the 0.75 seconds before it, so the reward is looked for 3.15 seconds after the
    // screen came up, without a tap.
    Seconds(2.4f);
    EXPECT_TRUE(reward.ActiveSelf());
    EXPECT_FALSE(panelsShown());

    // Shown again, a tap on the panel hides its text and slides the panels open onto the reward.
    ui->TournamentMatchWinUI();
    // Well before the panels would open by themselves, so what follows is the work of the tap.
    Seconds(0.3f);
    ASSERT_TRUE(panelsShown());
    EXPECT_FALSE(reward.ActiveSelf());
    Click("MatchWonPanel");
    EXPECT_FALSE(router.FindWidget<engine::UiLabel>("TapToOpenText"));
    Seconds(1.05f);
    EXPECT_TRUE(reward.ActiveSelf());
    // On this path the panel ends at its final anchors, which shows that it slid open.
    EXPECT_EQ(panel->Panels[0]->AnchorMax(), panel->AnchorEndMax[0]);
}

TEST_F(ScreensFixture, RoundScreenShowsItsCaptionThenTheContinueControl) {
    StartUp();
    StartTournament();
    RoundWinTween* caption = ui->TournamentRoundCanvas->GetComponent<RoundWinTween>();
    ASSERT_NE(caption, nullptr);
    // The caption has to animate the same label that UiManager refers to, or the round text on
    // show would stay still.
    EXPECT_EQ(caption->RoundText.Get(), ui->RoundTextTournament.Get());
    // The second pass fails if the first one's end state, with its caption and control already
    // showing, is not reset.
    for (int showing = 0; showing < 2; ++showing) { // each showing starts over
        SCOPED_TRACE(showing);
        ui->TournamentRoundWinUi();
        // Checked before a frame runs, so the screen must hide the control in the very call that
        // shows it.
        EXPECT_FALSE(router.FindWidget<engine::UiButton>("RoundNextButton"));
        EXPECT_FALSE(caption->CompleteText->Object().ActiveSelf());
        Seconds(0.6f);
        EXPECT_TRUE(caption->CompleteText->Object().ActiveSelf());
        EXPECT_EQ(caption->RoundText->Color(), caption->EndColorRoundText);
        EXPECT_EQ(caption->RoundTextBG->Color(), caption->EndColorRoundTextBG);
        EXPECT_TRUE(router.FindWidget<engine::UiButton>("RoundNextButton"));
    }
    Click("RoundNextButton");
    // The screen was shown twice but tapped once, so the round stands at 2 and not 3.
    EXPECT_EQ(game->Round, 2);
}

} // namespace
