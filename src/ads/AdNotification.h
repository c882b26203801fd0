#pragma once

#include "engine/event/Event.h"

// A parameterless advert notification. It starts with one handler that does nothing, so raising
// it never finds it empty.
class AdNotification : public engine::Event<> {
public:
    AdNotification();
};
