// The key-value store, each case beside its like:
// - updates of existing keys beside updates of an unordered map, and inserts of new keys beside
//   inserts into one;
// - writes committed as the game commits them (the frame's writes, then one commit at the end of
//   the frame), beside the naive form that commits every write on its own;
// - the end-of-frame commit of 100 changed keys alone.
// Logging is off while timing.
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// A power of two, so the key index wraps with a mask.
constexpr size_t k_KeyCount = 256;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (size_t i = 0; i < k_KeyCount; ++i) keys.push_back("player.stat." + std::to_string(i));
    return keys;
}

// A fresh folder per benchmark, removed when the benchmark ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& i_Name)
        : m_Path(fs::temp_directory_path() / ("rd-bench-store-" + std::to_string(::getpid()) + "-" + i_Name)) {
        fs::remove_all(m_Path);
        fs::create_directories(m_Path);
    }
    ~ScratchFolder() { fs::remove_all(m_Path); }
    const fs::path& Path() const { return m_Path; }

private:
    fs::path m_Path;
};

// Fresh keys for inserts, made before timing.
std::vector<std::string> ManyKeys(std::size_t i_Count) {
    std::vector<std::string> keys;
    keys.reserve(i_Count);
    for (size_t i = 0; i < i_Count; ++i) keys.push_back("country.won." + std::to_string(i));
    return keys;
}
constexpr size_t k_InsertKeys = 1 << 16;

void BM_StoreUpdate(benchmark::State& i_State) {
    engine::Log::SetEnabled(false);
    const ScratchFolder folder("update");
    const auto keys = Keys();
    auto store = KeyValueStore::OpenFile(folder.Path() / "store.db");
    for (const std::string& key : keys) store->SetInt(key, 0);
    store->Commit();
    size_t index = 0;
    int32_t value = 0;
    for (auto _ : i_State) {
        store->SetInt(keys[index], ++value);
        index = (index + 1) & (k_KeyCount - 1);
    }
    benchmark::DoNotOptimize(store->GetInt(keys[0], 0));
    i_State.SetItemsProcessed(i_State.iterations());
}
BENCHMARK(BM_StoreUpdate);

void BM_UnorderedMapUpdate(benchmark::State& i_State) {
    const auto keys = Keys();
    std::unordered_map<std::string, int> map;
    for (const std::string& key : keys) map[key] = 0;
    size_t index = 0;
    int value = 0;
    for (auto _ : i_State) {
        map.insert_or_assign(keys[index], ++value);
        index = (index + 1) & (k_KeyCount - 1);
    }
    benchmark::DoNotOptimize(map.size());
    i_State.SetItemsProcessed(i_State.iterations());
}
BENCHMARK(BM_UnorderedMapUpdate);

// Each write a key the store has not held (in its in-memory table, as a write is until the frame's
// commit); when the keys run out, a fresh store (untimed).
void BM_StoreInsert(benchmark::State& i_State) {
    engine::Log::SetEnabled(false);
    const auto keys = ManyKeys(k_InsertKeys);
    int round = 0;
    auto store = KeyValueStore::InMemory();
    size_t index = 0;
    for (auto _ : i_State) {
        if (index == keys.size()) {
            i_State.PauseTiming();
            store = KeyValueStore::InMemory();
            index = 0;
            ++round;
            i_State.ResumeTiming();
        }
        store->SetInt(keys[index++], round);
    }
    benchmark::DoNotOptimize(store->GetInt(keys[0], 0));
    i_State.SetItemsProcessed(i_State.iterations());
}
BENCHMARK(BM_StoreInsert);

void BM_UnorderedMapInsert(benchmark::State& i_State) {
    const auto keys = ManyKeys(k_InsertKeys);
    int round = 0;
    auto map = std::make_unique<std::unordered_map<std::string, int>>();
    size_t index = 0;
    for (auto _ : i_State) {
        if (index == keys.size()) {
            i_State.PauseTiming();
            map = std::make_unique<std::unordered_map<std::string, int>>();
            index = 0;
            ++round;
            i_State.ResumeTiming();
        }
        map->insert_or_assign(keys[index++], round);
    }
    benchmark::DoNotOptimize(map->size());
    i_State.SetItemsProcessed(i_State.iterations());
}
BENCHMARK(BM_UnorderedMapInsert);

