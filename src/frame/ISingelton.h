/*
 * Lets callers read and set a singleton's log flag without its concrete type.
 */
#pragma once

namespace ZorvikSDKSlim {

class ISingelton {
public:
    virtual ~ISingelton() = default;
    virtual bool IsSingletonLogsEnabled() const = 0;
    virtual void SetIsSingletonLogsEnabled(bool i_Enabled) = 0;
};

} // namespace ZorvikSDKSlim
