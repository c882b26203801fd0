/*
 * Holds one process-wide folder path, which starts as RD_SOURCE_ASSETS_DIR and which SetPath
 * replaces for later readers.
 */
#include "frame/AssetFolder.h"

namespace ZorvikSDKSlim {

namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path s_Folder = RD_SOURCE_ASSETS_DIR;
    return s_Folder;
}
} // namespace

const std::filesystem::path& AssetFolder::Path() { return Folder(); }
void AssetFolder::SetPath(std::filesystem::path i_Path) { Folder() = std::move(i_Path); }

} // namespace ZorvikSDKSlim
