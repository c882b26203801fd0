#pragma once

#include "engine/event/Event.h"

// The callback lists of the advert requests: the engine's multicast event, whose handlers a
// request's set copies from the global set (AssignFrom, AppendFrom).
template <class... Args>
using AdCallback = engine::Event<Args...>;
