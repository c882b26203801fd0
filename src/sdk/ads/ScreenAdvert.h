#pragma once

#include <string>

#include "sdk/ads/eAdKind.h"

namespace sdk::ads {

// The full-screen advert on screen, as a front-end draws it.
struct ScreenAdvert {
    eAdKind Kind = eAdKind::Interstitial;
    std::string Unit;
    std::string Placement;
    double SecondsLeft = 0;
    // Whether Close() would close it now.
    bool Closable = false;
};

} // namespace sdk::ads
