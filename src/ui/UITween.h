#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

// An entry motion played each time the widget is enabled: it slides in from an offset (in screen
// widths and heights), pops up from a small scale and tints from a start colour, as chosen.
class UITween : public engine::Component {
public:
    bool DoOnEnable = true;
    bool DoPosition = true;
    bool DoScale = false;
    bool DoColor = false;
    float Delay = 0.0f;
    float Durration = 1.0f;
    int Loop = 1;
    engine::LoopKind LoopType = engine::LoopKind::Restart;
    engine::Ease EaseType = engine::Ease::OutQuad;
    engine::Vec3 InitialScale{0.1f, 0.1f, 0.1f};
    // x and y are fractions of the screen width and height.
    engine::Vec3 StartPosition;
    engine::Color StartColor = engine::Color::White();
    engine::Color EndColor = engine::Color::White();

    void TweenMove();
    void TweenScaleToOne();
    // Does nothing without an image on the object.
    void TweenColor();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween& Configure(engine::Tween& i_Tween) const;

    engine::Vec3 m_InitialPosition;
    engine::Ref<engine::UiRect> m_Rect;
    engine::Ref<engine::UiImage> m_Image;
};
