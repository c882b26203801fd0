#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "content/SceneCatalog.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "frame/AssetFolder.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"
#include "ui/UiManager.h"

// The game as it ships, for tests that drive it whole: the data files from the source tree, and
// the real start scene in a fresh world with an in-memory store, seeded for a repeatable run.
namespace shipped {

inline void LoadAssets() {
    const std::filesystem::path assets = RD_SOURCE_ASSETS_DIR;
    ZorvikSDKSlim::AssetFolder::SetPath(assets);
    GameSettings::SetInstance(std::make_unique<GameSettings>(GameSettings::LoadFromFile(assets / "game_settings.json")));
    GameConfig::SetInstance(std::make_unique<GameConfig>(GameConfig::LoadFromFile(assets / "game_config.json")));
}

// A named player opens on the start screen rather than the name screen; i_Kilos thousands of
// dollars are their balance when not zero.
inline std::unique_ptr<engine::World> StartScene(uint64_t i_Seed, const std::string& i_PlayerName, int i_Kilos = 0) {
    engine::Log::SetEnabled(false);
    LoadAssets();
    engine::Random::Seed(i_Seed);
    auto world = std::make_unique<engine::World>();
    world->MakeCurrent();
    world->SetStore(engine::KeyValueStore::InMemory());
    world->Store().SetString("PlayerName", i_PlayerName);
    if (i_Kilos != 0) world->Store().SetInt("Kilos", i_Kilos);
    SceneCatalog::Register(*world);
    world->LoadScene(SceneCatalog::k_StartScene);
    return world;
}

inline constexpr float k_Frame = 1.0f / 60.0f;

inline void Run(engine::World& io_World, float i_Seconds) {
    for (int i = 0; i < static_cast<int>(i_Seconds / k_Frame); ++i) io_World.Step(k_Frame);
}

inline bool Shown(const engine::Ref<engine::SceneObject>& i_Root) { return i_Root && i_Root->ActiveInHierarchy(); }

// Plays the rounds of a started duel as a player would, through the screens' controls, until it is
// won or lost; false if it never ends.
inline bool PlayDuel(engine::World& io_World) {
    UiManager* ui = UiManager::Instance.Get();
    GameManager* game = GameManager::Instance();
    for (int step = 0; step < 200; ++step) {
        if (Shown(ui->GameWonCanvas) || Shown(ui->GameLostCanvas)) return true;
        if (Shown(ui->GameDrawCanvas) || Shown(ui->GameDrawSurvivorsCanvas)) {
            ui->NextRound();
            Run(io_World, 0.5f);
            continue;
        }
        const PlayerController* human = game->PlayerList.empty() ? nullptr : game->PlayerList[0].Get();
        if (human && human->IsHolding()) {
            ui->SetPointerDown(true);
            Run(io_World, 1.0f);
            ui->SetPointerUp(true);
        }
        Run(io_World, 0.5f);
    }
    return false;
}

} // namespace shipped
