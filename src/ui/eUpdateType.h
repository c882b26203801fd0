#pragma once

namespace ZorvikSDKSlim {

// When a per-frame motion runs: with the frame hooks, with the physics steps, or after the frame.
enum class eUpdateType { EveryFrame = 0, EveryFixedStep = 1, AfterFrame = 2 };

} // namespace ZorvikSDKSlim
