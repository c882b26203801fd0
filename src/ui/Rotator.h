#pragma once

#include "engine/core/Math.h"
#include "ui/AnimatorBase.h"

namespace ZorvikSDKSlim {

// Turns its object by FinalLocalRotation (degrees, added about its own axes), in the parent's
// space when IsLocal, else in the world.
class Rotator : public AnimatorBase {
public:
    bool IsLocal = true;
    engine::Vec3 FinalLocalRotation;

    void ResetValues() override;
    void StartAnimation() override;

protected:
    void OnCreate() override;

private:
    engine::Quat m_InitialRotation;
};

} // namespace ZorvikSDKSlim
