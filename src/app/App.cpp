#include "app/App.h"

#include <cstdlib>
#include <iomanip>
#include <ostream>
#include <random>
#include <sstream>

#include "app/AssetLocator.h"
#include "app/Autoplay.h"
#include "app/ScreenshotTaker.h"
#include "app/WindowFrontEnd.h"
#include "content/ArenaBuilder.h"
#include "content/ReferenceCheck.h"
#include "content/SceneCatalog.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/render/ScreenshotRecorder.h"
#include "engine/store/KeyValueStore.h"
#include "frame/AssetFolder.h"
#include "game/ConfigError.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"
#include "ui/UiManager.h"

namespace {
constexpr const char* k_StoreFile = "store.db";
// Longest a scripted game may take before the run is called stuck (game seconds).
constexpr double k_MaxSecondsPerGame = 3600.0;

// Screen references whose components come with the store and the reward pop-up, still to be
// built; until then they are reported but do not stop the game.
bool IsAwaitedFeature(const std::string& i_Field) { return i_Field == "ShopTween" || i_Field == "RewardItem"; }

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
} // namespace

int App::Run(std::ostream& o_Out, std::ostream& o_Err) {
    if (m_Options.DumpStore) return DumpStore(o_Out);
    if (!LoadAssets(o_Err)) return 2;
    if (!m_Options.ScreenshotDir.empty()) {
        const std::string problem = engine::ScreenshotRecorder::PrepareDirectory(m_Options.ScreenshotDir);
        if (!problem.empty()) {
            o_Err << "revolver-duel: --screenshot-dir " << m_Options.ScreenshotDir.string() << ": " << problem << '\n';
            return 2;
        }
    }

    // With a display the game opens its window; without one (or --headless) a run with no
    // options plays one scripted game, so it shows the game working anywhere.
    const bool window = !m_Options.Headless && !m_Options.AutoplayMode && HasDisplay();
    if (m_Options.NoOptions && !window) {
        m_Options.Headless = true;
        m_Options.AutoplayMode = "all";
    }
    if (m_Options.AutoplayMode) return RunAutoplay(o_Out, o_Err);

    engine::World world;
    world.MakeCurrent();
    engine::Platform::SetPersistentDataPath(m_Options.DataDir);
    engine::Platform::SetHeadless(m_Options.Headless);
    world.SetStore(engine::KeyValueStore::OpenFile(m_Options.DataDir / k_StoreFile));
    if (m_Options.Seed) engine::Random::Seed(*m_Options.Seed);
    SceneCatalog::Register(world);
    world.LoadScene(SceneCatalog::k_StartScene);
    if (!CheckScene(o_Err)) return 2;

    if (window) {
        if (m_Options.Seed) engine::Random::Seed(*m_Options.Seed);
        else engine::Random::Seed(std::random_device{}());
        return WindowFrontEnd::Run(world, o_Err, m_Options.Frames.value_or(0)) ? 0 : 1;
    }
    std::unique_ptr<ScreenshotTaker> screenshots;
    if (!m_Options.ScreenshotDir.empty())
        screenshots = std::make_unique<ScreenshotTaker>(m_Options.ScreenshotDir, m_Options.ScreenshotWidth,
                                                        m_Options.ScreenshotHeight);
    const int frames = m_Options.Frames.value_or(0);
    try {
        for (int i = 0; i < frames; ++i) {
            world.Step(k_HeadlessFrame);
            if (screenshots) screenshots->AfterFrame(world);
        }
    } catch (const ScreenshotTaker::WriteFailed& e) {
        world.Quit();
        o_Err << "revolver-duel: " << e.what() << '\n';
        return 1;
    }
    world.Quit();
    return 0;
}

bool App::CheckScene(std::ostream& o_Err) {
    const UiManager* ui = UiManager::Instance.Get();
    if (!ui) {
        o_Err << "revolver-duel: the start scene has no screen controller\n";
        return false;
    }
    bool complete = true;
    for (const std::string& field : ReferenceCheck::MissingReferences(*ui)) {
        if (IsAwaitedFeature(field)) continue;
        o_Err << "revolver-duel: UiManager." << field << " is not set\n";
        complete = false;
    }
    return complete;
}

int App::RunAutoplay(std::ostream& o_Out, std::ostream& o_Err) {
    const uint64_t seed = m_Options.Seed.value_or(std::random_device{}());
    o_Out << "seed " << seed << '\n';
    engine::Random::Seed(seed);

    engine::World world;
    world.MakeCurrent();
    engine::Platform::SetPersistentDataPath(m_Options.DataDir);
    engine::Platform::SetHeadless(true);
    // A scripted run keeps nothing unless a data folder was named, so the same seed replays it.
    world.SetStore(m_Options.DataDirGiven ? engine::KeyValueStore::OpenFile(m_Options.DataDir / k_StoreFile)
                                          : engine::KeyValueStore::InMemory());
    world.Wall().SetFixed(engine::DateTime::FromCivil(2026, 1, 1, 12, 0, 0));
    world.Wall().SetFollowsFrames(true);

    Autoplay::Mode mode = Autoplay::Mode::All;
    Autoplay::ParseMode(*m_Options.AutoplayMode, mode);
    SceneCatalog::Register(world);
    world.LoadScene(SceneCatalog::k_StartScene);
    if (!CheckScene(o_Err)) return 2;
    Autoplay player(world, mode, m_Options.Games, o_Out);
    std::unique_ptr<ScreenshotTaker> screenshots;
    if (!m_Options.ScreenshotDir.empty())
        screenshots = std::make_unique<ScreenshotTaker>(m_Options.ScreenshotDir, m_Options.ScreenshotWidth,
                                                        m_Options.ScreenshotHeight);

    const auto limit = static_cast<long>(k_MaxSecondsPerGame / k_HeadlessFrame) * m_Options.Games;
    for (long frame = 0; frame < limit; ++frame) {
        world.Step(k_HeadlessFrame);
        try {
            if (screenshots) screenshots->AfterFrame(world);
        } catch (const ScreenshotTaker::WriteFailed& e) {
            world.Quit();
            o_Err << "revolver-duel: " << e.what() << '\n';
            return 1;
        }
        if (!player.Update()) {
            world.Quit();
            return 0;
        }
    }
    world.Quit();
    o_Err << "revolver-duel: the scripted player got stuck after " << player.GamesPlayed() << " of "
          << m_Options.Games << " games\n";
    return 1;
}

bool App::LoadAssets(std::ostream& o_Err) {
    const std::filesystem::path folder = m_Options.AssetsDir.empty() ? AssetLocator::Find() : m_Options.AssetsDir;
    ZorvikSDKSlim::AssetFolder::SetPath(folder);
    try {
        // Both files are read whole before anything runs: the game never starts half-configured.
        GameSettings::SetInstance(std::make_unique<GameSettings>(
            GameSettings::LoadFromFile(folder / GameSettings::k_AssetFile)));
        const std::filesystem::path configFile = folder / GameConfig::k_AssetFile;
        auto config = std::make_unique<GameConfig>(GameConfig::LoadFromFile(configFile));
        ArenaBuilder::CheckLevelNames(config->Levels.Levels, configFile);
        GameConfig::SetInstance(std::move(config));
    } catch (const ConfigError& e) {
        o_Err << "revolver-duel: " << e.what() << '\n';
        return false;
    }
    // The command line's ad network behaviour goes over the settings file's.
    AdsMediationEditor& ads = GameSettings::Instance()->AdsMediation;
    ads.AdNetwork = sdk::ads::AdNetworkSettings::FromText(m_Options.AdsSettings, ads.AdNetwork);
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
