#pragma once

#include <string>
#include <vector>

#include "sdk/ads/AdNetworkSettings.h"

namespace sdk::ads {

// The network's debugging screen, as a front-end draws it. It never shows the SDK key.
struct DebuggerScreen {
    struct UnitLine {
        std::string Kind;  // "interstitial", "rewarded video" or "banner"
        std::string Unit;
        std::string State; // "idle", "loading", "ready", "loaded", or "failed: <why>"
    };

    bool IsOpen = false;
    // "not initialised", "initialising", "initialised" or "key refused: <why>".
    std::string Status;
    AdNetworkSettings Settings;
    std::vector<UnitLine> Units;
};

} // namespace sdk::ads
