#pragma once

#include "engine/event/Event.h"

namespace ZorvikSDKSlim::GameManagerV1 {

// A parameterless game-wide notification (reset, pause, unpause, level reset). It starts with
// one handler that does nothing, so raising it never finds it empty.
class GameEvent : public engine::Event<> {
public:
    GameEvent();
};

} // namespace ZorvikSDKSlim::GameManagerV1
