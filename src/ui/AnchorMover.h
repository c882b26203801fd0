#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"
#include "ui/AnimatorBase.h"

namespace ZorvikSDKSlim {

// Moves its rectangle's anchored position (with the object's local z) to FinalPosition.
class AnchorMover : public AnimatorBase {
public:
    engine::Vec3 FinalPosition;

    void ResetValues() override;
    void StartAnimation() override;

protected:
    void OnCreate() override;

private:
    engine::Vec3 m_InitialPosition;
    engine::Ref<engine::UiRect> m_Rect;
};

} // namespace ZorvikSDKSlim
