/*
 * Checks the tournament's country map and the timed panels around its matches. The map tests write
 * country results to the store, open the level select screen, pick countries and win matches, then
 * read back the markers, counters, labels and match state. Opening the screen recounts everything
 * from the store, so results written directly must be in place before it. The motion tests build a
 * panel switched off, wire its references, then switch it on and step time, checking the state
 * between one step and the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/WorldMapBuilder.h"
#include "duel/CameraBehaviour.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "ui/FlowFixture.h"
#include "ui/MapScroll.h"
#include "ui/MatchProgressTween.h"
#include "ui/MatchWonTween.h"
#include "ui/RoundWinTween.h"
#include "ui/WorldMap.h"

namespace {

// Other values here rest on this 4 by 5 layout: the total of 20, the "x/5" labels, the divisor of
// the flag shades and the country index 12. Change them together.
constexpr int k_Continents = 4;
constexpr int k_PerContinent = 5;

// The name is also the key under which the country's result is stored, so it must be unique:
// continent 2, entry 4 gives "Land2_4".
std::string CountryName(int i_Continent, int i_Entry) {
    return "Land" + std::to_string(i_Continent) + "_" + std::to_string(i_Entry);
}

// Four continents of five countries each, every country with its own flag.
class WorldMapTest : public FlowFixture {
protected:
    // Countries are listed continent by continent, so a country's place in the flat list is
    // continent * 5 + entry. The map tests rely on that order when they compare an index.
    void ConfigureGame(GameConfig& io_Config) override {
        io_Config.Player.Countries.clear();
        for (int c = 0; c < k_Continents; ++c)
            for (int e = 0; e < k_PerContinent; ++e) {
                // Each country gets a different shade, from 0/20 to 19/20, so comparing stripes is
                // enough to tell which country's flag is displayed.
                const float shade = static_cast<float>(c * k_PerContinent + e) / 20.0f;
                io_Config.Player.Countries.push_back(
                    Country{CountryName(c, e), StripeFlag{eFlagOrientation::Vertical, {engine::Color(shade, 0.0f, 1.0f)}},
                            "Continent" + std::to_string(c)});
            }
    }

    void SetUp() override {
        FlowFixture::SetUp();
        engine::SceneObject& root = Root("TournamentLevelSelectCanvas");
        // The root is off while the map is built beneath it; the tests bring the screen up through
        // Open.
        root.SetActive(false);
        world.BeginBatch();
        ui->LeftFlag = &world.CreateObject("LeftFlag").AddComponent<UiFlagImage>();
        ui->RightFlag = &world.CreateObject("RightFlag").AddComponent<UiFlagImage>();
        ui->LeftFlagRoundWin = &world.CreateObject("LeftFlagRoundWin").AddComponent<UiFlagImage>();
        ui->RightFlagRoundWin = &world.CreateObject("RightFlagRoundWin").AddComponent<UiFlagImage>();
        WorldMapBuilder::Build(world, root, *ui);
        world.EndBatch();
        map = root.GetComponent<WorldMap>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null map.
        ASSERT_NE(map, nullptr);
        Frames(1);
    }

    void Open() {
        ui->TournamentLevelSelectUI();
        Frames(1);
    }
    // Opens a continent and waits for its show to bring the countries in.
    void OpenContinent(int i_Index) {
        map->SelectContinent(i_Index);
        // The show lasts about a second and the countries stay off until it ends. Tests that click
        // a country's button need this wait; those that call SelectLevel directly do not.
        Seconds(1.05f);
    }
    // Writes the store behind the map's back, so markers and counters follow only at the next
    // Open.
    void SetWon(int i_Continent, int i_Entry, int32_t i_Value) {
        world.Store().SetInt(CountryName(i_Continent, i_Entry), i_Value);
    }
    // Relies on the continent maps being children in continent order, with each continent's
    // countries as its first children in entry order.
    engine::SceneObject& Continent(int i_Index) const { return map->ContinentMaps->Child(static_cast<std::size_t>(i_Index)); }
    engine::SceneObject& Entry(int i_Continent, int i_Entry) const {
        return Continent(i_Continent).Child(static_cast<std::size_t>(i_Entry));
    }
    // Which of the not-won, selected and won markers are on.
    std::array<bool, 3> Markers(int i_Continent, int i_Entry) const {
        // The three markers must be the first children of the entry, in this order. Comparing all
        // three at once also catches two markers being on together.
        engine::SceneObject& entry = Entry(i_Continent, i_Entry);
        return {entry.Child(0).ActiveSelf(), entry.Child(1).ActiveSelf(), entry.Child(2).ActiveSelf()};
    }
    static engine::UiButton& Button(engine::SceneObject& i_Object) { return *i_Object.GetComponent<engine::UiButton>(); }

    static constexpr std::array<bool, 3> k_NotWon{true, false, false};
    static constexpr std::array<bool, 3> k_Selected{false, true, false};
    static constexpr std::array<bool, 3> k_Won{false, false, true};

    WorldMap* map = nullptr;
};

TEST_F(WorldMapTest, OpeningRecountsProgressFromStoredCountryKeys) {
    // Stale counters are replaced; only the integer 1 counts as won.
    storage->SetTournamentProgress(9);
    // Neither 9 nor 3 fits the data, so reading 3 won of 20 below proves that both counters were
    // recomputed.
    storage->SetTournamentLevelsCount(3);
    SetWon(0, 1, 1);
    SetWon(0, 3, 1);
    SetWon(2, 4, 1);
    // A 2 and an explicit 0 are stored to show that a key merely being present, or being non-zero,
    // does not make a country won.
    SetWon(1, 0, 2);
    SetWon(3, 2, 0);
    Open();

    EXPECT_EQ(storage->TournamentLevelsCount(), 20);
    EXPECT_EQ(storage->TournamentProgress(), 3);
    // Continent 0 has entries 1 and 3 won, so 2/5 and a fill of 0.4; continent 2 has entry 4, so
    // 1/5 and 0.2. The 2 stored for continent 1 and the 0 for continent 3 add nothing.
    const std::array<std::string, k_Continents> labels = {"2/5", "0/5", "1/5", "0/5"};
    const std::array<float, k_Continents> fills = {0.4f, 0.0f, 0.2f, 0.0f};
    for (int c = 0; c < k_Continents; ++c) {
        EXPECT_EQ(map->ContinentProgress[static_cast<std::size_t>(c)]->Text(), labels[static_cast<std::size_t>(c)]);
        EXPECT_FLOAT_EQ(map->ContinentProgressImages[static_cast<std::size_t>(c)]->FillAmount(),
                        fills[static_cast<std::size_t>(c)]);
        // The markers are already right while the continent maps are still off, so the recount
        // must not depend on a continent having been opened.
        EXPECT_FALSE(Continent(c).ActiveSelf()) << c;
        for (int e = 0; e < k_PerContinent; ++e) {
            const bool won = (c == 0 && (e == 1 || e == 3)) || (c == 2 && e == 4);
            EXPECT_EQ(Markers(c, e), won ? k_Won : k_NotWon) << CountryName(c, e);
        }
    }
    // The overview, nothing picked.
    EXPECT_TRUE(map->MapScrollView->ActiveSelf());
    EXPECT_TRUE(map->MainBackButton->ActiveSelf());
    EXPECT_FALSE(map->ContinentBackButton->ActiveSelf());
    EXPECT_FALSE(map->TapToStartButton->ActiveSelf());
    EXPECT_EQ(map->SelectedLevelNameText->Text(), "Select a Level");
}

TEST_F(WorldMapTest, WinningTheFinalShowsTheCountryWonOnTheNextOpening) {
    SetWon(1, 1, 1);
    Open();
    OpenContinent(3);
    ASSERT_TRUE(Button(Entry(3, 2)).Click());
    // Matches count from 0, so 2 is the third and last one, the final.
    game->Match = 2;
    game->LevelWonUI(); // the final won: the country's key is stored, the win screen raises progress
    // One country was counted on opening and the win adds the second. The recount on the next Open
    // must reach the same 2, which shows that the raised counter and the stored keys agree.
    EXPECT_EQ(storage->TournamentProgress(), 2);
    Open();
    EXPECT_EQ(Markers(3, 2), k_Won);
    EXPECT_EQ(map->ContinentProgress[3]->Text(), "1/5");
    EXPECT_EQ(storage->TournamentProgress(), 2);

    // Winning it again counts nothing new.
    OpenContinent(3);
    ASSERT_TRUE(Button(Entry(3, 2)).Click());
    game->LevelWonUI();
    EXPECT_EQ(storage->TournamentProgress(), 2);
    Open();
    EXPECT_EQ(storage->TournamentProgress(), 2);
    EXPECT_EQ(map->ContinentProgress[3]->Text(), "1/5");
}

// With every country won, winning one of them again keeps the progress at the number of countries.
TEST_F(WorldMapTest, RewinningACountryNeverRaisesTheProgressPastTheCountries) {
    for (int c = 0; c < k_Continents; ++c)
        for (int e = 0; e < k_PerContinent; ++e) SetWon(c, e, 1);
    Open();
    // The counter stands at 4 * 5 = 20 before the extra win, so one unguarded increase would show
    // as 21.
    ASSERT_EQ(storage->TournamentProgress(), k_Continents * k_PerContinent);
    OpenContinent(1);
    ASSERT_TRUE(Button(Entry(1, 4)).Click());
    game->Match = 2;
    game->LevelWonUI();
    EXPECT_EQ(storage->TournamentProgress(), storage->TournamentLevelsCount());
    ui->StartScreenUI();
    // The start screen's button reads the same two counters, so a progress past the total would be
    // visible to the player there.
    EXPECT_EQ(Label(&UiManager::TournamentProgressButtonText).Text(), "20/20");
}

TEST_F(WorldMapTest, ContinentNavigationOpensOneMapAndBackClosesIt) {
    Open();
    Button(map->MapScrollView->Child(0).Child(2).Child(0)).Click(); // the third continent's control
    for (int c = 0; c < k_Continents; ++c) EXPECT_EQ(Continent(c).ActiveSelf(), c == 2) << c;
    EXPECT_EQ(map->SelectedContinent, 2);
    EXPECT_FALSE(map->MapScrollView->ActiveSelf());
    EXPECT_TRUE(map->ContinentBackButton->ActiveSelf());
    EXPECT_FALSE(map->MainBackButton->ActiveSelf());
    // The map's show: countries hidden while it grows from half size and fades in, then shown.
    engine::SceneObject& shown = Continent(2);
    EXPECT_FALSE(Entry(2, 0).ActiveSelf());
    EXPECT_FLOAT_EQ(shown.LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(shown.GetComponent<engine::UiImage>()->Color().a, 0.0f);
    Seconds(0.5f);
    // Halfway through the show the countries are still off; the next 0.55 s bring the total to
    // 1.05 s, just past its end.
    EXPECT_FALSE(Entry(2, 4).ActiveSelf());
    Seconds(0.55f);
    for (int e = 0; e < k_PerContinent; ++e) EXPECT_TRUE(Entry(2, e).ActiveSelf()) << e;
    // Scale and alpha must land on their full values, not merely come near the end of the tween.
    EXPECT_FLOAT_EQ(shown.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(shown.GetComponent<engine::UiImage>()->Color().a, 1.0f);

    Button(*map->ContinentBackButton).Click();
    EXPECT_FALSE(Continent(2).ActiveSelf());
    EXPECT_TRUE(map->MapScrollView->ActiveSelf());
    EXPECT_FALSE(map->ContinentBackButton->ActiveSelf());
    EXPECT_TRUE(map->MainBackButton->ActiveSelf());
    EXPECT_EQ(map->SelectedContinent, 2); // kept for the next visit
}

TEST_F(WorldMapTest, PickingACountryHandsItToTheMatchFlowAndScreens) {
    SetWon(2, 2, 1);
    Open();
    map->SelectContinent(2);
    // Calling SelectLevel directly works before the show has brought the countries in, so this
    // test does not wait for it.
    map->SelectLevel(0);
    EXPECT_EQ(Markers(2, 0), k_Selected);
    map->SelectLevel(2); // a won country is shown as selected; the earlier pick goes back to not won
    EXPECT_EQ(Markers(2, 2), k_Selected);
    EXPECT_EQ(Markers(2, 0), k_NotWon);
    EXPECT_EQ(map->SelectedLevel, 2);
    EXPECT_TRUE(map->TapToStartButton->ActiveSelf());

    // Continent 2, entry 2 sits at 2 * 5 + 2 = 12 in the flat list.
    const Country& country = config->Player.Countries[12];
    EXPECT_EQ(map->SelectedLevelNameText->Text(), country.Name);
    EXPECT_EQ(game->SelectedCountryName, country.Name);
    EXPECT_EQ(game->SelectedCountryIndex, 12);
    EXPECT_EQ(game->SelectedCountrySprite.Stripes, country.Flag.Stripes);
    for (UiFlagImage* flag : {ui->LeftFlag.Get(), ui->RightFlag.Get(), ui->LeftFlagRoundWin.Get(), ui->RightFlagRoundWin.Get()})
        EXPECT_EQ(flag->Flag().Stripes, country.Flag.Stripes);
    EXPECT_EQ(Label(&UiManager::CountryNameTopUI).Text(), country.Name);
    EXPECT_EQ(Label(&UiManager::CountryNameTextRoundWin).Text(), country.Name);

    // The next opening recounts: the pick shows as won again.
    Open();
    // Picking only changed the marker and left the stored 1 alone, so the recount finds the
    // country won.
    EXPECT_EQ(Markers(2, 2), k_Won);
}

TEST_F(WorldMapTest, StartControlBeginsTheFirstMatchOfTheTournament) {
    Open();
    map->SelectContinent(1);
    // A country has to be picked first, since the start control stays off until then.
    map->SelectLevel(4);
    game->Match = 2; // left over from an earlier tournament
    Button(*map->TapToStartButton).Click();
    Frames(1);
    // A leftover 2 would make the first match count as the final, so starting has to reset it.
    EXPECT_EQ(game->Match, 0);
    EXPECT_FALSE(game->IsPVP);
    EXPECT_EQ(ArenaName(), "Arena1v1");
    EXPECT_EQ(game->PlayerList.size(), 2u);
    EXPECT_TRUE(game->IsGameStarted);
    EXPECT_TRUE(Root("InGameCanvas").ActiveSelf());
    EXPECT_TRUE(Root("TournamentTopUICanvas").ActiveSelf());
    EXPECT_FALSE(Root("TournamentLevelSelectCanvas").ActiveSelf());
    EXPECT_EQ(game->SelectedCountryName, CountryName(1, 4));
}

TEST_F(WorldMapTest, ScrollKeepsTheOverviewWithinItsLimits) {
    MapScroll& scroll = *map->MapScrollView->GetComponent<MapScroll>();
    // Despite their names, the minimum is the larger number: the content may lie anywhere between
    // x = -2000 and x = 0, because it moves left as the player scrolls on.
    scroll.LimitMin = 0.0f;
    scroll.LimitMax = -2000.0f;
    struct Case {
        engine::Vec2 From;
        engine::Vec2 To;
    };
    // Past either end x is pulled back to the limit and y is set to 0: 300 becomes 0 and -2500
    // becomes -2000. At -700 nothing is out of range, so even the y of 40 has to survive.
    for (const Case& c : {Case{{300.0f, 40.0f}, {0.0f, 0.0f}}, Case{{-2500.0f, 40.0f}, {-2000.0f, 0.0f}},
                          Case{{-700.0f, 40.0f}, {-700.0f, 40.0f}}}) {
        scroll.Content->SetAnchoredPosition(c.From);
        scroll.CheckLimit();
        EXPECT_EQ(scroll.Content->AnchoredPosition().x, c.To.x) << c.From.x;
        EXPECT_EQ(scroll.Content->AnchoredPosition().y, c.To.y) << c.From.x;
    }
}

// ---------------------------------------------------------------------------------------------
// Motion components of the tournament screens

class TournamentMotionTest : public FlowFixture {
protected:
    engine::UiImage& Image(const std::string& i_Name, engine::SceneObject* i_Parent) {
        return world.CreateObject(i_Name, i_Parent).AddComponent<engine::UiImage>();
    }
    engine::UiLabel& Text(const std::string& i_Name, engine::SceneObject* i_Parent) {
        return world.CreateObject(i_Name, i_Parent).AddComponent<engine::UiLabel>();
    }
};

// The five colours all differ, so a colour read back tells which setting it came from. In the
// strip test red is given to no setting and therefore marks what was never touched.
constexpr engine::Color k_Complete{0.0f, 1.0f, 0.0f};
constexpr engine::Color k_Current{0.0f, 0.0f, 1.0f};
constexpr engine::Color k_UnActive{0.5f, 0.5f, 0.5f};
constexpr engine::Color k_Stale{1.0f, 0.0f, 0.0f};
constexpr engine::Color k_White = engine::Color::White();

TEST_F(TournamentMotionTest, MatchProgressStripMarksTheMatchesWon) {
    // Each row gives the final state for one match. In match 1 the third stage stays red with its
    // check mark still on, as it was set up. In match 2 the first pole fills to 1 yet keeps its
    // red, so filling and colouring are separate effects.
    struct Case {
        int Match;
        std::array<engine::Color, 3> Backgrounds;
        std::array<engine::Color, 3> Texts;
        std::array<bool, 3> Checks;
        std::array<bool, 3> Completed; // first child of each stage
        std::array<float, 2> Fills;
        std::array<engine::Color, 2> Poles;
        int CursorAt; // stage the cursor ends on, -1 where it stays
    };
    // The strip starts stale: red everywhere, only the last check mark on. Match 0 resets it first;
    // matches 1 and 2 leave what their first step does not touch.
    const std::vector<Case> cases = {
        {0, {k_Complete, k_White, k_White}, {k_White, k_UnActive, k_UnActive}, {true, false, false},
         {true, false, false}, {1.0f, 0.0f}, {k_Current, k_Current}, 1},
        {1, {k_Complete, k_Complete, k_Stale}, {k_White, k_White, k_Stale}, {true, true, true}, {true, true, false},
         {1.0f, 1.0f}, {k_Complete, k_Stale}, 2},
        {2, {k_Complete, k_Complete, k_Complete}, {k_Stale, k_Stale, k_White}, {true, true, true}, {true, true, true},
         {1.0f, 1.0f}, {k_Stale, k_Complete}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Match " + std::to_string(c.Match));
        world.BeginBatch();
        engine::SceneObject& strip = world.CreateObject("MatchProgress" + std::to_string(c.Match));
        // The strip is off before the component is added, so the show cannot start with references
        // or colours unset.
        strip.SetActive(false);
        MatchProgressTween& tween = strip.AddComponent<MatchProgressTween>();
        tween.CompleteColor = k_Complete;
        tween.CurrentColor = k_Current;
        tween.UnActiveColor = k_UnActive;
        engine::SceneObject& poles = world.CreateObject("Poles", &strip);
        tween.Pole1 = &Image("Pole1", &poles);
        tween.Pole2 = &Image("Pole2", &poles);
        for (int s = 0; s < 3; ++s) {
            engine::UiImage& background = Image("Stage" + std::to_string(s), &strip);
            // Stages stand at x = 0, 100 and 200 while the cursor starts at -10, so its final x
            // tells which stage it reached or that it never moved.
            background.Object().SetPosition({100.0f * static_cast<float>(s), 50.0f, 0.0f});
            // Created before the caption and the check mark because the check below looks it up as
            // child 0 of the stage.
            world.CreateObject("Completed", &background.Object()).SetActive(false);
            tween.Backgrounds.emplace_back(&background);
            tween.Textes.emplace_back(&Text("Caption", &background.Object()));
            engine::SceneObject& mark = world.CreateObject("Check", &background.Object());
            mark.SetActive(s == 2);
            tween.CheckMarks.emplace_back(&mark);
            background.SetColor(k_Stale);
            tween.Textes.back()->SetColor(k_Stale);
        }
        for (engine::UiImage* pole : {tween.Pole1.Get(), tween.Pole2.Get()}) {
            pole->SetColor(k_Stale);
            pole->SetFillAmount(0.0f);
        }
        tween.Cursor = &world.CreateObject("Cursor", &strip);
        tween.Cursor->SetPosition({-10.0f, -10.0f, 0.0f});
        world.EndBatch();

        // The match number has to be set before the strip is switched on, since that starts the
        // show and the number decides which steps it takes.
        game->Match = c.Match;
        strip.SetActive(true);
        Seconds(0.3f); // first step done, the cursor not yet travelling
        EXPECT_EQ(tween.Cursor->Position().x, -10.0f);
        // Brings the total to 1.1 s, by which time the cursor has arrived and both poles are at
        // their final fill.
        Seconds(0.8f);
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(tween.Backgrounds[s]->Color(), c.Backgrounds[s]) << s;
            EXPECT_EQ(tween.Textes[s]->Color(), c.Texts[s]) << s;
            EXPECT_EQ(tween.CheckMarks[s]->ActiveSelf(), c.Checks[s]) << s;
            EXPECT_EQ(tween.Backgrounds[s]->Object().Child(0).ActiveSelf(), c.Completed[s]) << s;
        }
        EXPECT_FLOAT_EQ(tween.Pole1->FillAmount(), c.Fills[0]);
        EXPECT_FLOAT_EQ(tween.Pole2->FillAmount(), c.Fills[1]);
        EXPECT_EQ(tween.Pole1->Color(), c.Poles[0]);
        EXPECT_EQ(tween.Pole2->Color(), c.Poles[1]);
        // Stage 1 gives 100 and stage 2 gives 200; -1 expects the starting -10.
        const float cursorX = c.CursorAt < 0 ? -10.0f : 100.0f * static_cast<float>(c.CursorAt);
        EXPECT_FLOAT_EQ(tween.Cursor->Position().x, cursorX);
    }
}

TEST_F(TournamentMotionTest, RoundCaptionShowsTheContinueControlAfterBothSteps) {
    world.BeginBatch();
    engine::SceneObject& panel = world.CreateObject("RoundPanel");
    panel.SetActive(false);
    RoundWinTween& tween = panel.AddComponent<RoundWinTween>();
    tween.RoundText = &Text("RoundText", &panel);
    tween.RoundTextBG = &Image("RoundTextBG", &panel);
    tween.Checkmark = &Image("Checkmark", &panel);
    tween.CompleteText = &Text("CompleteText", &panel);
    tween.TapToContinueButton = &world.CreateObject("TapToContinue", &panel);
    // Each start colour differs from its end colour, so reading the end colour later proves that
    // the fade ran to its end.
    tween.StartColorRoundText = k_Stale;
    tween.EndColorRoundText = k_White;
    tween.StartColorRoundTextBG = engine::Color::Clear();
    tween.EndColorRoundTextBG = k_Current;
    tween.StartColorCompleteText = engine::Color::Clear();
    tween.EndColorCompleteText = k_Complete;
    world.EndBatch();

    // The first pass leaves the caption and the button on. The second pass therefore fails unless
    // switching the panel on hides them again.
    for (int showing = 0; showing < 2; ++showing) { // each showing starts over
        SCOPED_TRACE(showing);
        panel.SetActive(true);
        Frames(1);
        EXPECT_FALSE(tween.CompleteText->Object().ActiveSelf());
        EXPECT_FALSE(tween.TapToContinueButton->ActiveSelf());
        // The steps are told apart by time: at 0.4 s the caption is on without the button, and by
        // 0.55 s the button has followed.
        Seconds(0.4f);
        EXPECT_TRUE(tween.CompleteText->Object().ActiveSelf());
        EXPECT_FALSE(tween.TapToContinueButton->ActiveSelf());
        Seconds(0.15f);
        EXPECT_TRUE(tween.TapToContinueButton->ActiveSelf());
        EXPECT_EQ(tween.RoundText->Color(), k_White);
        EXPECT_EQ(tween.RoundTextBG->Color(), k_Current);
        EXPECT_EQ(tween.CompleteText->Color(), k_Complete);
        EXPECT_FLOAT_EQ(tween.Checkmark->Object().LocalScale().x, 1.0f);
        // Without switching off here, the next SetActive(true) would change nothing and no new
        // showing would begin.
        panel.SetActive(false);
    }
}

class MatchWonTweenTest : public TournamentMotionTest {
protected:
    void SetUp() override {
        TournamentMotionTest::SetUp();
        world.BeginBatch();
        engine::SceneObject& camera = world.CreateObject("Camera");
        moneyFx = &world.CreateObject("MoneyFx", &camera);
        moneyFx->SetActive(false);
        // The money effect hangs on the camera and the tween is given no reference to it, so the
        // camera must be the game's main one for the burst to be seen. The assertion at the end of
        // SetUp guards this.
        camera.AddComponent<CameraBehaviour>().MoneyFx = moneyFx;
        panel = &world.CreateObject("MatchWonPanel");
        panel->SetActive(false);
        tween = &panel->AddComponent<MatchWonTween>();
        for (int k = 0; k < 3; ++k) {
            tween->Panels.emplace_back(&world.CreateObject("Panel" + std::to_string(k), panel).AddComponent<engine::UiRect>());
            // All panels get the same anchors. Horizontally they open from 0..1 to -1..2, so a
            // finished opening can be read from any one of them.
            tween->AnchorStartMin.push_back({0.0f, 0.0f});
            tween->AnchorStartMax.push_back({1.0f, 1.0f});
            tween->AnchorEndMin.push_back({-1.0f, 0.0f});
            tween->AnchorEndMax.push_back({2.0f, 1.0f});
        }
        text = &world.CreateObject("TapText", panel);
        tween->TextToDisable.emplace_back(text);
        tween->RaysImage = &world.CreateObject("Rays", panel);
        tween->TrophyImage = &Image("Trophy", panel);
        tween->RewardPanel = &world.CreateObject("Reward", panel).AddComponent<engine::UiRect>();
        // White with zero alpha, so the trophy starts invisible and its alpha shows how far the
        // fade has come.
        tween->StartAlpha = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
        world.EndBatch();
        Frames(1);
        ASSERT_EQ(game->MainCamera.Get(), camera.GetComponent<CameraBehaviour>());
    }

    // True only while all panels are on. A false result means that at least one is off, not that
    // every one is.
    bool PanelsOn() const {
        for (const auto& p : tween->Panels)
            if (!p->Object().ActiveSelf()) return false;
        return true;
    }
    bool RewardOn() const { return tween->RewardPanel->Object().ActiveSelf(); }
    bool TrophyOn() const { return tween->TrophyImage->Object().ActiveSelf(); }

    engine::SceneObject* panel = nullptr;
    engine::SceneObject* moneyFx = nullptr;
    engine::SceneObject* text = nullptr;
    MatchWonTween* tween = nullptr;
};

// The checkpoints fall between the steps of the sequence rather than on them, so a frame more or
// less does not change the outcome. Changing a step's length means moving these times as well.
TEST_F(MatchWonTweenTest, WithoutATapThePanelRunsTrophyThenRewardThenCloses) {
    panel->SetActive(true);
    Seconds(0.25f);
    EXPECT_TRUE(PanelsOn());
    // The tap text stays because only a tap hides it.
    EXPECT_TRUE(text->ActiveSelf());
    EXPECT_FALSE(TrophyOn());
    EXPECT_FALSE(RewardOn());
    Seconds(0.5f); // 0.75 s: the trophy fading in
    EXPECT_TRUE(TrophyOn());
    // Strictly between 0 and 1, so this catches the trophy in mid-fade; a trophy that popped in at
    // full alpha would fail.
    EXPECT_GT(tween->TrophyImage->Color().a, 0.0f);
    EXPECT_LT(tween->TrophyImage->Color().a, 1.0f);
    EXPECT_NE(tween->RaysImage->LocalEulerAngles().z, 0.0f);
    Seconds(1.5f); // 2.25 s: shrinking, no reward yet
    EXPECT_FALSE(RewardOn());
    EXPECT_FALSE(moneyFx->ActiveSelf());
    Seconds(0.5f); // 2.75 s: burst, reward growing
    EXPECT_TRUE(RewardOn());
    EXPECT_TRUE(moneyFx->ActiveSelf());
    EXPECT_TRUE(PanelsOn());
    Seconds(0.35f); // 3.1 s
    EXPECT_FALSE(PanelsOn());
    EXPECT_FLOAT_EQ(tween->RewardPanel->Object().LocalScale().x, 1.0f);
}

TEST_F(MatchWonTweenTest, TapOpensThePanelsAndTheRewardOpensOnlyOnce) {
    // From here the total runs 0.8 s at the tap, 1.85 s with the panels open, 2.4 s with them
    // closed and 2.7 s at the last check.
    panel->SetActive(true);
    Seconds(0.8f);
    tween->TapToOpen();
    EXPECT_FALSE(text->ActiveSelf());
    Seconds(1.05f); // the panels have opened: the reward is shown
    // Anchors are compared exactly, so the tween has to finish on its end values.
    EXPECT_EQ(tween->Panels[2]->AnchorMin().x, -1.0f);
    EXPECT_EQ(tween->Panels[0]->AnchorMax().x, 2.0f);
    EXPECT_TRUE(RewardOn());
    Seconds(0.55f);
    EXPECT_FALSE(PanelsOn());
    // The trophy sequence reaches the reward later; it must not open it a second time.
    Seconds(0.3f); // 2.7 s: past the trophy sequence's end at 2.5 s
    // A second opening at 2.5 s would restart the growth and leave the scale below 1 only 0.2 s
    // later; it would also be out of step with the panels, which have already closed.
    EXPECT_FLOAT_EQ(tween->RewardPanel->Object().LocalScale().x, 1.0f);
    EXPECT_FALSE(PanelsOn());
}

} // namespace
