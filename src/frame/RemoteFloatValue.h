#pragma once

#include <cstdint>

#include "frame/RemoteValue.h"

namespace ZorvikSDKSlim {

// A configuration value read from and written to the key-value store on every access (nothing is
// cached): the float stored at Key, else the default.
class RemoteFloatValue : public RemoteValue<float> {
public:
    using RemoteValue::RemoteValue;

    float Value() const override;
    void SetValue(const float& i_Value) override;
};

} // namespace ZorvikSDKSlim
