// The scripted player plays through the controls as a finger does: its taps and holds arrive as
// presses of the controls under the pointer, and it waits for a control it cannot tap yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Autoplay.h"
#include "common/ShippedStartScene.h"
#include "game/Country.h"
#include "game/GameConfig.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTouchArea.h"
#include "ui/UiManager.h"

namespace {

engine::SceneObject* FindNamed(engine::SceneObject& i_Root, const std::string& i_Name) {
    if (i_Root.Name() == i_Name) return &i_Root;
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i)
        if (engine::SceneObject* found = FindNamed(i_Root.Child(i), i_Name)) return found;
    return nullptr;
}

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = shipped::StartScene(21, "Tester", 5);
        ui = UiManager::Instance.Get();
        // Every press of every control, by the control's name, and whether the pointer was where
        // the control is drawn (on the reference screen, pointer positions are screen pixels).
        for (engine::UiTouchArea* area : world->FindComponents<engine::UiTouchArea>(true)) {
            const engine::SceneObject* object = &area->Object();
            area->Pressed.Subscribe([this, object](const engine::UiPointerEvent& i_Pointer) {
                presses.push_back(object->Name());
                if (!reference.Covers(*object, i_Pointer.Position)) pressedElsewhere.push_back(object->Name());
            });
        }
    }
    void TearDown() override {
        player.reset();
        world.reset();
        engine::Log::SetEnabled(true);
    }
    // Frames of the scripted player; false once it has played all its games.
    bool Play(float i_Seconds) {
        for (int i = 0; i < static_cast<int>(i_Seconds / App::k_HeadlessFrame); ++i) {
            world->Step(App::k_HeadlessFrame);
            if (!player->Update()) return false;
        }
        return true;
    }
    int PressesOf(const std::string& i_Name) const { return static_cast<int>(std::count(presses.begin(), presses.end(), i_Name)); }

    std::unique_ptr<engine::World> world;
    UiManager* ui = nullptr;
    std::ostringstream transcript;
    std::unique_ptr<Autoplay> player;
    const engine::UiLayout reference{1080, 1920};
    std::vector<std::string> presses;
    std::vector<std::string> pressedElsewhere;
};

TEST_F(AutoplayTest, ATournamentIsPlayedThroughPressesOfTheDrawnControls) {
    player = std::make_unique<Autoplay>(*world, Autoplay::Mode::Tournament, 1, transcript);
    bool finished = false;
    for (int minute = 0; minute < 10 && !finished; ++minute) finished = !Play(60.0f);
    ASSERT_TRUE(finished) << transcript.str();
    EXPECT_EQ(PressesOf("TournamentButton"), 1);
    EXPECT_GE(PressesOf("OpenContinentButton"), 1);
    EXPECT_GE(PressesOf("TapToStartButton"), 1);
    EXPECT_GE(PressesOf("DuelTouchArea"), 1) << "the power bar is held through the duel's touch area";
    EXPECT_TRUE(pressedElsewhere.empty()) << "each press came where its control is drawn: "
                                          << ::testing::PrintToString(pressedElsewhere);
}

TEST_F(AutoplayTest, AContinentOffTheScreenIsDraggedIntoSightBeforeItIsOpened) {
    // Every country won but those of the last continent, whose card lies beyond the screen's edge.
    const std::vector<Country>& countries = GameConfig::Instance()->Player.Countries;
    ASSERT_FALSE(countries.empty());
    const std::string last = countries.back().Continent;
    std::string wanted;
    for (const Country& country : countries) {
        if (country.Continent != last) world->Store().SetInt(country.Name, 1);
        else if (wanted.empty()) wanted = country.Name;
    }
    player = std::make_unique<Autoplay>(*world, Autoplay::Mode::Tournament, 1, transcript);
    for (int second = 0; second < 60 && transcript.str().find("tournament in") == std::string::npos; ++second)
        Play(1.0f);
    EXPECT_NE(transcript.str().find("tournament in " + wanted), std::string::npos) << transcript.str();
    EXPECT_GE(PressesOf("MapScrollView"), 1) << "the map was dragged";
    EXPECT_TRUE(pressedElsewhere.empty()) << ::testing::PrintToString(pressedElsewhere);
}

TEST_F(AutoplayTest, AControlThatCannotBeTappedYetIsWaitedFor) {
    shipped::Run(*world, 1.0f);
    ASSERT_TRUE(shipped::Shown(ui->StartScreenCanvas));
    engine::SceneObject& button = *FindNamed(*ui->StartScreenCanvas, "TournamentButton");
    engine::UiButton& tap = *button.GetComponent<engine::UiButton>();
    player = std::make_unique<Autoplay>(*world, Autoplay::Mode::Tournament, 1, transcript);
    // The start screen's own visits (chests, wheel, store) would leave the screen, or close the
    // store laid over it, while the hindrances are on: only the tap on the mode control is watched.
    player->SetMetaVisits(false);

    struct Hindrance {
        const char* Name;
        std::function<void()> Put;
        std::function<void()> Lift;
    };
    engine::SceneObject* shop = ui->ShopCanvas.Get();
    const Hindrance hindrances[] = {
        {"faded", [&] { tap.SetInteractable(false); }, [&] { tap.SetInteractable(true); }},
        {"still popping in", [&] { button.SetLocalScale({0.6f, 0.6f, 1.0f}); }, [&] { button.SetLocalScale({1, 1, 1}); }},
        {"covered by the store", [&] { shop->SetActive(true); }, [&] { shop->SetActive(false); }},
    };
    for (const Hindrance& h : hindrances) {
        SCOPED_TRACE(h.Name);
        h.Put();
        Play(3.0f);
        EXPECT_TRUE(presses.empty()) << "nothing is tapped while the control cannot be: "
                                     << ::testing::PrintToString(presses);
        EXPECT_FALSE(shipped::Shown(ui->TournamentLevelSelectCanvas));
        EXPECT_TRUE(shipped::Shown(ui->StartScreenCanvas));
        h.Lift();
    }
    Play(3.0f);
    EXPECT_EQ(PressesOf("TournamentButton"), 1) << "tapped once it can be";
    EXPECT_TRUE(shipped::Shown(ui->TournamentLevelSelectCanvas));
}

TEST_F(AutoplayTest, DoubleOrNothingSaysItStakesTheWinJustMade) {
    player = std::make_unique<Autoplay>(*world, Autoplay::Mode::Bet, 30, transcript);
    player->SetMetaVisits(false);
    bool finished = false;
    for (int minute = 0; minute < 60 && !finished; ++minute) finished = !Play(60.0f);
    ASSERT_TRUE(finished);
    // The first double after a bet stakes that bet's win; a double of a double stakes a win the
    // transcript does not show, so only first doubles are checked.
    const std::regex bet(R"(^bet \$\S+, to win (\$\S+)$)");
    const std::regex doubled(R"(^double or nothing with (\$\S+)$)");
    std::istringstream lines(transcript.str());
    std::string win;
    int checked = 0;
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, m, bet)) {
            win = m[1];
        } else if (std::regex_match(line, m, doubled)) {
            if (!win.empty()) {
                EXPECT_EQ(m[1], win) << line;
                ++checked;
            }
            win.clear();
        }
    }
    EXPECT_GT(checked, 0) << "no double was played";
}

} // namespace
