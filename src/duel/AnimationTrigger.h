#pragma once

#include "engine/core/Component.h"

// Scene bindings for animation events: switches its parent object off.
class AnimationTrigger : public engine::Component {
public:
    void DisableParent();
};
