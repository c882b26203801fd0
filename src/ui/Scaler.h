#pragma once

#include "engine/core/Math.h"
#include "ui/AnimatorBase.h"

namespace ZorvikSDKSlim {

// Scales its object to FinalScale, from InitialScale when SetInitialScaleStart is set; the one
// animator that applies UpdateType and UpdateFrameIndependant.
class Scaler : public AnimatorBase {
public:
    engine::Vec3 FinalScale = engine::Vec3::One();
    bool SetInitialScaleStart = false;
    engine::Vec3 InitialScale = engine::Vec3::One();

    void ResetValues() override;
    void StartAnimation() override;

protected:
    void OnCreate() override;

private:
    engine::Vec3 m_InitialScale = engine::Vec3::One();
};

} // namespace ZorvikSDKSlim
