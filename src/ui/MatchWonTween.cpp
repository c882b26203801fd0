/*
 * Runs a chain of tweens in which each step's completion callback starts the next, from
 * DisplayFirstPanel through the trophy steps to OpenChest and Final. A tap runs a second path
 * beside it, through ExpandPanels, and both paths meet in OpenChest, where m_ChestOpened lets just
 * the first one through. Tweens are started through Keep, so that OnDisable can stop whatever is
 * still running. DisplayFirstPanel puts back the state that an earlier showing changed, so the
 * object can be enabled again and again.
 */
#include "ui/MatchWonTween.h"

#include <algorithm>
#include <cstddef>

#include "duel/CameraBehaviour.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr float k_HalfScale = 0.5f;
constexpr float k_TrophyPulseScale = 0.9f;
constexpr float k_RewardStartScale = 0.1f;
// Upper limit for the panel loops: entries of Panels past the third are neither shown, hidden,
// reset nor expanded.
constexpr std::size_t k_PanelCount = 3;

void SetScale(engine::SceneObject& i_Object, float i_Scale) { i_Object.SetLocalScale(engine::Vec3::One() * i_Scale); }

} // namespace

// Records a handle for OnDisable and hands the same tween back, so easing, loops and callbacks can
// be chained on the call.
engine::Tween& MatchWonTween::Keep(engine::Tween& i_Tween) {
    m_Running.emplace_back(i_Tween);
    return i_Tween;
}

void MatchWonTween::OnEnable() { DisplayFirstPanel(); }

void MatchWonTween::OnDisable() {
    // The completion callbacks capture this object and start further steps, so the tweens must not
    // outlive the showing.
    for (engine::TweenHandle& tween : m_Running) tween.Kill();
    m_Running.clear();
}

void MatchWonTween::SetPanelsActive(bool i_Active) const {
    for (std::size_t k = 0; k < std::min(k_PanelCount, Panels.size()); ++k)
        if (Panels[k]) Panels[k]->Object().SetActive(i_Active);
}

void MatchWonTween::DisplayFirstPanel() {
    // Re-arms OpenChest for this showing; left set, it would return at once and the chain would
    // never reach Final.
    m_ChestOpened = false;
    ShowHideText(true);
    ResetPanelAnchor();
    if (RewardPanel) RewardPanel->Object().SetActive(false);
    if (TrophyImage) TrophyImage->Object().SetActive(false);
    SetPanelsActive(true);
    engine::TweenManager& tweens = GetWorld().Tweens();
    SetScale(Object(), k_HalfScale);
    Keep(tweens.Scale(Object(), 1.0f, TweenTimeOpen)).OnComplete([this] { DisplayTrophy(); });
    // Each loop adds to the last one: with the default 180 degrees and 1 second the rays make a
    // half turn per second, without jumping back.
    if (RaysImage)
        Keep(tweens.LocalRotate(*RaysImage, {0.0f, 0.0f, RaysRotAngle}, RaysRotTime, engine::RotateMode::AddLocal))
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopKind::Incremental);
}

void MatchWonTween::DisplayTrophy() {
    // Without a trophy image the chain stops here, and the reward then waits for the tap.
    if (!TrophyImage) return;
    engine::SceneObject& trophy = TrophyImage->Object();
    trophy.SetActive(true);
    SetScale(trophy, k_HalfScale);
    TrophyImage->SetColor(StartAlpha);
    engine::TweenManager& tweens = GetWorld().Tweens();
    Keep(tweens.Fade(*TrophyImage, 1.0f, FadeTime));
    // Fade and scale run side by side for the same FadeTime; only the scale carries the callback,
    // so the next step starts once.
    Keep(tweens.Scale(trophy, 1.0f, FadeTime)).OnComplete([this] { AnimateTrophy(); });
}

void MatchWonTween::AnimateTrophy() {
    if (!TrophyImage) return;
    engine::SceneObject& trophy = TrophyImage->Object();
    // The floor of 1 keeps the division below valid and the loop count positive. The pulses share
    // one second: the default 2 gives two halves of 0.5 seconds, from 0.9 up to 1 and back.
    const int pulses = std::max(1, TrophyIdleTime);
    SetScale(trophy, k_TrophyPulseScale);
    Keep(GetWorld().Tweens().Scale(trophy, 1.0f, 1.0f / static_cast<float>(pulses)))
        .SetLoops(pulses, engine::LoopKind::Yoyo)
        .OnComplete([this] { HideTrophy(); });
}

void MatchWonTween::HideTrophy() {
    if (!TrophyImage) return;
    Keep(GetWorld().Tweens().Scale(TrophyImage->Object(), k_HalfScale, FadeTime)).OnComplete([this] {
        DisplayClosedChest();
    });
}

void MatchWonTween::DisplayClosedChest() {
    ParticeFxBurst();
    OpenChest();
}

void MatchWonTween::OpenChest() {
    // Reached from the trophy chain and from the expanded panels; the later arrival must not
    // restart the reward's growth.
    if (m_ChestOpened) return;
    m_ChestOpened = true;
    ParticeFxBurst();
    engine::TweenManager& tweens = GetWorld().Tweens();
    if (RewardPanel) {
        engine::SceneObject& reward = RewardPanel->Object();
        reward.SetActive(true);
        SetScale(reward, k_RewardStartScale);
        Keep(tweens.Scale(reward, 1.0f, FadeTime));
    }
    Keep(tweens.Scale(Object(), k_HalfScale, FadeTime)).OnComplete([this] { Final(); });
}

void MatchWonTween::Final() { SetPanelsActive(false); }

void MatchWonTween::ParticeFxBurst() {
    GameManager* game = GameManager::Instance();
    if (game->MainCamera && game->MainCamera->MoneyFx) game->MainCamera->MoneyFx->SetActive(true);
}

void MatchWonTween::ResetPanelAnchor() {
    for (std::size_t k = 0; k < std::min(k_PanelCount, Panels.size()); ++k) {
        if (!Panels[k]) continue;
        // The two lists are checked separately, so a panel without an entry in one of them keeps
        // that anchor as it is.
        if (k < AnchorStartMin.size()) Panels[k]->SetAnchorMin(AnchorStartMin[k]);
        if (k < AnchorStartMax.size()) Panels[k]->SetAnchorMax(AnchorStartMax[k]);
    }
}

void MatchWonTween::ShowHideText(bool i_Enable) {
    for (const auto& text : TextToDisable)
        if (text) text->SetActive(i_Enable);
}

void MatchWonTween::ExpandPanels() {
    engine::TweenManager& tweens = GetWorld().Tweens();
    // A panel needs an end value for both anchors: three panels with three minimums but two
    // maximums give a count of 2, and the third stays put.
    const std::size_t count = std::min({k_PanelCount, Panels.size(), AnchorEndMin.size(), AnchorEndMax.size()});
    for (std::size_t k = 0; k < count; ++k) {
        if (!Panels[k]) continue;
        Keep(tweens.AnchorMax(*Panels[k], AnchorEndMax[k], ExpandTime));
        engine::Tween& toMin = Keep(tweens.AnchorMin(*Panels[k], AnchorEndMin[k], ExpandTime));
        // The panels expand together, so the last one's tween stands for them all and opens the
        // chest once.
        if (k + 1 == count) toMin.OnComplete([this] { OpenChest(); });
    }
}

void MatchWonTween::TapToOpen() {
    ShowHideText(false);
    ExpandPanels();
}
