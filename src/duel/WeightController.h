#pragma once

#include "engine/core/Component.h"

// Shows the table weight of the current level: child CurrentLevel + 1, or the last child.
class WeightController : public engine::Component {
protected:
    void OnStart() override;
};
