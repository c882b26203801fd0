#pragma once

#include <string_view>
#include <vector>

namespace ZorvikSDKSlim {

// The names the game keeps values under in the key-value store, for checks that other names
// (countries, whose win is stored under their name) never land on one of them.
class StoredKeys {
public:
    // Every key with a fixed name: the framework's and the game's properties, the rate-us keys,
    // the flush marker and the remote configuration values.
    static const std::vector<std::string_view>& Fixed();
    // True for a fixed key and for the owned-item families "GUN" and "OUTFIT" followed by digits.
    static bool IsStoredKey(std::string_view i_Name);
};

} // namespace ZorvikSDKSlim
