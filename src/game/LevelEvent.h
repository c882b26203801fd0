#pragma once

#include "engine/event/Event.h"

namespace ZorvikSDKSlim::GameManagerV1 {

// A parameterless level notification (loaded, started, completed, failed, continued). It
// starts with one handler that does nothing, so raising it never finds it empty.
class LevelEvent : public engine::Event<> {
public:
    LevelEvent();
};

} // namespace ZorvikSDKSlim::GameManagerV1
