/*
 * Connects the press and release of one button to this component for as long as it is enabled. The
 * button must be set before enabling, because without it nothing is connected.
 */
#include "ui/HUDManager.h"

#include <vector>

#include "duel/InputManager.h"
#include "engine/core/SceneObject.h"

void HUDManager::OnEnable() {
    if (!InputButton) return;
    m_Down = InputButton->onDown.Connect(this, &HUDManager::InputDown);
    m_Up = InputButton->onUp.Connect(this, &HUDManager::InputUp);
}

void HUDManager::OnDisable() {
    m_Down.Disconnect();
    m_Up.Disconnect();
}

void HUDManager::SetRefs() {
    std::vector<ZorvikSDKSlim::ExtendedButton*> buttons;
    Object().GetComponentsInChildren(buttons, true);
    for (ZorvikSDKSlim::ExtendedButton* button : buttons) {
        // The search can return a button on this object itself, which is passed over; the first
        // match wins.
        if (&button->Object() != &Object() && button->Object().Name() == "Input") {
            InputButton = button;
            return;
        }
    }
}

void HUDManager::InputDown() { (void)InputManager::Instance(); }

void HUDManager::InputUp() { (void)InputManager::Instance(); }
