#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/sched/Routine.h"
#include "frame/eExecutionOrder.h"

class OrthographicCamera;
class PlayerController;

// The camera controller: the zoom follows the human's distance from its start position, and an
// impact shakes the camera briefly. It starts after every manager.
class CameraBehaviour : public engine::Component {
public:
    static constexpr float k_ShakeTime = 0.2f;
    static constexpr float k_ShakeStrength = 0.01f;

    engine::Ref<OrthographicCamera> MainCamera;
    engine::Ref<engine::SceneObject> MoneyFx;
    // The human, followed by the zoom.
    engine::Ref<PlayerController> Player;

    int ExecutionOrder() const override { return ZorvikSDKSlim::eExecutionOrder::CameraBehaviour; }

    void CameraShake();
    // Orthographic size from MinSize at 0 to MaxSize at 1; i_T is limited to 0 to 1.
    void CameraZoom(float i_T);
    bool IsShaking() const;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    engine::Routine ShakeRoutine(float i_Time, float i_Strength);

    engine::Vec3 m_OriginalPos;
    engine::RoutineId m_ShakeRoutine = 0;
};
