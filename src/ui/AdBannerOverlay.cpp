/*
 * Looks on each frame for the first banner of the active network that is both visible and loaded,
 * and switches the panel to match.
 */
#include "ui/AdBannerOverlay.h"

#include "ads/MediationAdapter.h"
#include "engine/core/SceneObject.h"
#include "sdk/ads/AdNetwork.h"


void AdBannerOverlay::OnFrame() {
    const sdk::ads::AdNetwork* network = MediationAdapter::ActiveNetwork();
    std::optional<sdk::ads::BannerState> shown;
    if (network)
        for (const sdk::ads::BannerState& banner : network->Banners())
            if (banner.Visible && banner.Loaded) {
                shown = banner;
                break;
            }
    if (Panel) Panel->SetActive(shown.has_value());
    if (!shown) return;
    // A background colour with alpha 0 counts as unset and gives way to DefaultColor.
    if (Background) Background->SetColor(shown->BackgroundColor.a > 0.0f ? shown->BackgroundColor : DefaultColor);
    if (Text) Text->SetText(k_Text);
}
