#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

// Keeps the world overview's scrolled content between two horizontal limits: its anchored x
// stays within [LimitMax, LimitMin], and its y goes back to 0 whenever a limit applies.
class MapScroll : public engine::Component {
public:
    float LimitMin = 0.0f;
    float LimitMax = 0.0f;
    engine::Ref<engine::UiRect> Content;

    // Called on the overview's scroll-changed notification.
    void CheckLimit();
};
