#pragma once

#include "engine/core/Component.h"

// When disabled, makes every direct child's rectangle fill this object again, undoing whatever
// an animation left in their edges.
class OnDisableResetAnimation : public engine::Component {
protected:
    void OnDisable() override;
};
