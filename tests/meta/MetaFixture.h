#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "common/ShippedStartScene.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/time/DateTime.h"
#include "frame/DateTimeText.h"
#include "frame/ManagersBase.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "ui/RecordingAdapter.h"
#include "ui/UiManager.h"

// The shipped start scene on a fixed wall clock, with rewarded videos answered by the test through
// a recording adapter. A test may change the tuning and the stored values before the scene loads.
class MetaFixture : public ::testing::Test {
protected:
    // Half a second past a whole second, so stored times (whole seconds) lie just behind it.
    static engine::DateTime Start() { return engine::DateTime::FromCivil(2026, 3, 10, 10, 0, 0, 500); }

    void SetUp() override {
        engine::Log::SetEnabled(false);
        const std::filesystem::path assets = RD_SOURCE_ASSETS_DIR;
        ZorvikSDKSlim::AssetFolder::SetPath(assets);
        GameSettings::SetInstance(
            std::make_unique<GameSettings>(GameSettings::LoadFromFile(assets / "game_settings.json")));
        auto tuning = std::make_unique<GameConfig>(GameConfig::LoadFromFile(assets / "game_config.json"));
        Tune(*tuning);
        config = tuning.get();
        GameConfig::SetInstance(std::move(tuning));
        engine::Random::Seed(11);
        world = std::make_unique<engine::World>();
        world->MakeCurrent();
        world->SetStore(engine::KeyValueStore::InMemory());
        world->Wall().SetFixed(Start());
        Store().SetString("PlayerName", "Tester");
        Prepare(Store());
        SceneCatalog::Register(*world);
        world->LoadScene(SceneCatalog::k_StartScene);
        ui = UiManager::Instance.Get();
        game = GameManager::Instance();
        storage = StorageManager::Instance();
        Managers::Instance()->Ads->IMediationNetwork = &adapter;
        Frames(2);
    }

    void TearDown() override { GameConfig::SetInstance(nullptr); }

    virtual void Tune(GameConfig&) {}
    virtual void Prepare(engine::KeyValueStore&) {}

    engine::KeyValueStore& Store() { return world->Store(); }
    void Frames(int i_Count) {
        for (int i = 0; i < i_Count; ++i) world->Step(shipped::k_Frame);
    }
    void Seconds(float i_Seconds) { Frames(static_cast<int>(i_Seconds / shipped::k_Frame) + 1); }
    // The wall clock i_Seconds after the start, and that time as a stored timer text.
    void ClockAt(double i_Seconds) { world->Wall().SetFixed(Start().AddSeconds(i_Seconds)); }
    static std::string TimerText(double i_SecondsFromStart) {
        return ZorvikSDKSlim::DateTimeText::FormatGeneral(Start().AddSeconds(i_SecondsFromStart));
    }
    // Answers the last rewarded video.
    void VideoSucceeds() {
        ASSERT_FALSE(adapter.RewardVideos.empty());
        adapter.RewardVideos.back()->OnSuccess();
        adapter.RewardVideos.back()->OnClosed(true);
    }
    void VideoFails() {
        ASSERT_FALSE(adapter.RewardVideos.empty());
        adapter.RewardVideos.back()->OnFailed(IAdNetworkError(1, "no fill"));
    }
    void VideoSkipped() {
        ASSERT_FALSE(adapter.RewardVideos.empty());
        adapter.RewardVideos.back()->OnClosed(false);
    }
    static MoneyConverter Coins(int32_t i_Coins) {
        return MoneyConverter(0, 0, 0, 0, 0, 0, i_Coins / 1000, i_Coins % 1000);
    }
    void SetBalance(const MoneyConverter& i_Money) {
        game->PlayerMoney = i_Money;
        StorageManager::Instance()->SaveMoney(game->PlayerMoney);
        GameManager::OnMoneyChanged.Raise();
    }

    std::unique_ptr<engine::World> world;
    RecordingAdapter adapter;
    GameConfig* config = nullptr;
    UiManager* ui = nullptr;
    GameManager* game = nullptr;
    StorageManager* storage = nullptr;
};
