#pragma once

#include <vector>

#include "game/ePopupMode.h"

// The rate-us group of the project settings.
class RateUsEditor {
public:
    std::vector<int> RateUsLevels{6, 15, 25};
    ePopupMode RateUsPopupMode = ePopupMode::LevelComplete;
    // The remote switch "IsRateUsEnabled".
    bool IsRateUsEnabled() const;
};
