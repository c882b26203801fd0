// The shipped game in a duel of four: the human and three bots at the final of a tournament,
// played round after round through the screens' controls as a person would, each frame told by
// the phase of the round it belongs to. Benchmarks step through it and time only the frames of the
// phase they measure.
#pragma once

#include <filesystem>
#include <memory>

#include "app/App.h"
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

namespace bench {

inline void LoadAssets() {
    engine::Log::SetEnabled(false);
    const std::filesystem::path assets = RD_SOURCE_ASSETS_DIR;
    ZorvikSDKSlim::AssetFolder::SetPath(assets);
    GameSettings::SetInstance(std::make_unique<GameSettings>(GameSettings::LoadFromFile(assets / "game_settings.json")));
    GameConfig::SetInstance(std::make_unique<GameConfig>(GameConfig::LoadFromFile(assets / "game_config.json")));
}

// The start scene as the program builds it, with a named player so it opens on the start screen.
inline std::unique_ptr<engine::World> StartScene(uint64_t i_Seed) {
    LoadAssets();
    engine::Random::Seed(i_Seed);
    auto world = std::make_unique<engine::World>();
    world->MakeCurrent();
    world->SetStore(engine::KeyValueStore::InMemory());
    world->Store().SetString("PlayerName", "Bencher");
    SceneCatalog::Register(*world);
    world->LoadScene(SceneCatalog::k_StartScene);
    // The registry switches the log on as the scene comes up; timing runs without it.
    world->Step(App::k_HeadlessFrame);
    engine::Log::SetEnabled(false);
    return world;
}

inline void Run(engine::World& io_World, float i_Seconds) {
    for (int i = 0; i < static_cast<int>(i_Seconds / App::k_HeadlessFrame); ++i) io_World.Step(App::k_HeadlessFrame);
}

class DuelPhases {
public:
    // Loading: the duelists load their bullets until the power bar waits for the human. Holding: the
    // human holds the bar for a second. Spinning: the barrels spin until the first one fires.
    // Volley: the shots, falls and blood of the next 1.5 s. Settled: the rest of the round, until
    // the next begins.
    enum Phase { Loading, Holding, Spinning, Volley, Settled, k_Phases };
    static constexpr const char* k_Names[k_Phases] = {"loading", "holding", "spinning", "volley", "settled"};

    explicit DuelPhases(uint64_t i_Seed = 5) : m_Seed(i_Seed) { Restart(); }

    engine::World& World() { return *m_World; }
    GameManager& Game() { return *m_Game; }
    // The phase the next frame belongs to.
    Phase Next() const { return m_Phase; }
    // Duels begun anew so far (each in a fresh world).
    int Restarts() const { return m_Restarts; }

    // Steps untimed frames until the next frame is one of i_Phase; returns the world to step it.
    engine::World& Before(Phase i_Phase) {
        while (m_Phase != i_Phase) Step();
        return *m_World;
    }
    // One frame, then the player acts on what it shows.
    void Step() {
        m_World->Step(App::k_HeadlessFrame);
        AfterFrame();
    }
    // The player's turn after a frame stepped by the caller.
    void AfterFrame() {
        m_InPhase += App::k_HeadlessFrame;
        ++m_Frames;
        Act();
    }
    long Frames() const { return m_Frames; }

private:
    void Restart() {
        m_World.reset();
        m_World = StartScene(m_Seed + static_cast<uint64_t>(m_Restarts));
        ++m_Restarts;
        Run(*m_World, 1.0f);
        engine::Log::SetEnabled(false);
        m_Ui = UiManager::Instance.Get();
        m_Game = m_World->FindComponent<GameManager>();
        m_Game->Match = 2;
        m_Game->Tournament();
        m_Ui->StartGame();
        Enter(Loading);
    }
    void Enter(Phase i_Phase) {
        m_Phase = i_Phase;
        m_InPhase = 0;
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& i_Root) { return i_Root && i_Root->ActiveInHierarchy(); }

    void Act() {
        const PlayerController* human = m_Game->PlayerList.empty() ? nullptr : m_Game->PlayerList[0].Get();
        const bool over = !human || Shown(m_Ui->TournamentMatchWinCanvas) || Shown(m_Ui->TournamentWinCanvas) ||
                          Shown(m_Ui->TournamentFailedCanvas);
        // A duel that ended (or got stuck) starts again from a fresh start scene.
        if (m_InPhase > 30.0f || (over && m_Phase != Volley && m_Phase != Settled)) {
            Restart();
            return;
        }
        switch (m_Phase) {
        case Loading:
            if (human->IsHolding()) {
                m_Ui->SetPointerDown(true);
                Enter(Holding);
            }
            break;
        case Holding:
            if (m_InPhase >= 1.0f) {
                m_Ui->SetPointerUp(true);
                Enter(Spinning);
            }
            break;
        case Spinning:
            for (const auto& duelist : m_Game->PlayerList)
                if (duelist && duelist->HasShot) Enter(Volley);
            break;
        case Volley:
            if (m_InPhase >= 1.5f) Enter(Settled);
            break;
        case Settled:
            if (over && m_InPhase >= 1.0f) {
                Restart();
            } else if (Shown(m_Ui->TournamentRoundCanvas)) {
                m_Ui->NextRound();
                Enter(Loading);
            }
            break;
        default: break;
        }
    }

    uint64_t m_Seed;
    int m_Restarts = 0;
    std::unique_ptr<engine::World> m_World;
    UiManager* m_Ui = nullptr;
    GameManager* m_Game = nullptr;
    Phase m_Phase = Loading;
    float m_InPhase = 0;
    long m_Frames = 0;
};

} // namespace bench
