#pragma once

#include "engine/event/Event.h"

// Notification that a remote-configuration service is ready. It starts with one handler that does
// nothing, so raising it never finds it empty.
class RemoteInitializedEvent : public engine::Event<> {
public:
    RemoteInitializedEvent() { Subscribe([] {}); }
};
