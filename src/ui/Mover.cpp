/*
 * Tweens the object to a fixed target position and can put it back where it stood at creation.
 * IsLocal picks the space for capture, reset and move alike, so it should not change after
 * OnCreate.
 */
#include "ui/Mover.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "ui/WidgetPlacement.h"

namespace ZorvikSDKSlim {

void Mover::OnCreate() {
    AnimatorBase::OnCreate();
    m_InitialPosition = IsLocal ? Object().LocalPosition() : Object().Position();
}

void Mover::ResetValues() {
    AnimatorBase::ResetValues();
    if (IsLocal) WidgetPlacement::SetLocalPosition(Object(), m_InitialPosition);
    else WidgetPlacement::SetPosition(Object(), m_InitialPosition);
}

void Mover::StartAnimation() {
    AnimatorBase::StartAnimation();
    Launch(WidgetPlacement::Move(GetWorld().Tweens(), Object(), IsLocal, FinalPosition, Duration));
}

} // namespace ZorvikSDKSlim
