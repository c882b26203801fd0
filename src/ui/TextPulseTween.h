#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiLabel.h"

// A prompt that breathes: while enabled its label fades to half opacity and back, and it shows
// its own colour again the moment it is disabled.
class TextPulseTween : public engine::Component {
public:
    // When unset, the label on the same object.
    engine::Ref<engine::UiLabel> TweenText;
    // The label's colour, stored at creation.
    engine::Color MainColor = engine::Color::White();
    float Duration = 1.0f;
    int Loop = -1;

    static constexpr float k_PulseAlpha = 0.5f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
