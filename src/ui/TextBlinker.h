#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiLabel.h"
#include "ui/AnimatorBase.h"

namespace ZorvikSDKSlim {

// Tints a label from Initial to Final. Its tween belongs to the label, not to the position node
// the base stops, so the blinker stops that tween itself whenever it resets, stops or restarts:
// a restart never leaves two tints fighting over the label.
class TextBlinker : public AnimatorBase {
public:
    engine::Color Initial = engine::Color::White();
    engine::Color Final = engine::Color::White();
    engine::Ref<engine::UiLabel> Text;

    void ResetValues() override;
    void StartAnimation() override;
    void StopAnimation() override;

protected:
    void OnCreate() override;

private:
    void StopTint();
};

} // namespace ZorvikSDKSlim
