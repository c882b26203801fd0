#pragma once

#include "frame/Singleton.h"

namespace engine {
class UiRect;
}

// Whether a banner is up, and its height in the units of a canvas.
class BannerHelpManager : public ZorvikSDKSlim::Singleton<BannerHelpManager> {
public:
    bool m_IsHaveBanner = false;

    // 0 without a banner; else the banner's pixel height over the canvas's vertical scale.
    float GetBannerSize(const engine::UiRect& i_Canvas) const;
    // The banner's height in pixels for a screen of i_ScreenHeight pixels at i_Dpi dots per inch:
    // 90, 50 or 32 density-independent units by how tall the screen is.
    static int BannerHeightPixels(float i_Dpi, int i_ScreenHeight);

    void bannerShowCallback() { m_IsHaveBanner = true; }
    void bannerHiddenCallback() { m_IsHaveBanner = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
