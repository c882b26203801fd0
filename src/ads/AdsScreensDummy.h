#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"

// Placeholder screens for an interstitial and a rewarded video, kept in the scene for layout
// work; the adverts themselves are shown by the ad network, so its handlers do nothing.
class AdsScreensDummy : public engine::Component {
public:
    engine::Ref<engine::SceneObject> InterstitialScreen;
    engine::Ref<engine::SceneObject> RewardVideoScreen;
    engine::Ref<engine::UiButton> InterstitialScreenCloseButton;
    engine::Ref<engine::UiButton> RewardVideoScreenCloseButton;

    void OnInterstitialOpened() {}
    void interstitialClosedButtonClick() {}
    void OnRewardVideoOpened() {}
    void rewardVideoClosedButtonClick() {}
};
