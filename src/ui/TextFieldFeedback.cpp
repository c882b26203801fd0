/*
 * Mirrors a text field's state in a counter and a hint label while the component is enabled. Three
 * field signals drive it: a change redraws the count and hides the hint, a hit limit redraws and
 * punches the count, and a refusal shows the hint.
 */
#include "ui/TextFieldFeedback.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void TextFieldFeedback::OnEnable() {
    engine::UiTextInput* field = Field.Get();
    if (!field) return;
    // The handlers look the component up through this reference when they run, so a signal that
    // finds it gone does nothing.
    engine::Ref<TextFieldFeedback> self(this);
    m_Changed = field->ValueChanged.Connect([self](std::string_view) {
        if (TextFieldFeedback* live = self.Get()) {
            live->Refresh();
            if (engine::UiLabel* hint = live->Hint.Get()) hint->Object().SetActive(false);
        }
    });
    m_Limit = field->LimitReached.Connect([self] {
        if (TextFieldFeedback* live = self.Get()) live->OnLimitReached();
    });
    m_Refused = field->Refused.Connect([self] {
        if (TextFieldFeedback* live = self.Get()) live->OnRefused();
    });
    // The signals report later changes only, so the text already in the field is counted once
    // here.
    Refresh();
    if (engine::UiLabel* hint = Hint.Get()) hint->Object().SetActive(false);
}

void TextFieldFeedback::OnDisable() {
    m_Changed.Disconnect();
    m_Limit.Disconnect();
    m_Refused.Disconnect();
}

void TextFieldFeedback::Refresh() {
    const engine::UiTextInput* field = Field.Get();
    engine::UiLabel* counter = Counter.Get();
    if (!field || !counter) return;
    const std::size_t limit = field->CharacterLimit();
    // A limit of 0 hides the counter; with a limit of 20, twelve characters read "12/20".
    counter->Object().SetActive(limit != 0);
    if (limit == 0) return;
    counter->SetText(std::to_string(field->Length()) + "/" + std::to_string(limit));
    counter->SetColor(field->Length() >= limit ? LimitColor : CounterColor);
}

void TextFieldFeedback::OnLimitReached() {
    Refresh();
    engine::UiLabel* counter = Counter.Get();
    if (!counter) return;
    // Restarted from rest on each dropped character, so quick typing cannot leave it grown.
    engine::SceneObject& object = counter->Object();
    GetWorld().Tweens().Kill(object);
    object.SetLocalScale(engine::Vec3::One());
    GetWorld().Tweens().PunchScale(object, engine::Vec3::One() * 0.35f, 0.35f, 6);
}

void TextFieldFeedback::OnRefused() {
    if (engine::UiLabel* hint = Hint.Get()) hint->Object().SetActive(true);
}
