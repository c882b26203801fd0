#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

// The round-over caption: when enabled, the round text and its backdrop tint in, then the
// completed text and the check mark, then the continue control appears.
class RoundWinTween : public engine::Component {
public:
    float Durration = 0.25f;
    engine::Ref<engine::UiLabel> RoundText;
    engine::Ref<engine::UiImage> RoundTextBG;
    engine::Ref<engine::UiImage> Checkmark;
    engine::Ref<engine::UiLabel> CompleteText;
    engine::Color StartColorCompleteText;
    engine::Color EndColorCompleteText;
    engine::Color StartColorRoundTextBG;
    engine::Color EndColorRoundTextBG;
    engine::Color StartColorRoundText;
    engine::Color EndColorRoundText;
    engine::Ref<engine::SceneObject> TapToContinueButton;

    void Initialize();
    void StepOne();
    void StepTwo();
    void StepThree();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween& Keep(engine::Tween& i_Tween);

    // Tweens of the current showing, stopped when it is hidden.
    std::vector<engine::TweenHandle> m_Running;
};
