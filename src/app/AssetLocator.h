#pragma once

#include <filesystem>

// Finds the folder of the game's data files when no --assets option names one: assets/ next to
// the executable, then the project's assets/ two levels up (build/<preset>/), then the source tree.
class AssetLocator {
public:
    static std::filesystem::path Find();
};
