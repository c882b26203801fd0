/*
 * Listens for banner panel updates while enabled and lifts the listed screens to match.
 */
#include "ads/ScreensAboveBanner.h"

#include "ads/AdsBannerBgPanel.h"
#include "engine/ui/UiRect.h"

void ScreensAboveBanner::OnEnable() { AdsBannerBgPanel::StateUpdatedListeners.Subscribe(this, &ScreensAboveBanner::OnPanelUpdated); }

void ScreensAboveBanner::OnDisable() {
    AdsBannerBgPanel::StateUpdatedListeners.Unsubscribe(this, &ScreensAboveBanner::OnPanelUpdated);
}

void ScreensAboveBanner::OnPanelUpdated(AdsBannerBgPanel& i_Panel) {
    // A hidden panel gives 0, which lowers the screens again; x is kept.
    m_Room = i_Panel.m_IsBannerShown ? i_Panel.GetHeight() : 0.0f;
    for (auto& screen : Screens)
        if (screen) screen->SetOffsetMin({screen->OffsetMin().x, m_Room});
}
