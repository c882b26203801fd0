/*
 * The constructor subscribes first, ahead of any handler added from outside.
 */
#include "game/LevelEvent.h"

namespace ZorvikSDKSlim::GameManagerV1 {

LevelEvent::LevelEvent() { Subscribe([] {}); }

} // namespace ZorvikSDKSlim::GameManagerV1
