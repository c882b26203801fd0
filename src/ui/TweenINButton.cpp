/*
 * Slides a rectangle from a side offset to the place stored at creation, and puts it back there on
 * disable.
 */
#include "ui/TweenINButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void TweenINButton::OnCreate() {
    if (!ObjRect) ObjRect = Object().GetComponent<engine::UiRect>();
    if (ObjRect) m_initialPosition = ObjRect->AnchoredPosition();
}

void TweenINButton::OnEnable() {
    engine::UiRect* rect = ObjRect.Get();
    if (!rect) return;
    // Width is the start x itself, not an offset from the rest place: 250 starts at -250 or 250.
    m_Target = {FromLeft ? -Width : Width, rect->AnchoredPosition().y};
    rect->SetAnchoredPosition(m_Target);
    GetWorld().Tweens().AnchorPos(*rect, m_initialPosition, k_SlideSeconds);
}

void TweenINButton::OnDisable() {
    engine::UiRect* rect = ObjRect.Get();
    if (!rect) return;
    GetWorld().Tweens().Kill(*rect);
    GetWorld().Tweens().Kill(Object());
    rect->SetAnchoredPosition(m_initialPosition);
}
