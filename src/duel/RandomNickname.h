#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// An inert holder of nicknames, set in the scene; it does nothing at start.
class RandomNickname : public engine::Component {
public:
    std::vector<std::string> Nicknames;
};
