#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

// The match-won panel: when enabled it grows in, shows the trophy (fade in, idle pulse, shrink),
// bursts the money effect and opens the reward, each step started by the last one's completion.
// A tap opens the panels early and goes straight to the reward.
class MatchWonTween : public engine::Component {
public:
    engine::Color StartAlpha = engine::Color::White();
    std::vector<engine::Ref<engine::UiRect>> Panels;
    std::vector<engine::Vec2> AnchorStartMin;
    std::vector<engine::Vec2> AnchorStartMax;
    std::vector<engine::Vec2> AnchorEndMin;
    std::vector<engine::Vec2> AnchorEndMax;
    std::vector<engine::Ref<engine::SceneObject>> TextToDisable;
    engine::Ref<engine::SceneObject> RaysImage;
    engine::Ref<engine::UiImage> TrophyImage;
    engine::Ref<engine::UiRect> RewardPanel;
    float TweenTimeOpen = 0.5f;
    float RaysRotTime = 1.0f;
    float FadeTime = 0.5f;
    // Idle pulse half-cycles of the trophy; at least 1.
    int TrophyIdleTime = 2;
    float RaysRotAngle = 180.0f;
    float ExpandTime = 1.0f;

    void DisplayFirstPanel();
    void DisplayTrophy();
    void AnimateTrophy();
    void HideTrophy();
    void DisplayClosedChest();
    void OpenChest();
    void Final();
    void ParticeFxBurst();
    void ResetPanelAnchor();
    void ShowHideText(bool i_Enable);
    void ExpandPanels();
    // The player's tap on the panel.
    void TapToOpen();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPanelsActive(bool i_Active) const;
    engine::Tween& Keep(engine::Tween& i_Tween);

    // Tweens of the current showing (the endless rays among them), stopped when it is hidden.
    std::vector<engine::TweenHandle> m_Running;
    // The reward opens once per showing, whether the tap or the trophy sequence gets there first.
    bool m_ChestOpened = false;
};
