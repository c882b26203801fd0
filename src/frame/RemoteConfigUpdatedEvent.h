#pragma once

#include "engine/event/Event.h"

namespace ZorvikSDKSlim {

// Notification that the remote configuration wait has ended: true when a fetch delivered values,
// false when the timeout ended the wait. It starts with one handler that does nothing, so raising
// it never finds it empty.
class RemoteConfigUpdatedEvent : public engine::Event<bool> {
public:
    RemoteConfigUpdatedEvent();
};

} // namespace ZorvikSDKSlim
