#pragma once

#include <string_view>

namespace ZorvikSDKSlim {

// Booleans in the store: the integer 1 is true, anything else false.
class StoredBool {
public:
    static bool GetBool(std::string_view i_Key, bool i_Default);
    static void SetBool(std::string_view i_Key, bool i_State);
};

} // namespace ZorvikSDKSlim