// As the game writes: the writes of one frame (the argument) to a file store, then the commit at
// the end of the frame; items are writes, so the figure compares with the naive form below.
void BM_StoreWritesThenFrameCommit(benchmark::State& i_State) {
    engine::Log::SetEnabled(false);
    const ScratchFolder folder("frame");
    const auto keys = Keys();
    const auto perFrame = static_cast<size_t>(i_State.range(0));
    auto store = KeyValueStore::OpenFile(folder.Path() / "store.db");
    size_t index = 0;
    int32_t value = 0;
    for (auto _ : i_State) {
        for (size_t i = 0; i < perFrame; ++i) {
            store->SetInt(keys[index], ++value);
            index = (index + 1) & (k_KeyCount - 1);
        }
        store->Commit();
    }
    i_State.SetItemsProcessed(i_State.iterations() * static_cast<int64_t>(perFrame));
}
BENCHMARK(BM_StoreWritesThenFrameCommit)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The naive alternative: every write is its own SQLite transaction. Argument: 0 for the
// store's synchronous = NORMAL, 1 for synchronous = FULL (a sync per transaction).
void BM_SqliteUpsertPerWrite(benchmark::State& i_State) {
    engine::Log::SetEnabled(false);
    const ScratchFolder folder("naive");
    const auto keys = Keys();
    sqlite3* db = nullptr;
    sqlite3_open((folder.Path() / "naive.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, i_State.range(0) == 0 ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv (key, kind, value) VALUES (?1, 0, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    size_t index = 0;
    int value = 0;
    for (auto _ : i_State) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert, 1, keys[index].data(), static_cast<int>(keys[index].size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) i_State.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) i_State.SkipWithError(sqlite3_errmsg(db));
        index = (index + 1) & (k_KeyCount - 1);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    i_State.SetItemsProcessed(i_State.iterations());
    i_State.SetLabel(i_State.range(0) == 0 ? "synchronous=NORMAL" : "synchronous=FULL");
}
BENCHMARK(BM_SqliteUpsertPerWrite)->Arg(0)->Arg(1);

// The end-of-frame commit of 100 changed keys to a file store; the writes are not timed.
void BM_StoreCommit100DirtyKeys(benchmark::State& i_State) {
    engine::Log::SetEnabled(false);
    constexpr size_t k_Dirty = 100;
    const ScratchFolder folder("commit");
    const auto keys = Keys();
    auto store = KeyValueStore::OpenFile(folder.Path() / "store.db");
    for (const std::string& key : keys) store->SetInt(key, 0);
    store->Commit();
    int32_t value = 0;
    for (auto _ : i_State) {
        i_State.PauseTiming();
        ++value;
        for (size_t i = 0; i < k_Dirty; ++i) store->SetInt(keys[i], value);
        i_State.ResumeTiming();
        store->Commit();
    }
    i_State.SetItemsProcessed(i_State.iterations() * static_cast<int64_t>(k_Dirty));
}
BENCHMARK(BM_StoreCommit100DirtyKeys)->Unit(benchmark::kMicrosecond);

// Opening a saved store of 256 keys: the whole-file check, the key-order and kind checks and the
// load into memory, as at every start-up; ReadFile is the read-only check the save inspector runs.
void BM_StoreOpenAndCheck(benchmark::State& i_State) {
    const ScratchFolder folder("open");
    const auto keys = Keys();
    const fs::path file = folder.Path() / "store.db";
    {
        auto store = KeyValueStore::OpenFile(file);
        for (const std::string& key : keys) store->SetString(key, std::string(64, 'v'));
    }
    for (auto _ : i_State) {
        if (i_State.range(0) == 0) {
            auto store = KeyValueStore::OpenFile(file);
            benchmark::DoNotOptimize(store->GetString(keys[0], ""));
        } else {
            const KeyValueStore::FileReport report = KeyValueStore::ReadFile(file);
            benchmark::DoNotOptimize(report.Entries.size());
        }
    }
    i_State.SetLabel(i_State.range(0) == 0 ? "OpenFile" : "ReadFile");
}
BENCHMARK(BM_StoreOpenAndCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
