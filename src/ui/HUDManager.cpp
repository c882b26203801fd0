#include "ui/HUDManager.h"

#include <vector>

#include "duel/InputManager.h"
#include "engine/core/SceneObject.h"

void HUDManager::OnEnable() {
    if (!InputButton) return;
    InputButton->onDown.Subscribe(this, &HUDManager::InputDown);
    InputButton->onUp.Subscribe(this, &HUDManager::InputUp);
}

void HUDManager::OnDisable() {
    if (!InputButton) return;
    InputButton->onDown.Unsubscribe(this, &HUDManager::InputDown);
    InputButton->onUp.Unsubscribe(this, &HUDManager::InputUp);
}

void HUDManager::SetRefs() {
    std::vector<ZorvikSDKSlim::ExtendedButton*> buttons;
    Object().GetComponentsInChildren(buttons, true);
    for (ZorvikSDKSlim::ExtendedButton* button : buttons) {
        if (&button->Object() != &Object() && button->Object().Name() == "Input") {
            InputButton = button;
            return;
        }
    }
}

void HUDManager::InputDown() { (void)InputManager::Instance(); }

void HUDManager::InputUp() { (void)InputManager::Instance(); }
