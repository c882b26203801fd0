#pragma once

#include <cstdint>

#include "frame/Singleton.h"
#include "frame/eExecutionOrder.h"
#include "game/GameEvent.h"
#include "game/LevelEvent.h"
#include "game/eGameState.h"

class GameManager;

namespace ZorvikSDKSlim::GameManagerV1 {

// The game-state hub: holds the coarse game state, counts continues against the remotely
// configured limit, chooses between a failure that may still be continued and a final one, and
// raises the static level and game events that the rest of the app listens to. The game's match
// flow derives from it and chains to its level operations.
class GameManagerBase : public Singleton<::GameManager> {
public:
    eGameState GameState = eGameState::Idle;
    // Continues used in the current run.
    int32_t CurrContinueAmount = 0;

    static inline GameEvent OnGameReset;
    static inline GameEvent OnGamePause;
    static inline GameEvent OnGameUnPause;
    static inline GameEvent OnLevelReset;
    static inline LevelEvent OnLevelContinue;
    static inline LevelEvent OnLevelStarted;
    static inline LevelEvent OnLevelCompleted;
    static inline LevelEvent OnLevelLoaded;
    static inline LevelEvent OnLevelFailed;
    static inline LevelEvent OnLevelFailedNoContinue;

    int ExecutionOrder() const override { return eExecutionOrder::GameManager; }

    // The remote configuration's "MaxContinueAmount"; not held here.
    int32_t MaxContinueAmount() const;
    void SetMaxContinueAmount(int32_t i_Value);

    // Called when the remote configuration wait ends; nothing to do in the base.
    virtual void OnRemoteConfigUpdated(bool i_IsUpdated);
    // A failure: final (LevelFailedNoContinue) when forced or when the continues are used up,
    // otherwise one that may still be continued (LevelFailed).
    virtual void GameOver(bool i_ForceNoContinue = false);
    virtual void ResetGame();
    virtual void ResetLevel();
    // Stops every tween without completing it, except those with an id in TweenIDsBase::IdsBase.
    virtual void KillAllTweensWithExclusionsList();
    virtual void PauseGame();
    virtual void UnPauseGame();
    virtual void LevelLoaded();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    virtual void LevelContinue();
    virtual void LevelFailedNoContinue();

    // Raise the event alone, with no state change.
    void RaiseOnLevelCompleted();
    void RaiseOnLevelContinue();

protected:
    void OnAwakeEvent() override;
    void OnStart() override;
    void OnDisable() override;
    void OnEnable() override;

private:
    engine::Connection m_RemoteConfigUpdated;
    // Shared by creation and both resets.
    void RunResetSteps();
};

} // namespace ZorvikSDKSlim::GameManagerV1
