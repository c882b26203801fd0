#pragma once

namespace ZorvikSDKSlim {

// Start-up and per-frame order of the services: lower runs first, 0 for everything else.
struct eExecutionOrderBase {
    static constexpr int StorageManager = -300;
    static constexpr int AnalyticsManager = -200;
    static constexpr int AdsManager = -80;
    static constexpr int InputManager = -75;
    static constexpr int GameManager = -70;
    static constexpr int MenuManager = -60;
    static constexpr int MenuScreenRef = -55;
    static constexpr int SoundManager = -50;
    static constexpr int Animator = -10;
    static constexpr int CameraBehaviour = 100;
};

struct eExecutionOrder : eExecutionOrderBase {};

// Carries a class's order value; a component returns it from ExecutionOrder().
struct ExecutionOrderAttribute {
    explicit constexpr ExecutionOrderAttribute(int i_Order) : ExecutionOrder(i_Order) {}
    const int ExecutionOrder;
};

class GameConstants {};

} // namespace ZorvikSDKSlim
