#pragma once

#include "engine/core/Component.h"

// Shows the arena environment the player selected: exactly one of its children is active.
class EnvironementLoader : public engine::Component {
public:
    void UpdateEnvironement();

protected:
    void OnStart() override;
};
