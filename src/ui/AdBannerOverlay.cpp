#include "ui/AdBannerOverlay.h"

#include "ads/AdsManager.h"
#include "ads/MediationAdapter.h"
#include "engine/core/SceneObject.h"
#include "sdk/ads/AdNetwork.h"

namespace {
const sdk::ads::AdNetwork* Network() {
    AdsManager* ads = AdsManager::Instance();
    auto* adapter = ads ? dynamic_cast<MediationAdapter*>(ads->Adapter()) : nullptr;
    return adapter ? adapter->Network() : nullptr;
}
} // namespace

void AdBannerOverlay::OnFrame() {
    const sdk::ads::AdNetwork* network = Network();
    std::optional<sdk::ads::BannerState> shown;
    if (network)
        for (const sdk::ads::BannerState& banner : network->Banners())
            if (banner.Visible && banner.Loaded) {
                shown = banner;
                break;
            }
    if (Panel) Panel->SetActive(shown.has_value());
    if (!shown) return;
    if (Background) Background->SetColor(shown->BackgroundColor.a > 0.0f ? shown->BackgroundColor : DefaultColor);
    if (Text) Text->SetText(k_Text);
}
