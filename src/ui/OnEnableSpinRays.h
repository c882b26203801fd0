#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/Tween.h"

// Spins its object (a rays picture) a full turn about the viewing axis every FullSpinDuration
// seconds while enabled, each turn continuing from the last.
class OnEnableSpinRays : public engine::Component {
public:
    float FullSpinDuration = 2.0f;
    engine::RotateMode Mode = engine::RotateMode::FullAngle;
    engine::Ease EaseType = engine::Ease::OutQuad;
    int Loop = -1;
    engine::LoopKind LoopType = engine::LoopKind::Incremental;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
