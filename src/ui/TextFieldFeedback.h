#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextInput.h"

// What a text field tells the player beside its text: how much of its character limit is used (the
// count turns to the alert colour at the limit and jumps each time a typed character is dropped
// there), and a hint that appears once the field's text was refused and goes when it changes.
class TextFieldFeedback : public engine::Component {
public:
    engine::Ref<engine::UiTextInput> Field;
    // "characters/limit".
    engine::Ref<engine::UiLabel> Counter;
    engine::Ref<engine::UiLabel> Hint;
    engine::Color CounterColor = engine::Color::White();
    engine::Color LimitColor{0.90f, 0.15f, 0.15f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void OnLimitReached();
    void OnRefused();

    engine::Connection m_Changed;
    engine::Connection m_Limit;
    engine::Connection m_Refused;
};
