#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

// Shows the ad network's banner at the bottom of the screen while one is shown and filled: a band
// in the banner's background colour with a short text and a small "Ad" mark.
class AdBannerOverlay : public engine::Component {
public:
    static constexpr const char* k_Text = "Sponsored";

    // The banner's screen, shown while a banner is up.
    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::UiImage> Background;
    engine::Ref<engine::UiLabel> Text;
    // The band's colour when the banner sets none.
    engine::Color DefaultColor{0.93f, 0.93f, 0.90f};

protected:
    void OnFrame() override;
};
