#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "content/SceneCatalog.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "frame/AssetFolder.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"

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

} // namespace shipped
