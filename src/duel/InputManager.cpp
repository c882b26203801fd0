/*
 * Turns an R press into a reset of the level or the whole game, depending on Shift.
 */
#include "duel/InputManager.h"

#include "duel/GameManager.h"

void InputManager::HandleDebugKeys(bool i_ShiftHeld, bool i_RPressed) {
    if (!i_RPressed) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (i_ShiftHeld)
        gm->ResetLevel();
    else
        gm->ResetGame();
}

void InputManager::InputDown() {}

void InputManager::InputUp() {}
