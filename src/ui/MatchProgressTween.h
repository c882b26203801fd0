#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

// The match-progress strip of the tournament screens: three match stages joined by two poles.
// Each time it is enabled it marks the stages up to the match just won (GameManager.Match) as
// completed, then moves the cursor on to the next stage while the pole between them fills.
// Stage s is this object's child s + 1; its first child is the completed overlay.
class MatchProgressTween : public engine::Component {
public:
    engine::Color CompleteColor;
    engine::Color CurrentColor;
    engine::Color UnActiveColor;
    engine::Color White = engine::Color::White();
    std::vector<engine::Ref<engine::UiImage>> Backgrounds;
    std::vector<engine::Ref<engine::SceneObject>> CheckMarks;
    std::vector<engine::Ref<engine::UiLabel>> Textes;
    float Durration = 0.25f;
    engine::Ref<engine::SceneObject> Cursor;
    engine::Ref<engine::UiImage> Pole1;
    engine::Ref<engine::UiImage> Pole2;

    void Initialize();
    void FirstStep();
    void SecondStep();
    void ThirdStep();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::UiImage* Background(int i_Stage) const;
    engine::UiLabel* Text(int i_Stage) const;
    // Enables the first child of the stage's background.
    void ShowCompleted(int i_Stage) const;
    void TintBackground(int i_Stage, bool i_RunsSecondStep);
    void TintText(int i_Stage);
    void TintPole(const engine::Ref<engine::UiImage>& i_Pole, engine::Color i_Color);
    void SetBackground(int i_Stage, engine::Color i_Color) const;
    // Puts the cursor on stage i_From, moves it to the next stage and fills i_Pole.
    void Travel(int i_From, const engine::Ref<engine::UiImage>& i_Pole);

    // Tweens of the current showing, stopped when the strip is hidden.
    std::vector<engine::TweenHandle> m_Running;
};
