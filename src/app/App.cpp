#include "app/App.h"

#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/AssetLocator.h"
#include "content/SceneCatalog.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "frame/AssetFolder.h"
#include "game/ConfigError.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"

namespace {
constexpr const char* k_StoreFile = "store.db";
}

int App::Run(std::ostream& o_Out, std::ostream& o_Err) {
    if (m_Options.DumpStore) return DumpStore(o_Out);
    if (!LoadAssets(o_Err)) return 2;

    engine::World world;
    world.MakeCurrent();
    engine::Platform::SetPersistentDataPath(m_Options.DataDir);
    engine::Platform::SetHeadless(m_Options.Headless);
    world.SetStore(engine::KeyValueStore::OpenFile(m_Options.DataDir / k_StoreFile));
    SceneCatalog::Register(world);
    world.LoadScene(SceneCatalog::k_StartScene);

    const int frames = m_Options.Frames.value_or(0);
    if (!m_Options.Headless && !m_Options.Frames) {
        o_Err << "revolver-duel: no window front-end in this build yet; use --headless --frames N\n";
    }
    for (int i = 0; i < frames; ++i) world.Step(k_HeadlessFrame);
    world.Quit();
    return 0;
}

bool App::LoadAssets(std::ostream& o_Err) {
    const std::filesystem::path folder = m_Options.AssetsDir.empty() ? AssetLocator::Find() : m_Options.AssetsDir;
    ZorvikSDKSlim::AssetFolder::SetPath(folder);
    try {
        // Both files are read whole before anything runs: the game never starts half-configured.
        GameSettings::SetInstance(std::make_unique<GameSettings>(
            GameSettings::LoadFromFile(folder / GameSettings::k_AssetFile)));
        GameConfig::SetInstance(std::make_unique<GameConfig>(GameConfig::LoadFromFile(folder / GameConfig::k_AssetFile)));
    } catch (const ConfigError& e) {
        o_Err << "revolver-duel: " << e.what() << '\n';
        return false;
    }
    return true;
}

int App::DumpStore(std::ostream& o_Out) {
    const std::filesystem::path file = m_Options.DataDir / k_StoreFile;
    if (!std::filesystem::exists(file)) return 0; // nothing saved yet: an empty dump, and no file made
    auto store = engine::KeyValueStore::OpenFile(file);
    for (const auto& entry : store->Entries()) {
        o_Out << entry.Key << '\t' << engine::KeyValueStore::KindName(entry.Kind) << '\t';
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>) {
                    std::ostringstream text;
                    text << std::setprecision(9) << v;
                    o_Out << text.str();
                } else {
                    o_Out << v;
                }
            },
            entry.Value);
        o_Out << '\n';
    }
    return 0;
}
