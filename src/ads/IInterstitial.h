#pragma once

#include <memory>

#include "ads/InterstitialEvents.h"

// The interstitial component of a mediation adapter.
class IInterstitial {
public:
    virtual ~IInterstitial() = default;

    // Registers with the ad SDK once it has initialised.
    virtual void Initialize() = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    // Remembers the set and shows a loaded interstitial.
    virtual void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents) = 0;
    virtual void LoadInterstitial() = 0;
    // Drive the callbacks as if the SDK had reported the named outcome.
    virtual void SimulateShownSuccessAndClose() = 0;
    virtual void SimulateFailedInterstitialLoad() = 0;
};
