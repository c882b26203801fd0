#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

// Slides a panel up from below the screen when enabled, and back down before switching its own
// object off when asked to hide.
class HideShowTween : public engine::Component {
public:
    engine::Ref<engine::UiRect> Panel;
    // Stored at creation: the panel's edge offsets and its world position.
    engine::Vec2 OffsetMax;
    engine::Vec2 OffsetMin;
    engine::Vec3 InitialPose;

    static constexpr float k_SlideSeconds = 0.5f;

    void ShowPanel();
    void HidePanel();
    // Switches the component's own object off.
    void DisablePanel();
    // Puts the panel's edges back where they were at creation.
    void SnapToPosition();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    // Half the screen height below the bottom edge: where the panel hides.
    static float HiddenY();
};
