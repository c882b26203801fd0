/*
 * Starts the looping turn on enable and kills it through its target object on disable, so no
 * handle is stored.
 */
#include "ui/OnEnableSpinRays.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void OnEnableSpinRays::OnEnable() {
    GetWorld()
        .Tweens()
        .Rotate(Object(), {0.0f, 0.0f, 360.0f}, FullSpinDuration, Mode)
        .SetEase(EaseType)
        .SetLoops(Loop, LoopType);
}

void OnEnableSpinRays::OnDisable() { GetWorld().Tweens().Kill(Object()); }
