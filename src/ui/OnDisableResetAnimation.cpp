/*
 * Zeroes both corner offsets of each direct child that has a rectangle, skipping other children
 * and anything nested deeper.
 */
#include "ui/OnDisableResetAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

void OnDisableResetAnimation::OnDisable() {
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        engine::UiRect* rect = Object().Child(i).GetComponent<engine::UiRect>();
        if (!rect) continue;
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
}
