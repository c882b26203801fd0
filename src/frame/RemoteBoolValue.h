#pragma once

#include "frame/RemoteValue.h"

namespace ZorvikSDKSlim {

// A configuration switch kept in the key-value store as the integer 1 or 0 and read afresh on
// every access: true exactly when the stored integer is 1, the default when nothing is stored.
class RemoteBoolValue : public RemoteValue<bool> {
public:
    using RemoteValue::RemoteValue;

    bool Value() const override;
    void SetValue(const bool& i_Value) override;
};

} // namespace ZorvikSDKSlim
