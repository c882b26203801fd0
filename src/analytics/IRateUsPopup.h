#pragma once

#include "game/ePopupMode.h"

// What the analytics manager asks of the rate-us popup at level load and level completion.
class IRateUsPopup {
public:
    virtual ~IRateUsPopup() = default;
    // Shows the popup if its rules allow; true when it opened.
    virtual bool TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode) = 0;
};
