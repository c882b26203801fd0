#include "ui/AnchorMover.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace ZorvikSDKSlim {

namespace {

engine::Vec3 AnchoredPosition3D(const engine::UiRect& i_Rect) {
    const engine::Vec2 p = i_Rect.AnchoredPosition();
    return {p.x, p.y, i_Rect.Object().LocalPosition().z};
}

void SetAnchoredPosition3D(engine::UiRect& i_Rect, engine::Vec3 i_Position) {
    i_Rect.SetAnchoredPosition({i_Position.x, i_Position.y});
    engine::Vec3 local = i_Rect.Object().LocalPosition();
    local.z = i_Position.z;
    i_Rect.Object().SetLocalPosition(local);
}

} // namespace

void AnchorMover::OnCreate() {
    AnimatorBase::OnCreate();
    m_Rect = Object().GetComponent<engine::UiRect>();
    if (m_Rect) m_InitialPosition = AnchoredPosition3D(*m_Rect);
}

void AnchorMover::ResetValues() {
    AnimatorBase::ResetValues();
    if (m_Rect) SetAnchoredPosition3D(*m_Rect, m_InitialPosition);
}

void AnchorMover::StartAnimation() {
    // The reset comes before the base start, not after it: the reset clears the playing flag,
    // which the start then sets for the animation that follows.
    ResetValues();
    AnimatorBase::StartAnimation();
    if (!m_Rect) return;
    Launch(GetWorld().Tweens().AnchorPos3D(*m_Rect, FinalPosition, Duration));
}

} // namespace ZorvikSDKSlim
