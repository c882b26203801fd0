#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/event/Event.h"

// A panel of advert test buttons, hidden until its secret tap target has been tapped
// ClickCounter times while the remote test suite switch is on.
class AdsDebugButtons : public engine::Component {
public:
    // Raised when a panel is revealed; the analytics manager logs it.
    static inline engine::Event<> OnShown;

    int32_t ClickCounter = 5;
    // The count a reveal starts again from; -1 takes ClickCounter's value.
    int32_t ClickCounterDefault = -1;

    // The secret tap target.
    void ShowTestSuite();

    // The buttons, each through the ads manager or its adapter.
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void LoadInterstitial();
    void ShowInterstitial();
    void ShowRewardVideo();
    void ShowMediationDebugger();
    void SimulateFailedBannerLoad();
    void SimulateFailedInterstitialLoad();
    void SimulateFailedRewardVideoLoad();

protected:
    void OnCreate() override;
};
