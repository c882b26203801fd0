/*
 * Resolves the running executable through /proc/self/exe, so the search does not depend on the
 * working directory.
 */
#include "app/AssetLocator.h"

#include <system_error>

std::filesystem::path AssetLocator::Find() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path dir = exe.parent_path();
        for (const auto& candidate : {dir / "assets", dir.parent_path().parent_path() / "assets"})
            if (std::filesystem::exists(candidate / "game_config.json", error)) return candidate;
    }
    // Also reached when the link cannot be read.
    return RD_SOURCE_ASSETS_DIR;
}
