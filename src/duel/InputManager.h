#pragma once

#include "frame/Singleton.h"
#include "frame/eExecutionOrder.h"

// The input service: the debug reset keys. Shift with R resets the level, R alone the game.
class InputManager : public ZorvikSDKSlim::Singleton<InputManager> {
public:
    int ExecutionOrder() const override { return ZorvikSDKSlim::eExecutionOrder::InputManager; }

    // One frame's key state: Shift held, and R pressed in this frame.
    void HandleDebugKeys(bool i_ShiftHeld, bool i_RPressed);
    // The HUD's press and release handlers reach the service here; they change nothing.
    void InputDown();
    void InputUp();
};
