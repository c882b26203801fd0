/*
 * Subscribes the do-nothing handler as the event is constructed.
 */
#include "frame/RemoteConfigUpdatedEvent.h"

namespace ZorvikSDKSlim {

RemoteConfigUpdatedEvent::RemoteConfigUpdatedEvent() { Subscribe([](bool) {}); }

} // namespace ZorvikSDKSlim
