/*
 * Drives the ad network's single banner. The first ShowBanner creates and sets it up; later shows
 * and HideBanner only switch its visibility, until DestroyBanner makes the next show start over.
 * Shown, hidden and destroyed callbacks are raised right after the SDK call, while a load failure
 * comes from the network's thread through the port.
 */
#include "ads/MediationBanner.h"

#include <utility>

#include "ads/AdsManager.h"
#include "game/AdsMediationEditor.h"
#include "ads/IAdNetworkError.h"
#include "sdk/ads/AdNetwork.h"

const std::string& MediationBanner::m_BannerAdUnitId() const {
    const AdsMediationEditor& settings = Settings();
    return AdsMediationEditor::ForRunningPlatform(settings.MediationBannerAdUnitIdAndroid,
                                                  settings.MediationBannerAdUnitIdIOS);
}

void MediationBanner::Initialize() {
    sdk::ads::AdNetwork* sdk = Sdk();
    if (!sdk) return;
    // Raised on the network's thread: it reaches this component through the port.
    const MainThreadPort<MediationBanner> port(*this);
    sdk->OnBannerLoadFailed.Subscribe([port](const std::string& i_Unit, const sdk::ads::AdError& i_Error) {
        // The unit and the code are copied into the action, which may run after the notification's
        // arguments are gone.
        port.Run([i_Unit, code = static_cast<int>(i_Error.Code)](MediationBanner& me) {
            me.OnBannerAdLoadFailedEvent(i_Unit, code);
        });
    });
}

void MediationBanner::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) {
    m_BannerEventsDummy = std::move(i_BannerEvents);
    sdk::ads::AdNetwork* sdk = Sdk();
    if (!sdk) return;
    const std::string unit = m_BannerAdUnitId();
    // Setup runs once per created banner, so the placement of a later request is not sent until
    // DestroyBanner has cleared the flag.
    if (!m_IsBannerRequested) {
        m_IsBannerRequested = true;
        sdk->DestroyBanner(unit);
        sdk->CreateBanner(unit);
        sdk->SetBannerBackgroundColor(unit, engine::Color::White());
        const bool named = m_BannerEventsDummy && m_BannerEventsDummy->PlacementId != k_NoPlacement;
        sdk->SetBannerPlacement(unit, named ? m_BannerEventsDummy->PlacementId : AndroidPlacementId);
    }
    sdk->ShowBanner(unit);
    if (m_BannerEventsDummy) m_BannerEventsDummy->OnShown();
}

void MediationBanner::HideBanner() {
    sdk::ads::AdNetwork* sdk = Sdk();
    if (!sdk) return;
    sdk->HideBanner(m_BannerAdUnitId());
    if (m_BannerEventsDummy) m_BannerEventsDummy->OnHidden();
}

void MediationBanner::DestroyBanner() {
    sdk::ads::AdNetwork* sdk = Sdk();
    if (!sdk) return;
    sdk->DestroyBanner(m_BannerAdUnitId());
    m_IsBannerRequested = false;
    if (m_BannerEventsDummy) {
        // Listeners hear of the destruction first and then of the hiding, even if the banner was
        // hidden already.
        m_BannerEventsDummy->OnDestroyed();
        m_BannerEventsDummy->OnHidden();
    }
}

void MediationBanner::OnBannerAdLoadFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode) {
    if (m_BannerEventsDummy) m_BannerEventsDummy->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
}

void MediationBanner::SimulateFailedBannerLoad() {
    // With no earlier request, a set holding the global listeners is made so that the simulated
    // failure still reaches them.
    if (!m_BannerEventsDummy) {
        m_BannerEventsDummy = std::make_shared<BannerEvents>();
        m_BannerEventsDummy->InjectCallBacks(AdsManager::BannerEventsGlobal);
    }
    OnBannerAdLoadFailedEvent(m_BannerAdUnitId(), k_SimulatedFailureCode);
}

void MediationBanner::OnApplicationPause(bool) {}
