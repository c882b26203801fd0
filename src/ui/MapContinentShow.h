#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

// Shows a continent map when it is enabled: its countries are hidden while the map grows from
// half size, then shown again, and its image fades in from StartColor.
class MapContinentShow : public engine::Component {
public:
    // When unset, the image on the same object is taken.
    engine::Ref<engine::UiImage> Image;
    engine::Color StartColor = engine::Color::White();
    float TweenTime = 1.0f;
    bool ScaleUp = true;

protected:
    void OnEnable() override;
};
