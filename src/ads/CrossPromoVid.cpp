#include "ads/CrossPromoVid.h"

#include <atomic>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/video/VideoPlayer.h"
#include "frame/StorageManager.h"
#include "game/GameManagerBase.h"

namespace {

// Slide tweens take ids from here up, one a window, clear of the ids the game names.
constexpr int k_SlideTweenIdBase = 0x43500000;

} // namespace

int CrossPromoVid::SlideTweenId() const { return m_SlideTweenId; }

void CrossPromoVid::OnCreate() {
    static std::atomic<int> s_Windows{0};
    m_SlideTweenId = k_SlideTweenIdBase + s_Windows++;
    if (const engine::UiRect* window = m_Parent.Get()) m_HomeX = window->AnchoredPosition().x;
    m_GameManager = GetWorld().FindComponent<ZorvikSDKSlim::GameManagerV1::GameManagerBase>(true);
    if (engine::UiButton* close = m_CloseBtn.Get()) KeepConnection(close->Clicked.Connect(this, &CrossPromoVid::closeWindow));
    if (m_GameManager) {
        // Held for the component's life: the window listens while hidden too, and a destroyed window
        // leaves no handler behind on the static events.
        using Hub = ZorvikSDKSlim::GameManagerV1::GameManagerBase;
        KeepConnection(Hub::OnLevelStarted.Connect(this, &CrossPromoVid::onLevelStarted));
        KeepConnection(Hub::OnLevelLoaded.Connect(this, &CrossPromoVid::onLevelLoaded));
        KeepConnection(Hub::OnLevelFailedNoContinue.Connect(this, &CrossPromoVid::onLevelFailed));
        KeepConnection(Hub::OnLevelCompleted.Connect(this, &CrossPromoVid::onLevelCompleted));
    }
    // The launch rule is applied as the window comes to life rather than at its first frame, so
    // the first frame drawn already follows it (a first launch never shows the window for a frame).
    ApplyLaunchRule();
}

void CrossPromoVid::ApplyLaunchRule() {
    if (ShowOnFirstLaunch) {
        Object().SetActive(true);
        return;
    }
    StorageManager* storage = StorageManager::IsInstanceNull() ? nullptr : StorageManager::Instance();
    const int32_t launches = storage ? storage->GameLaunchCount() : 0;
    if (launches == 1)
        Object().SetActive(false);
    else if (launches >= 2)
        Object().SetActive(true);
}

void CrossPromoVid::OnEnable() {
    if (!m_AdConfigs.empty()) {
        m_CurrentAd = m_AdConfigs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(m_AdConfigs.size())))];
        m_HasCurrentAd = true;
    }
    if (!m_PromoTexts.empty()) {
        const std::string& line =
            m_PromoTexts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(m_PromoTexts.size())))];
        if (engine::UiLabel* text = m_Promotext.Get()) text->SetText(line);
    }
    engine::VideoPlayer* player = m_VideoPlayer.Get();
    if (player && m_HasCurrentAd && !m_CurrentAd.VideoClip.empty()) {
        player->SetUrl(m_CurrentAd.VideoClip);
        player->Prepare();
    }
    if (engine::UiButton* play = m_PlayBtn.Get()) {
        play->Clicked.Clear();
        play->Clicked.Subscribe(this, &CrossPromoVid::onPlay);
    }
    if (engine::UiButton* onVideo = player ? player->Object().GetComponent<engine::UiButton>() : nullptr) {
        onVideo->Clicked.Clear();
        onVideo->Clicked.Subscribe(this, &CrossPromoVid::onPlay);
    }
}

void CrossPromoVid::onPlay() {
    if (!m_HasCurrentAd) return;
    if (OpenCrossPromoUrlStore) OpenCrossPromoUrlStore(m_CurrentAd.AndroidAppID, m_CurrentAd.IOSAppID);
}

void CrossPromoVid::closeWindow() {
    m_GameOverCounter = 0;
    m_GameWonCounter = 0;
    m_StartCounters = true;
    Object().SetActive(false);
}

void CrossPromoVid::onLevelStarted() { Object().SetActive(false); }

void CrossPromoVid::onLevelLoaded() {
    StorageManager* storage = StorageManager::IsInstanceNull() ? nullptr : StorageManager::Instance();
    const int32_t launches = storage ? storage->GameLaunchCount() : 0;
    if ((!m_StartCounters && launches != 1) || m_GameOverCounter >= ShowGameOverCountdown ||
        m_GameWonCounter >= ShowGameWonCountdown)
        show();
}

void CrossPromoVid::show() {
    m_GameOverCounter = 0;
    m_GameWonCounter = 0;
    m_StartCounters = false;
    Object().SetActive(true);
    engine::UiRect* window = m_Parent.Get();
    engine::TweenManager& tweens = GetWorld().Tweens();
    if (!window || tweens.IsTweeningId(m_SlideTweenId)) return;
    // From the mirror of where the scene put it, not of where it stands now: a slide cut short (a
    // reset stops every tween) would otherwise leave the next one starting and ending off place.
    window->SetAnchoredPosition({-m_HomeX, window->AnchoredPosition().y});
    tweens.AnchorPosX(*window, m_HomeX, 0.25f).SetRealTime().SetId(m_SlideTweenId);
}
