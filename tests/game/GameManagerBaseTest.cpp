/*
 * Drives a game hub through its life and checks the state, time scale, tweens, counters and events
 * it leaves behind. Tests create the hub themselves in a fresh engine world, since creation
 * already runs the reset steps, while the first level load waits for a stepped frame. The hub's
 * events are static and shared between tests, so handlers added here have to be removed again. One
 * fixture puts the storage and remote-settings services in place beforehand; the plainer one
 * leaves them out, to show how the hub behaves without them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenHandle.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"
#include "game/GameManagerBase.h"
#include "game/TweenIDsBase.h"

using ZorvikSDKSlim::RemoteSettingsManager;
using ZorvikSDKSlim::TweenIDsBase;
using ZorvikSDKSlim::GameManagerV1::eGameState;
using ZorvikSDKSlim::GameManagerV1::GameEvent;
using ZorvikSDKSlim::GameManagerV1::GameManagerBase;
using ZorvikSDKSlim::GameManagerV1::LevelEvent;

namespace {

// The two event types must stay distinct, which is why EventLog::Add below is a template rather
// than taking one of them.
static_assert(!std::is_same_v<GameEvent, LevelEvent>);

// A hub that records which of its overridable operations ran, so dispatch to the most derived
// override shows.
class RecordingHub : public GameManagerBase {
public:
    std::vector<std::string> Calls;
    std::vector<bool> RemoteUpdates;

    // The overrides record the call first and then forward to the base, so state changes and
    // events still happen as they would without the recording.
    void LevelLoaded() override {
        Calls.push_back("LevelLoaded");
        GameManagerBase::LevelLoaded();
    }
    void LevelFailed() override {
        Calls.push_back("LevelFailed");
        GameManagerBase::LevelFailed();
    }
    void LevelFailedNoContinue() override {
        Calls.push_back("LevelFailedNoContinue");
        GameManagerBase::LevelFailedNoContinue();
    }
    // Keeps only the flag and does not forward to the base, so the list holds one entry for each
    // notification received.
    void OnRemoteConfigUpdated(bool i_IsUpdated) override { RemoteUpdates.push_back(i_IsUpdated); }
};

// Records every raise of the hub's ten events by name while it lives.
class EventLog {
public:
    EventLog() {
        Add(GameManagerBase::OnGameReset, "OnGameReset");
        Add(GameManagerBase::OnGamePause, "OnGamePause");
        Add(GameManagerBase::OnGameUnPause, "OnGameUnPause");
        Add(GameManagerBase::OnLevelReset, "OnLevelReset");
        Add(GameManagerBase::OnLevelContinue, "OnLevelContinue");
        Add(GameManagerBase::OnLevelStarted, "OnLevelStarted");
        Add(GameManagerBase::OnLevelCompleted, "OnLevelCompleted");
        Add(GameManagerBase::OnLevelLoaded, "OnLevelLoaded");
        Add(GameManagerBase::OnLevelFailed, "OnLevelFailed");
        Add(GameManagerBase::OnLevelFailedNoContinue, "OnLevelFailedNoContinue");
    }
    // Unsubscribes through the stored removers. The events are static and outlive the log, so a
    // handler left behind would write into a destroyed Raised.
    ~EventLog() {
        for (auto& remove : m_Remove) remove();
    }
    // The handlers capture this and the removers hold their tokens, so a copy would receive no
    // raises of its own and would unsubscribe the same tokens a second time.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<std::string> Raised;

private:
    template <class E>
    void Add(E& i_Event, std::string i_Name) {
        // The name is captured by value because the parameter is gone when the event fires; the
        // event itself is captured by reference below, which is sound as it is static.
        const auto token = i_Event.Subscribe([this, i_Name] { Raised.push_back(i_Name); });
        m_Remove.push_back([&i_Event, token] { i_Event.Unsubscribe(token); });
    }
    std::vector<std::function<void()>> m_Remove;
};

// A fresh world whose hub is created by the test, after it has set the scene up.
class HubTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }
    // Adding the component runs the hub's reset steps at once. The start hook, which loads the
    // level, waits for Frames, so a test that steps no frame sees no LevelLoaded.
    RecordingHub& CreateHub() { return world.CreateObject("Game").AddComponent<RecordingHub>(); }
    // Starts a long-running tween, with an id only when one is given. Tests step at most five
    // frames of 0.05, or 0.25 in total, so a tween found inactive was killed and did not simply
    // finish.
    engine::TweenHandle MakeTween(std::optional<int32_t> i_Id) {
        // Shared by the getter and setter, so the animated value lives as long as the tween holds
        // its callbacks, after this function has returned.
        auto value = std::make_shared<float>(0.0f);
        engine::Tween& tween =
            world.Tweens().To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 10.0f);
        if (i_Id) tween.SetId(*i_Id);
        return engine::TweenHandle(tween);
    }
    void Frames(int i_Count) {
        for (int i = 0; i < i_Count; ++i) world.Step(0.05f);
    }
    engine::World world;
};

// With the storage and remote-settings services in place, as at start-up.
class GameManagerBaseTest : public HubTest {
protected:
    // The world is made current before the services are requested, because Instance() may have to
    // create them.
    void SetUp() override {
        HubTest::SetUp();
        storage = StorageManager::Instance();
        settings = RemoteSettingsManager::Instance();
    }
    StorageManager* storage = nullptr;
    RemoteSettingsManager* settings = nullptr;
    // Built before SetUp runs, so it hears a hub from its creation on. It is destroyed before
    // world, a member of the base fixture, so its handlers are gone when the world is torn down.
    EventLog log;
};

TEST_F(GameManagerBaseTest, CreationSetsTheFrameRateAndRunsTheResetSteps) {
    // Values other than zero, and a time scale other than 1, make the resets at creation visible.
    // The total is read afterwards because it must stay unchanged while the session counters go to
    // 0.
    storage->SetGameOverSessionAttempts(2);
    storage->SetGameWonSessionAttempts(3);
    const int32_t totalAttempts = storage->TotalAttempts();
    world.Time().SetTimeScale(0.25f);
    engine::TweenHandle kept = MakeTween(TweenIDsBase::RateUsRays);
    engine::TweenHandle killed = MakeTween(std::nullopt);

    RecordingHub& hub = CreateHub();
    EXPECT_EQ(world.Time().TargetFrameRate(), 60);
    EXPECT_EQ(hub.GameState, eGameState::Idle);
    EXPECT_EQ(hub.CurrContinueAmount, 0);
    EXPECT_FLOAT_EQ(world.Time().TimeScale(), 1.0f);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(storage->GameOverSessionAttempts(), 0);
    EXPECT_EQ(storage->GameWonSessionAttempts(), 0);
    EXPECT_EQ(storage->TotalAttempts(), totalAttempts);
    // Creation runs the reset steps silently: neither a reset event nor a level load is raised
    // until a frame is stepped.
    EXPECT_TRUE(log.Raised.empty());

    // The start hook loads the level, once.
    Frames(3);
    EXPECT_EQ(log.Raised, std::vector<std::string>{"OnLevelLoaded"});
    EXPECT_EQ(hub.Calls, std::vector<std::string>{"LevelLoaded"});
}

// Uses the plain fixture because EventLog would add a second handler to each event and make the
// count 2. No hub exists here, so the single handler does not come from one.
TEST_F(HubTest, EveryEventStartsWithOneHandler) {
    for (const engine::Event<>* e : std::vector<const engine::Event<>*>{
             &GameManagerBase::OnGameReset, &GameManagerBase::OnGamePause, &GameManagerBase::OnGameUnPause,
             &GameManagerBase::OnLevelReset, &GameManagerBase::OnLevelContinue, &GameManagerBase::OnLevelStarted,
             &GameManagerBase::OnLevelCompleted, &GameManagerBase::OnLevelLoaded, &GameManagerBase::OnLevelFailed,
             &GameManagerBase::OnLevelFailedNoContinue})
        EXPECT_EQ(e->Count(), 1u);
}

TEST_F(GameManagerBaseTest, MaxContinueAmountIsTheRemoteValue) {
    RecordingHub& hub = CreateHub();
    EXPECT_EQ(hub.MaxContinueAmount(), 1);
    // Writing to the store directly shows that the hub reads the limit afresh on each call; the
    // setter below is then checked the other way, through to the setting and the store.
    world.Store().SetInt("MaxContinueAmount", 4);
    EXPECT_EQ(hub.MaxContinueAmount(), 4);
    hub.SetMaxContinueAmount(2);
    EXPECT_EQ(settings->RemoteConfig.MaxContinueAmount.Value(), 2);
    EXPECT_EQ(world.Store().GetInt("MaxContinueAmount", 0), 2);
}

// A failure is final when it is forced or when the continues used have reached the limit. So 1 of
// 2 still offers a continue, 2 of 2 does not, 0 of 0 never had one, and 5 of 9 is final only
// because it is forced.
TEST_F(GameManagerBaseTest, GameOverOffersAContinueOnlyWhileContinuesRemain) {
    struct Case { int32_t Used; int32_t Max; bool Force; bool Final; };
    for (Case c : {Case{0, 1, false, false}, Case{1, 1, false, true}, Case{0, 1, true, true}, Case{5, 9, true, true},
                   Case{0, 0, false, true}, Case{1, 2, false, false}, Case{2, 2, false, true}}) {
        RecordingHub& hub = CreateHub();
        hub.SetMaxContinueAmount(c.Max);
        hub.CurrContinueAmount = c.Used;
        log.Raised.clear();
        // Read after CreateHub, since creating a hub zeroes the session counters and an earlier
        // reading would spoil the difference.
        const int32_t failedBefore = storage->GameOverSessionAttempts();
        const int32_t attemptsBefore = storage->TotalAttempts();
        hub.GameOver(c.Force);
        const std::string label = std::to_string(c.Used) + "/" + std::to_string(c.Max) + (c.Force ? " forced" : "");
        EXPECT_EQ(hub.GameState, c.Final ? eGameState::GameOver : eGameState::GamePreOver) << label;
        EXPECT_EQ(hub.Calls, std::vector<std::string>{c.Final ? "LevelFailedNoContinue" : "LevelFailed"}) << label;
        EXPECT_EQ(log.Raised, std::vector<std::string>{c.Final ? "OnLevelFailedNoContinue" : "OnLevelFailed"}) << label;
        EXPECT_EQ(storage->GameOverSessionAttempts() - failedBefore, c.Final ? 1 : 0) << label;
        EXPECT_EQ(storage->TotalAttempts() - attemptsBefore, c.Final ? 1 : 0) << label;
        // Each case needs a new hub with an empty Calls list, so the old one is destroyed and
        // flushed now instead of lingering into the next pass.
        world.Destroy(hub.Object());
        world.FlushDestroyed();
    }
}

// With the default limit of 1, the first GameOver finds 0 used and offers a continue,
// LevelContinue raises the count to 1, and the second GameOver is final. LevelStarted sets the
// count back to 0, so the next run gets its continue again.
TEST_F(GameManagerBaseTest, OneContinuePerRunWithTheDefaultLimit) {
    RecordingHub& hub = CreateHub();
    hub.LevelStarted();
    hub.GameOver();
    EXPECT_EQ(hub.GameState, eGameState::GamePreOver);
    hub.LevelContinue();
    EXPECT_EQ(hub.GameState, eGameState::Playing);
    EXPECT_EQ(hub.CurrContinueAmount, 1);
    hub.GameOver();
    EXPECT_EQ(hub.GameState, eGameState::GameOver);
    hub.LevelStarted();
    EXPECT_EQ(hub.CurrContinueAmount, 0);
    hub.GameOver();
    EXPECT_EQ(hub.GameState, eGameState::GamePreOver);
    EXPECT_EQ(log.Raised, (std::vector<std::string>{"OnLevelStarted", "OnLevelFailed", "OnLevelContinue",
                                                    "OnLevelFailedNoContinue", "OnLevelStarted", "OnLevelFailed"}));
}

TEST_F(GameManagerBaseTest, LevelOperationsSetTheStateAndRaiseTheirEvent) {
    using H = GameManagerBase;
    using S = eGameState;
    // One operation, the state forced before it, and what must follow. Calling through a pointer
    // to a virtual member still dispatches to the RecordingHub override.
    struct Case {
        const char* Name;
        void (GameManagerBase::*Run)();
        eGameState From;
        eGameState To;
        const char* Event;
        int32_t Won; // change of the session's won levels
    };
    // The two Raise entries only raise their event, leaving state and counters alone. Pausing and
    // unpausing raise theirs in each state listed, but the state moves only from Playing to Paused
    // and back.
    const std::vector<Case> cases = {
        {"LevelLoaded", &H::LevelLoaded, S::Playing, S::Playing, "OnLevelLoaded", 0},
        {"LevelStarted", &H::LevelStarted, S::Idle, S::Playing, "OnLevelStarted", 0},
        {"LevelCompleted", &H::LevelCompleted, S::Playing, S::Finished, "OnLevelCompleted", 1},
        {"LevelFailed", &H::LevelFailed, S::Playing, S::GamePreOver, "OnLevelFailed", 0},
        {"LevelContinue", &H::LevelContinue, S::GamePreOver, S::Playing, "OnLevelContinue", 0},
        {"RaiseOnLevelCompleted", &H::RaiseOnLevelCompleted, S::Playing, S::Playing, "OnLevelCompleted", 0},
        {"RaiseOnLevelContinue", &H::RaiseOnLevelContinue, S::GamePreOver, S::GamePreOver, "OnLevelContinue", 0},
        {"PauseGame while playing", &H::PauseGame, S::Playing, S::Paused, "OnGamePause", 0},
        {"PauseGame while idle", &H::PauseGame, S::Idle, S::Idle, "OnGamePause", 0},
        {"PauseGame after a failure", &H::PauseGame, S::GamePreOver, S::GamePreOver, "OnGamePause", 0},
        {"UnPauseGame while paused", &H::UnPauseGame, S::Paused, S::Playing, "OnGameUnPause", 0},
        {"UnPauseGame while idle", &H::UnPauseGame, S::Idle, S::Idle, "OnGameUnPause", 0},
        {"UnPauseGame when finished", &H::UnPauseGame, S::Finished, S::Finished, "OnGameUnPause", 0},
    };
    RecordingHub& hub = CreateHub();
    for (const Case& c : cases) {
        // The state is set directly, so a case does not depend on where the previous one left the
        // shared hub.
        hub.GameState = c.From;
        log.Raised.clear();
        const int32_t wonBefore = storage->GameWonSessionAttempts();
        (hub.*c.Run)();
        EXPECT_EQ(hub.GameState, c.To) << c.Name;
        EXPECT_EQ(log.Raised, std::vector<std::string>{c.Event}) << c.Name;
        EXPECT_EQ(storage->GameWonSessionAttempts() - wonBefore, c.Won) << c.Name;
    }
    EXPECT_EQ(storage->GameOverSessionAttempts(), 0) << "only a final failure counts";
}

TEST_F(GameManagerBaseTest, ResetsReturnToIdleBeforeTheirEventsAndReload) {
    struct Case { const char* Name; void (GameManagerBase::*Reset)(); GameEvent* Event; const char* EventName; };
    using H = GameManagerBase;
    for (const Case& c : {Case{"ResetGame", &H::ResetGame, &H::OnGameReset, "OnGameReset"},
                          Case{"ResetLevel", &H::ResetLevel, &H::OnLevelReset, "OnLevelReset"}}) {
        RecordingHub& hub = CreateHub();
        hub.LevelStarted();
        // Takes the continue count to 1, so that finding 0 after the reset proves something.
        hub.LevelContinue();
        world.Time().SetTimeScale(0.5f);
        engine::TweenHandle rays = MakeTween(TweenIDsBase::RateUsRays);
        engine::TweenHandle other = MakeTween(7);
        engine::TweenHandle plain = MakeTween(std::nullopt);
        // Lets the start hook's level load happen now; the clears below then leave only what the
        // reset itself causes.
        Frames(1);
        hub.Calls.clear();
        log.Raised.clear();

        // A listener of the reset sees the reset done and may start motion that must survive.
        eGameState seenState = eGameState::Playing;
        // This and seenState start at values the checks reject, so a listener that never ran would
        // fail the test.
        float seenScale = 0;
        engine::TweenHandle restarted;
        const auto token = c.Event->Subscribe([&] {
            seenState = hub.GameState;
            seenScale = world.Time().TimeScale();
            restarted = MakeTween(std::nullopt);
        });
        (hub.*c.Reset)();
        // The handler refers to locals of this pass while the event is static, so it must be
        // removed before they go out of scope.
        c.Event->Unsubscribe(token);

        EXPECT_EQ(hub.GameState, eGameState::Idle) << c.Name;
        EXPECT_EQ(hub.CurrContinueAmount, 0) << c.Name;
        EXPECT_FLOAT_EQ(world.Time().TimeScale(), 1.0f) << c.Name;
        EXPECT_EQ(seenState, eGameState::Idle) << c.Name;
        EXPECT_FLOAT_EQ(seenScale, 1.0f) << c.Name;
        EXPECT_EQ(log.Raised, (std::vector<std::string>{c.EventName, "OnLevelLoaded"})) << c.Name;
        EXPECT_EQ(hub.Calls, std::vector<std::string>{"LevelLoaded"}) << c.Name;
        EXPECT_FALSE(other.IsActive()) << c.Name;
        EXPECT_FALSE(plain.IsActive()) << c.Name;
        // The listener started this tween during the event, so its survival shows that the reset
        // kills tweens before raising the event, not after.
        EXPECT_TRUE(restarted.IsActive()) << c.Name;
        // Asserted rather than expected, because the handle is dereferenced next.
        ASSERT_TRUE(rays.IsActive()) << c.Name;
        const float before = rays->Elapsed();
        Frames(4);
        EXPECT_GT(rays->Elapsed(), before) << c.Name << ": the rate-us rays keep running";
        // The rays survive resets by design, so they are killed explicitly before the next case
        // creates its own tweens.
        world.Tweens().KillAll();
        world.Destroy(hub.Object());
        world.FlushDestroyed();
    }
}

TEST_F(HubTest, HearsTheRemoteConfigurationOnlyWhileEnabled) {
    enum class Hub { Enabled, Disabled, Destroyed };
    for (Hub state : {Hub::Enabled, Hub::Disabled, Hub::Destroyed}) {
        // Each pass has its own world, whose end takes the hub and the manager with it. The
        // subscription count after the loop therefore covers the enabled and disabled hubs as well
        // as the destroyed one.
        engine::World fresh;
        fresh.MakeCurrent();
        RecordingHub& hub = fresh.CreateObject("Game").AddComponent<RecordingHub>();
        auto& manager = fresh.CreateObject("Remote").AddComponent<RemoteSettingsManager>();
        if (state == Hub::Disabled) hub.SetEnabled(false);
        // After the flush the hub reference dangles, so this case checks nothing on the hub; the
        // notification below must simply run without it.
        if (state == Hub::Destroyed) {
            fresh.Destroy(hub.Object());
            fresh.FlushDestroyed();
        }
        manager.OnRemoteInitialized();
        manager.onRemoteConfigUpdatedCompletion(true);
        if (state == Hub::Enabled) {
            EXPECT_EQ(hub.RemoteUpdates, std::vector<bool>{true});
        } else if (state == Hub::Disabled) {
            EXPECT_TRUE(hub.RemoteUpdates.empty());
        }
    }
    EXPECT_EQ(RemoteSettingsManager::OnRemoteConfigUpdated.Count(), 1u) << "no subscription outlives its hub";
    // The worlds made current in the loop are gone, so the fixture's own is made current again
    // before teardown.
    world.MakeCurrent();
}

TEST_F(HubTest, WithoutServicesAtCreationTheSessionCountersAreSkipped) {
    RecordingHub& hub = CreateHub();
    // Creating the hub must not bring the storage service into being; IsInstanceNull looks without
    // creating one.
    EXPECT_TRUE(StorageManager::IsInstanceNull());
    EXPECT_EQ(hub.GameState, eGameState::Idle);

    // A completed level later finds (or creates) the storage service.
    hub.LevelCompleted();
    ASSERT_FALSE(StorageManager::IsInstanceNull());
    EXPECT_EQ(StorageManager::Instance()->GameWonSessionAttempts(), 1);
}

TEST_F(HubTest, WhileQuittingNoServiceIsNeeded) {
    RecordingHub& hub = CreateHub();
    // With a limit of 0 and no continue used, GameOver has to end in the final state, the branch
    // that normally counts the attempt in storage.
    world.Store().SetInt("MaxContinueAmount", 0);
    world.Quit();
    hub.GameOver();
    EXPECT_EQ(hub.GameState, eGameState::GameOver);
    hub.LevelCompleted();
    EXPECT_EQ(hub.GameState, eGameState::Finished);
    // Both calls above would normally touch storage, yet once the world is quitting they must set
    // their state without creating a service.
    EXPECT_TRUE(StorageManager::IsInstanceNull());
    EXPECT_TRUE(RemoteSettingsManager::IsInstanceNull());
}

} // namespace
