/*
 * Plays up to three tweens together on enable. Each play method first puts the widget in its start
 * state, then tweens it to its end state through Configure, which gives them all the same loops,
 * ease and delay. The rest position is read once at creation, and OnDisable kills what is still
 * running.
 */
#include "ui/UITween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiScreenSize.h"

void UITween::OnCreate() {
    m_Rect = Object().GetComponent<engine::UiRect>();
    m_Image = Object().GetComponent<engine::UiImage>();
    if (m_Rect) {
        const engine::Vec2 p = m_Rect->AnchoredPosition();
        m_InitialPosition = {p.x, p.y, Object().LocalPosition().z};
    }
}

void UITween::OnEnable() {
    if (!DoOnEnable) return;
    if (DoPosition) TweenMove();
    if (DoScale) TweenScaleToOne();
    if (DoColor) TweenColor();
}

void UITween::OnDisable() {
    // The rectangle's tweens are its position and its scale (the object's transform); the tint
    // goes too, so a replay on the next enable never runs beside a tint still under way.
    engine::TweenManager& tweens = GetWorld().Tweens();
    if (m_Rect) tweens.Kill(*m_Rect);
    tweens.Kill(Object());
    if (m_Image) tweens.Kill(*m_Image);
}

engine::Tween& UITween::Configure(engine::Tween& i_Tween) const {
    // The start state is set before this delay begins, so the widget waits out the delay already
    // displaced, shrunk or tinted.
    return i_Tween.SetLoops(Loop, LoopType).SetEase(EaseType).SetDelay(Delay);
}

void UITween::TweenMove() {
    if (!m_Rect) return;
    const engine::Vec3 offset{StartPosition.x * static_cast<float>(engine::UiScreenSize::Width()),
                              StartPosition.y * static_cast<float>(engine::UiScreenSize::Height()), StartPosition.z};
    // Measured from the stored rest position, so an interrupted slide cannot shift the next one.
    // With a width of 1000, a StartPosition.x of -1 starts 1000 to the left.
    const engine::Vec3 start = m_InitialPosition + offset;
    m_Rect->SetAnchoredPosition({start.x, start.y});
    // The anchored position set above has only x and y, so the depth goes through the local
    // position.
    engine::Vec3 local = Object().LocalPosition();
    local.z = start.z;
    Object().SetLocalPosition(local);
    Configure(GetWorld().Tweens().AnchorPos3D(*m_Rect, m_InitialPosition, Durration));
}

void UITween::TweenScaleToOne() {
    Object().SetLocalScale(InitialScale);
    Configure(GetWorld().Tweens().Scale(Object(), engine::Vec3::One(), Durration));
}

void UITween::TweenColor() {
    if (!m_Image) return;
    m_Image->SetColor(StartColor);
    Configure(GetWorld().Tweens().Tint(*m_Image, EndColor, Durration));
}
