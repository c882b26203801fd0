#pragma once

#include "engine/core/Math.h"
#include "ui/AnimatorBase.h"

namespace ZorvikSDKSlim {

// Moves its object (in the parent's space when IsLocal, else in the world) to FinalPosition.
class Mover : public AnimatorBase {
public:
    bool IsLocal = false;
    engine::Vec3 FinalPosition;

    void ResetValues() override;
    void StartAnimation() override;

protected:
    void OnCreate() override;

private:
    engine::Vec3 m_InitialPosition;
};

} // namespace ZorvikSDKSlim
