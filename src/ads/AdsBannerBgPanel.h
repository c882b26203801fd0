#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

namespace engine {
class UiImage;
class UiRect;
} // namespace engine

// The background behind the banner on the ads canvas, as tall as the banner while one is shown.
// Its listeners hear each time it is shown or hidden, so screens can make room above it.
class AdsBannerBgPanel : public engine::Component {
public:
    class StateUpdatedListenerList : public engine::Event<AdsBannerBgPanel&> {
    public:
        StateUpdatedListenerList() { Subscribe([](AdsBannerBgPanel&) {}); }
    };
    static inline StateUpdatedListenerList StateUpdatedListeners;

    engine::Ref<engine::UiImage> BannerBgPanelImage;
    engine::Ref<engine::UiRect> m_RectTransform;
    engine::Ref<engine::UiRect> m_AdsCanvas;
    engine::Ref<engine::UiRect> m_MainCanvasCache;
    int m_OldWidth = 0;
    int m_Oldheight = 0;
    bool m_IsBannerShown = false;
    engine::Vec2 m_SizeDeltaDummy;
    float m_DPI = 0.0f;
    int m_ScreenHeight = 0;
    // Whether the panel follows the ads manager's banner shown and hidden notifications itself
    // (while enabled); otherwise the scene calls OnBannerShown and OnBannerHidden.
    bool FollowsBannerNotifications = false;

    void OnBannerShown(const std::string& i_PlacementId);
    void OnBannerHidden(const std::string& i_PlacementId);
    // The panel's height in the main canvas's units; 0 when a piece is missing or the panel is inactive.
    float GetHeight(const engine::UiRect* i_MainCanvas) const;
    float GetHeight() { return GetHeight(m_MainCanvas()); }
    float MainHeight() { return GetHeight(); }
    engine::UiRect* m_MainCanvas();
    void UpdateBannerBgPanelImage() {}
    // Resolves the image, its rectangle and the ads canvas where the scene left them unset.
    void ResolveReferences();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void updateRectTransform();
    int BannerHeight();
    void BannerShownNotice() { OnBannerShown(""); }
    void BannerHiddenNotice() { OnBannerHidden(""); }
};
