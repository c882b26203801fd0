/*
 * Places a marker on the line from Min to Max and pulses its scale while enabled.
 */
#include "duel/PowerBarPointer.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void PowerBarPointer::OnEnable() {
    if (Min) Object().SetPosition(Min->Position());
    // A killed pulse can stop midway, so each one starts from full scale.
    Object().SetLocalScale(engine::Vec3::One());
    m_Pulse = GetWorld().Tweens().Scale(Object(), k_PulseScale, k_PulseTime).SetLoops(-1, engine::LoopKind::Yoyo);
}

void PowerBarPointer::OnDisable() { m_Pulse.Kill(); }

void PowerBarPointer::SetPosition(float i_T) {
    if (!Min || !Max) return;
    const engine::Vec3 min = Min->Position();
    Object().SetPosition(min + (Max->Position() - min) * i_T);
}
