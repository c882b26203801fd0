/*
 * Passes SetDefaults on to the base and leaves the other hook empty.
 */
#include "frame/RemoteConfig.h"

namespace ZorvikSDKSlim {

void RemoteConfig::SetDefaults() { RemoteConfigBase::SetDefaults(); }

void RemoteConfig::RefrectPropertiesSafe() {}

} // namespace ZorvikSDKSlim
