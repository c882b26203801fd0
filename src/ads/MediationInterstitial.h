#pragma once

#include <memory>
#include <string>

#include "ads/IInterstitial.h"
#include "ads/InterstitialEvents.h"
#include "ads/MediationAdComponent.h"

namespace sdk::ads {
struct AdError;
}

// The interstitial of the mediation adapter. A show needs a loaded advert (otherwise it starts a
// load and raises nothing); the game is muted while the advert is displayed and a new advert is
// loaded as soon as it is hidden or fails to display. Its callbacks go to the set of the last
// interstitial request.
class MediationInterstitial : public MediationAdComponent, public IInterstitial {
public:
    // Placement sent to the SDK when the request's placement is "None".
    std::string AndroidPlacementId = "interstitial_android";
    std::string IOSPlacementId = "interstitial_ios"; // nothing reads it

    const std::string& PlatformPlacementId() const { return AndroidPlacementId; }
    // The interstitial ad unit of the running platform, read from the settings on every call.
    const std::string& m_InterstitialAdUnitId() const;

    void Initialize() override;
    bool IsInterstitialAvailable() const override;
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents) override;
    void LoadInterstitial() override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedInterstitialLoad() override;

    // The SDK's notifications, as the main thread reports them (the simulated outcomes); each does
    // its work on the main thread at the next frame. The SDK's own, raised on its thread, take the
    // same steps through a port.
    void OnInterstitialLoadedEvent(const std::string& i_AdUnitId);
    void OnInterstitialLoadFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& i_AdUnitId, int i_ErrorCode);
    void OnInterstitialDisplayedEvent(const std::string& i_AdUnitId);
    void OnInterstitialHiddenEvent(const std::string& i_AdUnitId);

private:
    using Port = MainThreadPort<MediationInterstitial>;
    static void Loaded(const Port& i_Port);
    static void LoadFailed(const Port& i_Port);
    static void FailedToDisplay(const Port& i_Port, const std::string& i_AdUnitId, int i_ErrorCode);
    static void Displayed(const Port& i_Port);
    static void Hidden(const Port& i_Port);

    // Creates a set carrying the global listeners when no request has given one.
    void EnsureEvents();

    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
    int m_RetryAttempt = 0; // failed loads since the last successful one
};
