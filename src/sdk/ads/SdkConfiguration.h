#pragma once

#include "sdk/ads/AdNetworkSettings.h"

namespace sdk::ads {

// What the initialised notification carries.
struct SdkConfiguration {
    double InitializedAt = 0; // time of the network's time source
    AdNetworkSettings Settings;
};

} // namespace sdk::ads
