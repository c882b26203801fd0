#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ExtendedButton.h"

// The HUD's press-and-release control: while enabled it listens to the button named "Input".
class HUDManager : public engine::Component {
public:
    engine::Ref<ZorvikSDKSlim::ExtendedButton> InputButton;

    // Finds the extended button on the descendant named "Input" (inactive ones included).
    void SetRefs();

    // The press and the release reach the input service; the duel takes its touches elsewhere,
    // so neither changes anything.
    void InputDown();
    void InputUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connection m_Down;
    engine::Connection m_Up;
};
