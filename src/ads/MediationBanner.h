#pragma once

#include <memory>
#include <string>

#include "ads/BannerEvents.h"
#include "ads/IBanner.h"
#include "ads/MediationAdComponent.h"

// The banner of the mediation adapter: one banner at the bottom centre, created on the first show
// and only shown and hidden after that until it is destroyed. Its callbacks go to the set of the
// last banner request.
class MediationBanner : public MediationAdComponent, public IBanner {
public:
    // The code a simulated load failure reports.
    static constexpr int k_SimulatedFailureCode = 100;

    // Placement sent to the SDK when the request's placement is "None".
    std::string AndroidPlacementId = "banner_android";
    std::string IOSPlacementId = "banner_ios"; // nothing reads it

    const std::string& PlatformPlacementIds() const { return AndroidPlacementId; }
    // The banner ad unit of the running platform, read from the settings on every call.
    const std::string& m_BannerAdUnitId() const;

    void Initialize() override;
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void SimulateFailedBannerLoad() override;
    void OnApplicationPause(bool i_Pause) override;

    // The SDK could not load the banner (main thread).
    void OnBannerAdLoadFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode);

private:
    std::shared_ptr<BannerEvents> m_BannerEventsDummy;
    bool m_IsBannerRequested = false;
};
