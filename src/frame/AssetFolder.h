#pragma once

#include <filesystem>

namespace ZorvikSDKSlim {

// Where the tuning assets are read from; the program sets it once at start-up.
class AssetFolder {
public:
    static const std::filesystem::path& Path();
    static void SetPath(std::filesystem::path i_Path);
};

} // namespace ZorvikSDKSlim
