/*
 * Plays the caption in three steps, each started by the completion of one tween of the step
 * before. A missing widget is skipped, and where it would have carried the callback the next step
 * is called directly, so the continue control is still reached. Tweens are held through Keep so
 * that OnDisable can stop them.
 */
#include "ui/RoundWinTween.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr float k_CheckmarkStartScale = 0.5f;

// For widget references, whose scene object is reached through Object(); TapToContinueButton
// refers to a scene object already and is switched directly.
template <class T>
void SetActive(const engine::Ref<T>& i_Widget, bool i_Active) {
    if (i_Widget) i_Widget->Object().SetActive(i_Active);
}

} // namespace

engine::Tween& RoundWinTween::Keep(engine::Tween& i_Tween) {
    m_Running.emplace_back(i_Tween);
    return i_Tween;
}

void RoundWinTween::OnEnable() {
    Initialize();
    StepOne();
}

void RoundWinTween::OnDisable() {
    for (engine::TweenHandle& tween : m_Running) tween.Kill();
    m_Running.clear();
}

// Undoes the previous showing: everything is hidden and the colours return to their start values
// before StepOne tints them.
void RoundWinTween::Initialize() {
    SetActive(RoundText, false);
    SetActive(RoundTextBG, false);
    SetActive(Checkmark, false);
    SetActive(CompleteText, false);
    if (TapToContinueButton) TapToContinueButton->SetActive(false);
    if (RoundTextBG) RoundTextBG->SetColor(StartColorRoundTextBG);
    if (RoundText) RoundText->SetColor(StartColorRoundText);
    if (CompleteText) CompleteText->SetColor(StartColorCompleteText);
}

void RoundWinTween::StepOne() {
    SetActive(RoundText, true);
    SetActive(RoundTextBG, true);
    engine::TweenManager& tweens = GetWorld().Tweens();
    if (RoundTextBG) Keep(tweens.Tint(*RoundTextBG, EndColorRoundTextBG, Durration));
    // The backdrop takes the same time, so the text's callback serves for both.
    if (RoundText) Keep(tweens.Tint(*RoundText, EndColorRoundText, Durration)).OnComplete([this] { StepTwo(); });
    else StepTwo();
}

void RoundWinTween::StepTwo() {
    engine::TweenManager& tweens = GetWorld().Tweens();
    if (CompleteText) {
        SetActive(CompleteText, true);
        Keep(tweens.Tint(*CompleteText, EndColorCompleteText, Durration));
    }
    if (!Checkmark) {
        StepThree();
        return;
    }
    engine::SceneObject& mark = Checkmark->Object();
    mark.SetLocalScale(engine::Vec3::One() * k_CheckmarkStartScale);
    mark.SetActive(true);
    // With the default 0.25 seconds per step, the continue control appears about half a second
    // after enabling.
    Keep(tweens.Scale(mark, 1.0f, Durration)).OnComplete([this] { StepThree(); });
}

void RoundWinTween::StepThree() {
    if (TapToContinueButton) TapToContinueButton->SetActive(true);
}
