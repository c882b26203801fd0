#pragma once

#include <filesystem>
#include <memory>

#include "frame/AssetFolder.h"

namespace ZorvikSDKSlim {

// A tuning asset that exists once. The first Instance call loads T from its file in the assets
// folder (T::k_AssetFile, read by T::LoadFromFile, which throws on a damaged file); a missing file
// gives an empty result.
template <class T>
class SingletonAsset {
public:
    static T* Instance() {
        if (s_Instance) return s_Instance.get();
        const std::filesystem::path file = AssetFolder::Path() / T::k_AssetFile;
        if (!std::filesystem::exists(file)) return nullptr;
        s_Instance = std::make_unique<T>(T::LoadFromFile(file));
        return s_Instance.get();
    }

    // Replaces the loaded asset (tests, and tools that load from elsewhere).
    static void SetInstance(std::unique_ptr<T> i_Asset) { s_Instance = std::move(i_Asset); }

private:
    static inline std::unique_ptr<T> s_Instance;
};

} // namespace ZorvikSDKSlim
