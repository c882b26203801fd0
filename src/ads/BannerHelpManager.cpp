/*
 * Tracks whether a banner is up from the notifications of AdsManager and turns its pixel height
 * into canvas units. The flag follows those notifications only between OnEnable and OnDisable;
 * while disabled it keeps its last value.
 */
#include "ads/BannerHelpManager.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreenSize.h"

int BannerHelpManager::BannerHeightPixels(float i_Dpi, int i_ScreenHeight) {
    const float scale = i_Dpi / 160.0f;
    const float height = static_cast<float>(i_ScreenHeight);
    // Both limits are exclusive. At 320 dpi the scale is 2: a height of 1920 exceeds 1440 and
    // gives 90 units, 180 pixels, while exactly 1440 gives 50 units, 100 pixels.
    const float units = height > 720.0f * scale ? 90.0f : height > 400.0f * scale ? 50.0f : 32.0f;
    return static_cast<int>(std::lround(scale * units));
}

float BannerHelpManager::GetBannerSize(const engine::UiRect& i_Canvas) const {
    if (!m_IsHaveBanner) return 0.0f;
    const float pixels =
        static_cast<float>(BannerHeightPixels(engine::UiScreenSize::Dpi(), engine::UiScreenSize::Height()));
    // With 180 pixels and a vertical scale of 1.5 the result is 120.
    return pixels / i_Canvas.Object().LocalScale().y;
}

void BannerHelpManager::OnEnable() {
    AdsManager::OnBannerShown.Subscribe(this, &BannerHelpManager::bannerShowCallback);
    AdsManager::OnBannerHidden.Subscribe(this, &BannerHelpManager::bannerHiddenCallback);
}

void BannerHelpManager::OnDisable() {
    Singleton<BannerHelpManager>::OnDisable();
    AdsManager::OnBannerShown.Unsubscribe(this, &BannerHelpManager::bannerShowCallback);
    AdsManager::OnBannerHidden.Unsubscribe(this, &BannerHelpManager::bannerHiddenCallback);
}
