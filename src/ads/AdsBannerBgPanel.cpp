/*
 * Keeps a background image as tall as the advert banner and reports its height in another canvas's
 * units. Banner notices, from the ads manager or from the scene, end in OnBannerShown or
 * OnBannerHidden, which record the state, switch the image and raise the shared listener list.
 * OnFrame repeats the shown step when the screen size changes. References are resolved on
 * creation, and the later steps check for those still unset.
 */
#include "ads/AdsBannerBgPanel.h"

#include "ads/AdsManager.h"
#include "ads/BannerHelpManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreenSize.h"

namespace {
// A canvas: a rectangle with no rectangle above it.
bool IsCanvas(const engine::UiRect& i_Rect) {
    const engine::SceneObject* parent = i_Rect.Object().Parent();
    return !parent || !parent->GetComponentInParent<engine::UiRect>();
}

// The vertical size of a rectangle, a canvas being as tall as the screen.
float HeightOf(const engine::UiRect& i_Rect) {
    // The recursion climbs until it meets a canvas. On a 1920 pixel screen with a canvas size
    // delta of 0, a child anchored from 0 to 0.5 with a size delta of 100 is 0.5 * 1920 + 100 =
    // 1060 tall.
    if (IsCanvas(i_Rect)) return static_cast<float>(engine::UiScreenSize::Height()) + i_Rect.SizeDelta().y;
    const auto* parent = i_Rect.Object().Parent()->GetComponentInParent<engine::UiRect>();
    return (i_Rect.AnchorMax().y - i_Rect.AnchorMin().y) * HeightOf(*parent) + i_Rect.SizeDelta().y;
}
} // namespace

// Fills only what is unset, so references assigned by the scene are kept. The image comes first
// because the rectangle is taken from its object.
void AdsBannerBgPanel::ResolveReferences() {
    if (!BannerBgPanelImage) BannerBgPanelImage = Object().GetComponentInChildren<engine::UiImage>(true);
    if (!m_RectTransform && BannerBgPanelImage) m_RectTransform = BannerBgPanelImage->Object().GetComponent<engine::UiRect>();
    if (!m_AdsCanvas)
        for (engine::SceneObject* o = &Object(); o; o = o->Parent())
            if (auto* rect = o->GetComponent<engine::UiRect>(); rect && IsCanvas(*rect)) m_AdsCanvas = rect;
}

void AdsBannerBgPanel::OnCreate() {
    ResolveReferences();
    if (BannerBgPanelImage) BannerBgPanelImage->Object().SetActive(false);
}

void AdsBannerBgPanel::OnEnable() {
    if (!FollowsBannerNotifications) return;
    AdsManager::OnBannerShown.Subscribe(this, &AdsBannerBgPanel::BannerShownNotice);
    AdsManager::OnBannerHidden.Subscribe(this, &AdsBannerBgPanel::BannerHiddenNotice);
}

// Unsubscribes without consulting FollowsBannerNotifications, so clearing that flag while enabled
// leaves no subscription behind.
void AdsBannerBgPanel::OnDisable() {
    AdsManager::OnBannerShown.Unsubscribe(this, &AdsBannerBgPanel::BannerShownNotice);
    AdsManager::OnBannerHidden.Unsubscribe(this, &AdsBannerBgPanel::BannerHiddenNotice);
}

int AdsBannerBgPanel::BannerHeight() {
    m_DPI = engine::UiScreenSize::Dpi();
    m_ScreenHeight = engine::UiScreenSize::Height();
    return BannerHelpManager::BannerHeightPixels(m_DPI, m_ScreenHeight);
}

void AdsBannerBgPanel::updateRectTransform() {
    if (!m_RectTransform) return;
    m_SizeDeltaDummy = m_RectTransform->SizeDelta();
    m_SizeDeltaDummy.y = static_cast<float>(BannerHeight());
    m_RectTransform->SetSizeDelta(m_SizeDeltaDummy);
}

// The image is switched on and resized before the listeners are raised, so one that asks for
// GetHeight gets the new height.
void AdsBannerBgPanel::OnBannerShown(const std::string&) {
    m_IsBannerShown = true;
    if (BannerBgPanelImage) BannerBgPanelImage->Object().SetActive(true);
    updateRectTransform();
    StateUpdatedListeners.Raise(*this);
}

void AdsBannerBgPanel::OnBannerHidden(const std::string&) {
    m_IsBannerShown = false;
    if (BannerBgPanelImage) BannerBgPanelImage->Object().SetActive(false);
    StateUpdatedListeners.Raise(*this);
}

engine::UiRect* AdsBannerBgPanel::m_MainCanvas() {
    if (!m_MainCanvasCache)
        for (engine::UiRect* rect : GetWorld().FindComponents<engine::UiRect>(true))
            if (IsCanvas(*rect)) {
                m_MainCanvasCache = rect;
                break;
            }
    return m_MainCanvasCache.Get();
}

float AdsBannerBgPanel::GetHeight(const engine::UiRect* i_MainCanvas) const {
    if (!i_MainCanvas || !m_AdsCanvas || !m_RectTransform || !Object().ActiveInHierarchy()) return 0.0f;
    const float ads = HeightOf(*m_AdsCanvas);
    if (ads <= 0.0f) return 0.0f;
    // Scales by the ratio of the canvas heights: with a main canvas of 2000, an ads canvas of 1000
    // and a panel of 150, the result is 300.
    return HeightOf(*i_MainCanvas) / ads * HeightOf(*m_RectTransform);
}

void AdsBannerBgPanel::OnFrame() {
    const int width = engine::UiScreenSize::Width();
    const int height = engine::UiScreenSize::Height();
    // The old sizes start at 0, so the first frame on a real screen counts as a change.
    if (width == m_OldWidth && height == m_Oldheight) return;
    m_OldWidth = width;
    m_Oldheight = height;
    if (m_IsBannerShown) OnBannerShown("");
}
