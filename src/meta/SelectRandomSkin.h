#pragma once

#include "engine/core/Component.h"

// Dresses a character in a random outfit: of its object's children, one picked uniformly is shown.
class SelectRandomSkin : public engine::Component {
public:
    void RandomSkin();

protected:
    void OnStart() override { RandomSkin(); }
};
