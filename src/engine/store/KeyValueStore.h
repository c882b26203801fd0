#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// The persistent key-value store: per text key, one value that is a 32-bit int, a float or a text.
//
// Reads and writes use an in-memory table, so every write is visible to the next read at once.
// Commit() writes the keys changed since the last commit (deletions included) to SQLite in one
// transaction with a WAL journal; the frame loop calls it at the end of each frame and when the
// app pauses or quits, and the destructor calls it too. A crash therefore loses at most the last
// frame's changes and never leaves a half-written file.
//
// A file that cannot be read as a store is renamed aside (never overwritten) with an error in the
// log, and the store starts empty at the original path. If the file cannot be used at all (its
// folder cannot be created, the file cannot be opened), the store logs an error and keeps its data
// in memory only, so the game still runs.
//
// Main thread only: the game touches the store from nowhere else, so it takes no locks.
class KeyValueStore {
public:
    enum class Kind { Int, Float, Text };
    // The alternative's index is the Kind's value.
    using Value = std::variant<int32_t, float, std::string>;

    struct Entry {
        std::string Key;
        KeyValueStore::Kind Kind;
        KeyValueStore::Value Value;
    };

    // Opens (or creates) the store file, creating its parent folders, and loads every row.
    static std::unique_ptr<KeyValueStore> OpenFile(const std::filesystem::path& i_File);
    // A store with no file; Commit only forgets what is dirty.
    static std::unique_ptr<KeyValueStore> InMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A read of an absent key, or of a key that holds another kind, returns the default.
    int32_t GetInt(std::string_view i_Key, int32_t i_Default) const;
    float GetFloat(std::string_view i_Key, float i_Default) const;
    std::string GetString(std::string_view i_Key, std::string_view i_Default) const;

    // A set replaces both the value and the kind of the key.
    void SetInt(std::string_view i_Key, int32_t i_Value);
    void SetFloat(std::string_view i_Key, float i_Value);
    void SetString(std::string_view i_Key, std::string_view i_Value);

    bool HasKey(std::string_view i_Key) const;
    void DeleteKey(std::string_view i_Key);
    void DeleteAll();

    // Writes every change since the last commit in one transaction; does nothing when nothing
    // changed. If the write fails the changes stay pending and the next commit retries them.
    void Commit();

    // Every key with its kind and value, sorted by key.
    std::vector<Entry> Entries() const;
    static std::string_view KindName(Kind i_Kind);

    // False for an in-memory store, including one that fell back to memory.
    bool IsPersistent() const;
    // The file asked for; empty for InMemory().
    const std::filesystem::path& Path() const;

private:
    struct Connection;

    struct Slot {
        KeyValueStore::Value Value;
        // A deleted key stays in the table until the deletion is committed.
        bool Present = true;
        bool Dirty = false;
    };

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view i_Key) const noexcept {
            return std::hash<std::string_view>{}(i_Key);
        }
    };

    using Table = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    KeyValueStore(std::filesystem::path i_Path, std::unique_ptr<Connection> i_Connection, Table i_Table);

    const Slot* Find(std::string_view i_Key) const;
    // The key's slot, present and marked dirty, created if needed.
    Slot& Touch(std::string_view i_Key);

    std::filesystem::path m_Path;
    std::unique_ptr<Connection> m_Connection;
    Table m_Table;
    // Nodes of m_Table changed since the last commit; node addresses survive rehashing.
    std::vector<Table::value_type*> m_Dirty;
    // DeleteAll was called since the last commit: the file's rows go before the dirty keys are written.
    bool m_ClearAll = false;
};

} // namespace engine
