#pragma once

#include "engine/core/Math.h"

// The anchors and colours every screen of the game is laid out with, so all screens share one look.
namespace screen_palette {

inline constexpr engine::Vec2 k_Top{0.5f, 1.0f};
inline constexpr engine::Vec2 k_Center{0.5f, 0.5f};
inline constexpr engine::Vec2 k_Bottom{0.5f, 0.0f};
inline constexpr engine::Vec2 k_BottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 k_BottomRight{1.0f, 0.0f};
inline constexpr engine::Vec2 k_TopRight{1.0f, 1.0f};

inline constexpr engine::Color k_Confirm{0.20f, 0.65f, 0.35f};
inline constexpr engine::Color k_Neutral{0.35f, 0.37f, 0.42f};
inline constexpr engine::Color k_Gold{1.0f, 0.80f, 0.20f};
inline constexpr engine::Color k_Panel{0.16f, 0.18f, 0.24f, 0.96f};
inline constexpr engine::Color k_Field{0.06f, 0.07f, 0.09f, 1.0f};

inline constexpr int k_BodyFont = 48;
inline constexpr int k_SmallFont = 34;

} // namespace screen_palette
