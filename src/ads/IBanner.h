#pragma once

#include <memory>

#include "ads/BannerEvents.h"

// The banner component of a mediation adapter.
class IBanner {
public:
    virtual ~IBanner() = default;

    // Registers with the ad SDK once it has initialised.
    virtual void Initialize() = 0;
    // Remembers the set and shows the banner, creating it on the first show.
    virtual void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    // Drives the callbacks as if the SDK had reported a failed banner load.
    virtual void SimulateFailedBannerLoad() = 0;
    virtual void OnApplicationPause(bool i_Pause) = 0;
};
