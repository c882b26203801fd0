/*
 * Puts up a short notice when either of two ad events fires. Both subscriptions made on enable
 * lead to Show(), which reveals the panel and restarts the hide timer, and HideLater() takes it
 * down. Disabling drops both connections and hides the panel.
 */
#include "ui/VideoUnavailableToast.h"

#include "ads/AdsManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void VideoUnavailableToast::OnEnable() {
    // The handlers hold a Ref instead of this, so a call that finds the component gone does
    // nothing.
    engine::Ref<VideoUnavailableToast> self(this);
    const auto show = [self] {
        if (VideoUnavailableToast* toast = self.Get()) toast->Show();
    };
    m_Unavailable = AdsManager::OnRewardVideoUnavailable.Connect(show);
    // A video that was ready but failed to play is as unavailable as one never loaded.
    m_Failed =
        AdsManager::RewardVideoEventsGlobal.FailEvent.Connect([show](const std::string&, const IAdNetworkError&) { show(); });
}

void VideoUnavailableToast::OnDisable() {
    m_Unavailable.Disconnect();
    m_Failed.Disconnect();
    if (engine::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}

bool VideoUnavailableToast::IsShown() const { return Panel && Panel->ActiveInHierarchy(); }

void VideoUnavailableToast::Show() {
    engine::SceneObject* panel = Panel.Get();
    if (!panel) return;
    if (engine::UiLabel* text = Text.Get()) text->SetText(k_Text);
    if (!panel->ActiveSelf()) {
        panel->SetActive(true);
        // A short pop, so the card is noticed where it appears.
        if (panel->ChildCount() > 0) {
            engine::SceneObject& card = panel->Child(0);
            card.SetLocalScale(engine::Vec3::One() * 0.8f);
            GetWorld().Tweens().Scale(card, 1.0f, 0.15f);
        }
    }
    // A pending hide is stopped first; otherwise the older timer would cut the newer message
    // short.
    if (m_Hide != 0) StopRoutine(m_Hide);
    m_Hide = StartRoutine(HideLater());
}

engine::Routine VideoUnavailableToast::HideLater() {
    co_await engine::WaitRealSeconds{k_ShowSeconds};
    if (engine::SceneObject* panel = Panel.Get()) panel->SetActive(false);
    // Zero marks that no hide is pending.
    m_Hide = 0;
}
