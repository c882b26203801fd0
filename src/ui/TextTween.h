#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiLabel.h"

// The spent-money pop-out: each time it is enabled the amount appears on the balance, then
// fades, grows and sinks below it over a second, and switches its object off at the end.
class TextTween : public engine::Component {
public:
    engine::Ref<engine::UiLabel> PriceTextPopOut;
    engine::Color DefaultColor = engine::Color::White();

    static constexpr float k_Seconds = 1.0f;
    static constexpr float k_EndScale = 1.5f;
    // How far below the balance the amount sinks.
    static constexpr float k_Drop = 20.0f;

protected:
    void OnEnable() override;
};
