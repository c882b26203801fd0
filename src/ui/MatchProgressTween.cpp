/*
 * Plays the strip as a chain of three steps, each choosing its work by the current match number.
 * FirstStep colours the stages, the end of its background tint calls SecondStep for the check
 * marks, and a delayed call then runs ThirdStep to move the cursor. The tweens are collected in
 * m_Running so that disabling can break the chain at any point.
 */
#include "ui/MatchProgressTween.h"

#include <cstddef>

#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace {

// The same name registers, schedules and cancels the delayed call, so all three must agree.
constexpr const char* k_ThirdStepCall = "ThirdStep";
constexpr float k_ThirdStepDelay = 0.5f;

int CurrentMatch() { return GameManager::Instance()->Match; }

template <class T>
T* At(const std::vector<engine::Ref<T>>& i_List, int i_Index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    // Callers get null for a missing stage and skip it.
    if (i_Index < 0 || static_cast<std::size_t>(i_Index) >= i_List.size()) return nullptr;
    return i_List[static_cast<std::size_t>(i_Index)].Get();
}

} // namespace

void MatchProgressTween::OnCreate() { RegisterCall(k_ThirdStepCall, [this] { ThirdStep(); }); }

void MatchProgressTween::OnEnable() {
    // Only match 0 clears the strip; later matches build on the look that earlier showings left.
    if (CurrentMatch() == 0) Initialize();
    FirstStep();
}

void MatchProgressTween::OnDisable() {
    for (engine::TweenHandle& tween : m_Running) tween.Kill();
    m_Running.clear();
    // The tint may already have finished and scheduled the third step, which killing tweens would
    // not stop.
    CancelCall(k_ThirdStepCall);
}

engine::UiImage* MatchProgressTween::Background(int i_Stage) const { return At(Backgrounds, i_Stage); }
engine::UiLabel* MatchProgressTween::Text(int i_Stage) const { return At(Textes, i_Stage); }

void MatchProgressTween::Initialize() {
    engine::SceneObject& self = Object();
    for (std::size_t s = 0; s < Backgrounds.size(); ++s) {
        // Stage 0 is child 1 of the strip, so its overlay is Child(1).Child(0); the count checks
        // allow for a strip with fewer children.
        if (s + 1 < self.ChildCount() && self.Child(s + 1).ChildCount() > 0) self.Child(s + 1).Child(0).SetActive(false);
        if (Backgrounds[s]) Backgrounds[s]->SetColor(White);
        if (engine::UiLabel* text = Text(static_cast<int>(s))) text->SetColor(UnActiveColor);
    }
    for (const auto& mark : CheckMarks)
        if (mark) mark->SetActive(false);
    if (Pole1) Pole1->SetFillAmount(0.0f);
    if (Pole2) Pole2->SetFillAmount(0.0f);
}

void MatchProgressTween::ShowCompleted(int i_Stage) const {
    engine::UiImage* background = Background(i_Stage);
    if (background && background->Object().ChildCount() > 0) background->Object().Child(0).SetActive(true);
}

void MatchProgressTween::SetBackground(int i_Stage, engine::Color i_Color) const {
    if (engine::UiImage* background = Background(i_Stage)) background->SetColor(i_Color);
}

void MatchProgressTween::TintBackground(int i_Stage, bool i_RunsSecondStep) {
    engine::UiImage* background = Background(i_Stage);
    // Without a background there is no tint to complete, so the second and third steps do not
    // follow.
    if (!background) return;
    engine::Tween& tween = GetWorld().Tweens().Tint(*background, CompleteColor, Durration);
    if (i_RunsSecondStep) tween.OnComplete([this] { SecondStep(); });
    m_Running.emplace_back(tween);
}

void MatchProgressTween::TintText(int i_Stage) {
    if (engine::UiLabel* text = Text(i_Stage)) m_Running.emplace_back(GetWorld().Tweens().Tint(*text, White, Durration));
}

void MatchProgressTween::TintPole(const engine::Ref<engine::UiImage>& i_Pole, engine::Color i_Color) {
    if (i_Pole) m_Running.emplace_back(GetWorld().Tweens().Tint(*i_Pole, i_Color, Durration));
}

void MatchProgressTween::FirstStep() {
    switch (CurrentMatch()) {
    case 0:
        // In each case only the current stage's tint passes true, so SecondStep runs once per
        // showing.
        TintBackground(0, true);
        ShowCompleted(0);
        TintText(0);
        TintPole(Pole1, CurrentColor);
        TintPole(Pole2, CurrentColor);
        break;
    case 1:
        ShowCompleted(0);
        ShowCompleted(1);
        SetBackground(0, CompleteColor);
        TintText(0);
        TintBackground(1, true);
        TintText(1);
        TintPole(Pole1, CompleteColor);
        // Set outright, because the earlier showing may have been closed before its fill reached
        // the end.
        if (Pole1) Pole1->SetFillAmount(1.0f);
        break;
    case 2:
        ShowCompleted(0);
        ShowCompleted(1);
        ShowCompleted(2);
        SetBackground(0, CompleteColor);
        SetBackground(1, CompleteColor);
        TintBackground(2, true);
        TintText(2);
        TintPole(Pole2, CompleteColor);
        if (Pole1) Pole1->SetFillAmount(1.0f);
        if (Pole2) Pole2->SetFillAmount(1.0f);
        break;
    default:
        break;
    }
}

void MatchProgressTween::SecondStep() {
    const int match = CurrentMatch();
    if (match >= 0 && match <= 2)
        for (int k = 0; k <= match; ++k)
            if (engine::SceneObject* mark = At(CheckMarks, k)) mark->SetActive(true);
    CallLater(k_ThirdStepCall, k_ThirdStepDelay);
}

void MatchProgressTween::Travel(int i_From, const engine::Ref<engine::UiImage>& i_Pole) {
    engine::UiImage* from = Background(i_From);
    engine::UiImage* to = Background(i_From + 1);
    if (Cursor && from && to) {
        // World positions are used, so the cursor and the stages need not share a parent. It is
        // placed on the starting stage first, wherever the last showing left it.
        Cursor->SetPosition(from->Object().Position());
        m_Running.emplace_back(GetWorld().Tweens().Move(*Cursor, to->Object().Position(), Durration));
    }
    if (i_Pole) m_Running.emplace_back(GetWorld().Tweens().Fill(*i_Pole, 1.0f, Durration));
}

void MatchProgressTween::ThirdStep() {
    // Match 2 is the last stage, with nowhere further to travel, so it falls to the default.
    switch (CurrentMatch()) {
    case 0: Travel(0, Pole1); break;
    case 1: Travel(1, Pole2); break;
    default: break;
    }
}
