/*
 * Drives a level through its states. The transitions write GameState and the counters first and
 * raise their event last, so handlers already see the new situation. Waking and both resets share
 * RunResetSteps, while the first start and both resets finish with LevelLoaded. A lost game enters
 * through GameOver, which weighs the continues used against the remote limit. Apart from the pause
 * pair, the transitions do not look at the state they come from, so callers must keep the order.
 */
#include "game/GameManagerBase.h"

#include "analytics/AnalyticsManager.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"
#include "game/TweenIDsBase.h"

namespace ZorvikSDKSlim::GameManagerV1 {

namespace {

// The remote "MaxContinueAmount" value. Without a settings manager (only while the app quits,
// when none can be created) the value is read through a holder with the same key and default.
RemoteIntValue MaxContinueValue() {
    if (RemoteSettingsManager* settings = RemoteSettingsManager::Instance())
        return settings->RemoteConfig.MaxContinueAmount;
    return RemoteConfig().MaxContinueAmount;
}

// The analytics manager of the scene, when it has one (a test scene may not).
::AnalyticsManager* Analytics() { return ::AnalyticsManager::IsInstanceNull() ? nullptr : ::AnalyticsManager::Instance(); }

} // namespace

int32_t GameManagerBase::MaxContinueAmount() const { return MaxContinueValue().Value(); }

void GameManagerBase::SetMaxContinueAmount(int32_t i_Value) { MaxContinueValue().SetValue(i_Value); }

void GameManagerBase::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    GetWorld().Time().SetTargetFrameRate(60);
    if (!::StorageManager::IsInstanceNull()) {
        ::StorageManager* storage = ::StorageManager::Instance();
        storage->SetGameOverSessionAttempts(0);
        storage->SetGameWonSessionAttempts(0);
    }
    // Raises no reset event, unlike ResetGame; LevelLoaded follows in OnStart.
    RunResetSteps();
}

void GameManagerBase::OnStart() {
    Singleton::OnStart();
    LevelLoaded();
}

void GameManagerBase::OnEnable() {
    // The connection is kept so that OnDisable can cut it; otherwise the event would go on calling
    // a disabled manager.
    m_RemoteConfigUpdated =
        RemoteSettingsManager::OnRemoteConfigUpdated.Connect(this, &GameManagerBase::OnRemoteConfigUpdated);
}

void GameManagerBase::OnDisable() {
    Singleton::OnDisable();
    m_RemoteConfigUpdated.Disconnect();
}

void GameManagerBase::OnRemoteConfigUpdated(bool) {}

void GameManagerBase::RunResetSteps() {
    GameState = eGameState::Idle;
    CurrContinueAmount = 0;
    KillAllTweensWithExclusionsList();
    GetWorld().Time().SetTimeScale(1.0f);
}

void GameManagerBase::GameOver(bool i_ForceNoContinue) {
    // With a limit of 1, the first loss finds 0 continues used and can be continued; after
    // LevelContinue the count is 1 and the next loss is final. A limit of 0 makes every loss
    // final.
    if (CurrContinueAmount >= MaxContinueAmount() || i_ForceNoContinue) LevelFailedNoContinue();
    else LevelFailed();
}

void GameManagerBase::ResetGame() {
    RunResetSteps();
    OnGameReset.Raise();
    LevelLoaded();
}

void GameManagerBase::ResetLevel() {
    RunResetSteps();
    OnLevelReset.Raise();
    LevelLoaded();
}

void GameManagerBase::KillAllTweensWithExclusionsList() { GetWorld().Tweens().KillAllExcept(TweenIDsBase::IdsBase); }

void GameManagerBase::PauseGame() {
    // Only a running game changes state, but the event goes out regardless, so handlers cannot
    // take it as proof of a state change.
    if (GameState == eGameState::Playing) GameState = eGameState::Paused;
    OnGamePause.Raise();
}

void GameManagerBase::UnPauseGame() {
    if (GameState == eGameState::Paused) GameState = eGameState::Playing;
    OnGameUnPause.Raise();
}

void GameManagerBase::LevelLoaded() {
    if (::AnalyticsManager* analytics = Analytics()) analytics->LevelLoaded();
    OnLevelLoaded.Raise();
}

void GameManagerBase::LevelStarted() {
    GameState = eGameState::Playing;
    CurrContinueAmount = 0;
    if (::AnalyticsManager* analytics = Analytics()) analytics->LevelStarted();
    OnLevelStarted.Raise();
}

void GameManagerBase::LevelCompleted() {
    GameState = eGameState::Finished;
    // The saturating sum stays at the largest value instead of overflowing.
    if (::StorageManager* storage = ::StorageManager::Instance())
        storage->SetGameWonSessionAttempts(engine::SaturatingAdd(storage->GameWonSessionAttempts(), 1));
    if (::AnalyticsManager* analytics = Analytics()) analytics->LevelCompleted();
    OnLevelCompleted.Raise();
}

void GameManagerBase::LevelFailed() {
    // Nothing is counted or sent to analytics yet, as the player may still continue;
    // LevelFailedNoContinue does both.
    GameState = eGameState::GamePreOver;
    OnLevelFailed.Raise();
}

void GameManagerBase::LevelFailedNoContinue() {
    GameState = eGameState::GameOver;
    if (::StorageManager* storage = ::StorageManager::Instance())
        storage->SetGameOverSessionAttempts(engine::SaturatingAdd(storage->GameOverSessionAttempts(), 1));
    if (::AnalyticsManager* analytics = Analytics()) analytics->LevelFailed();
    OnLevelFailedNoContinue.Raise();
}

void GameManagerBase::LevelContinue() {
    GameState = eGameState::Playing;
    // Read by GameOver at the next loss; LevelStarted and the reset steps set it back to 0.
    ++CurrContinueAmount;
    if (::AnalyticsManager* analytics = Analytics()) analytics->LevelContinued();
    OnLevelContinue.Raise();
}

// Raises the event alone, leaving state, counters and analytics untouched.
void GameManagerBase::RaiseOnLevelCompleted() { OnLevelCompleted.Raise(); }

void GameManagerBase::RaiseOnLevelContinue() { OnLevelContinue.Raise(); }

} // namespace ZorvikSDKSlim::GameManagerV1
