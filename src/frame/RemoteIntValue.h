#pragma once

#include <cstdint>

#include "frame/RemoteValue.h"

namespace ZorvikSDKSlim {

// A configuration value read from and written to the key-value store on every access (nothing is
// cached): the integer stored at Key, else the default.
class RemoteIntValue : public RemoteValue<int32_t> {
public:
    using RemoteValue::RemoteValue;

    int32_t Value() const override;
    void SetValue(const int32_t& i_Value) override;
};

} // namespace ZorvikSDKSlim
