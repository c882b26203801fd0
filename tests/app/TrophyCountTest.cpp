// The trophy button on the start screen counts the won countries out of all the map's countries
// from the first launch on, before the world map has ever been opened.
#include <gtest/gtest.h>

#include <string>

#include "common/ShippedStartScene.h"
#include "engine/log/Log.h"
#include "game/GameConfig.h"
#include "ui/UiManager.h"

namespace {

std::string TrophyText() { return UiManager::Instance->TournamentProgressButtonText->Text(); }

TEST(TrophyCountTest, FirstStartScreenCountsEveryCountryOfTheMap) {
    auto world = shipped::StartScene(5, "Tester");
    shipped::Run(*world, 0.5f);
    const std::size_t total = GameConfig::Instance()->Player.Countries.size();
    ASSERT_NE(total, 20u) << "the stored default would hide the fault";
    EXPECT_EQ(TrophyText(), "0/" + std::to_string(total));

    // Opening the map recounts and finds the same.
    UiManager::Instance->TournamentLevelSelectUI();
    shipped::Run(*world, 0.2f);
    UiManager::Instance->StartScreenUI();
    EXPECT_EQ(TrophyText(), "0/" + std::to_string(total));
    world.reset();
    engine::Log::SetEnabled(true);
}

TEST(TrophyCountTest, CountriesWonInAnEarlierRunAreCountedAtLaunch) {
    shipped::LoadAssets();
    const std::vector<Country>& countries = GameConfig::Instance()->Player.Countries;
    ASSERT_GE(countries.size(), 3u);
    engine::Log::SetVerbose(false);
    engine::World world;
    world.MakeCurrent();
    world.SetStore(engine::KeyValueStore::InMemory());
    world.Store().SetString("PlayerName", "Tester");
    world.Store().SetInt(countries[0].Name, 1);
    world.Store().SetInt(countries[2].Name, 1);
    // A stale counter from an older map is replaced.
    world.Store().SetInt("TournamentProgress", 7);
    SceneCatalog::Register(world);
    world.LoadScene(SceneCatalog::k_StartScene);
    shipped::Run(world, 0.5f);
    EXPECT_EQ(TrophyText(), "2/" + std::to_string(countries.size()));
    engine::Log::SetVerbose(true);
}

} // namespace
