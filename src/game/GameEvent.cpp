/*
 * Registers an empty lambda during construction, before other code can subscribe.
 */
#include "game/GameEvent.h"

namespace ZorvikSDKSlim::GameManagerV1 {

GameEvent::GameEvent() { Subscribe([] {}); }

} // namespace ZorvikSDKSlim::GameManagerV1
