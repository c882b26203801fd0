#pragma once

#include "frame/RemoteConfigBase.h"

namespace ZorvikSDKSlim {

// The game's remote configuration: the framework's values, nothing added.
class RemoteConfig : public RemoteConfigBase {
public:
    void SetDefaults() override;
    void RefrectPropertiesSafe() override;
};

} // namespace ZorvikSDKSlim
