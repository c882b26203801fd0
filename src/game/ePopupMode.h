#pragma once

// The moment at which the rate-us popup may be shown.
enum class ePopupMode : int { LevelLoad = 1, LevelComplete = 2 };
