#pragma once

#include <string>

#include "frame/RemoteValue.h"

namespace ZorvikSDKSlim {

// A configuration text read from and written to the key-value store on every access (nothing is
// cached): the text stored at Key, else the default.
class RemoteStringValue : public RemoteValue<std::string> {
public:
    using RemoteValue::RemoteValue;

    std::string Value() const override;
    void SetValue(const std::string& i_Value) override;
};

} // namespace ZorvikSDKSlim
