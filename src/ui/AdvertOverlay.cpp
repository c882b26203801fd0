/*
 * Polls the active network's current advert each frame and mirrors it into the panel, while the
 * close button, wired once at creation, passes its click back to the network.
 */
#include "ui/AdvertOverlay.h"

#include <cmath>
#include <string>

#include "ads/MediationAdapter.h"
#include "engine/core/SceneObject.h"
#include "sdk/ads/AdNetwork.h"


void AdvertOverlay::OnCreate() {
    if (CloseButton) {
        CloseButton->Clicked.Subscribe([] {
            // Looked up at the click, since the active network may differ from the one at
            // creation.
            if (sdk::ads::AdNetwork* network = MediationAdapter::ActiveNetwork()) network->Close();
        });
    }
}

void AdvertOverlay::OnFrame() {
    const sdk::ads::AdNetwork* network = MediationAdapter::ActiveNetwork();
    const auto advert = network ? network->CurrentAdvert() : std::nullopt;
    if (Panel) Panel->SetActive(advert.has_value());
    if (!advert) return;
    const bool rewarded = advert->Kind == sdk::ads::eAdKind::RewardedVideo;
    if (Title) Title->SetText(rewarded ? "Rewarded video" : "Advert");
    if (CountDown) {
        // Rounded up, so 0.2 seconds left still reads 1.
        const int seconds = static_cast<int>(std::ceil(advert->SecondsLeft));
        CountDown->SetText(std::to_string(seconds) + (rewarded ? " s to your reward" : " s"));
    }
    if (CloseButton) CloseButton->SetInteractable(advert->Closable);
}
