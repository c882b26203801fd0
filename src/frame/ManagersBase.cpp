/*
 * Sets the global log switch from the game settings on awake, and passes debug requests on to the
 * world or the game manager.
 */
#include "frame/ManagersBase.h"

#include "duel/GameManager.h"
#include "engine/log/Log.h"
#include "game/GameSettings.h"

namespace ZorvikSDKSlim {

void ManagersBase::OnAwakeEvent() {
    Singleton<Managers>::OnAwakeEvent();
    // One switch silences every diagnostic line of the game.
    const GameSettings* settings = GameSettings::Instance();
    // Logging stays on when there are no settings.
    engine::Log::SetEnabled(settings ? settings->General.IsDebugEnabled : true);
}

void ManagersBase::ReloadScene() { GetWorld().LoadScene(GetWorld().ActiveSceneName()); }

void ManagersBase::SimulateLevelFailed() {
    // Does nothing while no game manager is referenced.
    if (::GameManager* game = GameManager.Get()) game->GameOver(true);
}

void ManagersBase::SimulateLevelCompleted() {
    if (::GameManager* game = GameManager.Get()) game->LevelCompleted();
}

} // namespace ZorvikSDKSlim
