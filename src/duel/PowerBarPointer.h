#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"

// The marker of the power bar: it stands between Min (fill 0) and Max (fill 1) and pulses while
// shown.
class PowerBarPointer : public engine::Component {
public:
    static constexpr float k_PulseScale = 0.8f;
    static constexpr float k_PulseTime = 0.5f;

    engine::Ref<engine::SceneObject> Min;
    engine::Ref<engine::SceneObject> Max;

    void SetPosition(float i_T);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle m_Pulse;
};
