/*
 * Records the object's local position once at creation and bobs from it on each enable.
 */
#include "ui/UpdownTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/WidgetPlacement.h"

void UpdownTween::OnCreate() { m_InitialPos = Object().LocalPosition(); }

void UpdownTween::OnEnable() {
    WidgetPlacement::SetLocalPosition(Object(), m_InitialPos);
    WidgetPlacement::MoveY(GetWorld().Tweens(), Object(), true, m_InitialPos.y + Distance, m_Speed)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopKind::Yoyo);
}

void UpdownTween::OnDisable() {
    // Killing the endless tween comes first; left running, it would move the object away from the
    // restored position.
    GetWorld().Tweens().Kill(Object());
    WidgetPlacement::SetLocalPosition(Object(), m_InitialPos);
}
