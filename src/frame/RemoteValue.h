#pragma once

#include <string>
#include <utility>

namespace ZorvikSDKSlim {

// One configuration value with its key and default. This generic form keeps the value in memory;
// the typed holders (RemoteStringValue, RemoteIntValue, RemoteFloatValue, RemoteBoolValue) keep it
// in the key-value store under Key instead, so a value once received survives restarts.
template <class T>
class RemoteValue {
public:
    RemoteValue(std::string i_Key, T i_DefaultValue)
        : Key(std::move(i_Key)), m_DefaultValue(std::move(i_DefaultValue)) {}
    virtual ~RemoteValue() = default;
    RemoteValue(const RemoteValue&) = default;
    RemoteValue& operator=(const RemoteValue&) = default;

    virtual T Value() const { return m_Value; }
    virtual void SetValue(const T& i_Value) { m_Value = i_Value; }

    // Replaces the fallback; with i_UpdateValue the new default is also written as the value.
    void SetToDefaultValue(T i_DefaultValue, bool i_UpdateValue = false) {
        m_DefaultValue = std::move(i_DefaultValue);
        if (i_UpdateValue) SetValue(m_DefaultValue);
    }

    std::string Key;

protected:
    T m_DefaultValue;

private:
    T m_Value{};
};

} // namespace ZorvikSDKSlim
