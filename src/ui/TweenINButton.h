#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

// A side button that slides in from beyond the screen edge each time it is enabled.
class TweenINButton : public engine::Component {
public:
    engine::Ref<engine::UiRect> ObjRect;
    bool FromLeft = false;
    // How far out the slide starts.
    float Width = 250.0f;

    static constexpr float k_SlideSeconds = 1.0f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec2 m_initialPosition;
    engine::Vec2 m_Target;
};
