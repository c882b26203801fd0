// The store's loading of a file: any bytes as the store file open without fault; a file that is
// not a store is moved aside and a store that opens takes and keeps a write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size) {
    static const fs::path k_Dir = [] {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        return fs::temp_directory_path() / ("rd-fuzz-store-" + std::to_string(::getpid()));
    }();
    fs::remove_all(k_Dir);
    fs::create_directories(k_Dir);
    const fs::path file = k_Dir / "store.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(i_Data), static_cast<std::streamsize>(i_Size));
    bool persistent = false;
    {
        auto store = engine::KeyValueStore::OpenFile(file);
        for (const auto& entry : store->Entries()) (void)store->HasKey(entry.Key);
        store->SetInt("GameLaunchCount", 7);
        store->Commit();
        persistent = store->IsPersistent();
    }
    {
        auto again = engine::KeyValueStore::OpenFile(file);
        if (persistent && again->IsPersistent())
            FUZZ_CHECK(again->GetInt("GameLaunchCount", 0) == 7, "a committed write is kept");
    }
    fs::remove_all(k_Dir);
    return 0;
}
