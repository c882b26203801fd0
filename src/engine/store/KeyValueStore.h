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
// Opening checks the whole file (SQLite's integrity check, the table's layout, every row's kind
// and value, keys unique and in order, a header this library can write). A damaged file is renamed
// aside (never overwritten) with an error in the log, and every row that can still be read with a
// valid kind and value is carried into a new store at the original path.
//
// If the file cannot be written (read-only or full disk, a folder that cannot be created), the
// store logs an error, plays on with whatever it could read, keeps the changes in memory and
// retries at each commit; HasUnsavedChanges() tells the program when they never reached the disk.
// A file that exists but cannot be read at all is never written during that run, so progress it
// may hold is not overwritten by a game that started from defaults.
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

    enum class FileState {
        Missing,   // no file: nothing saved yet
        Ok,        // a sound store (or an empty, new database)
        Damaged,   // not a sound store; Entries holds what can still be read
        Unreadable // the file could not be read (permissions, I/O, locks): nothing is known of it
    };

    // What reading a store file found.
    struct FileReport {
        FileState State = FileState::Missing;
        // What is wrong, for Damaged and Unreadable.
        std::string Problem;
        // Ok: every row. Damaged: every row still readable with a valid kind and value, sorted by key.
        std::vector<Entry> Entries;
        // Damaged: keys whose rows could not be carried over (a bad kind or value, or two
        // different values under one key).
        std::vector<std::string> LostKeys;
    };

    // Reads and checks a store file without writing to it; nothing is created, replayed or moved.
    // (A journal left by a crash is read through SQLite's shared-memory index beside it, which
    // SQLite may create.) The one check of a file: OpenFile runs the same one.
    static FileReport ReadFile(const std::filesystem::path& i_File);

    // Opens (or creates) the store file, creating its parent folders, and loads every row; see the
    // class comment for damaged and unwritable files.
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
    // changed. If the write fails the changes stay pending and the next commit retries them (and
    // reopens the file first when it could not be opened for writing).
    void Commit();
    // A file store holds changes that are not in its file yet; always false for InMemory().
    bool HasUnsavedChanges() const;

    // Every key with its kind and value, sorted by key.
    std::vector<Entry> Entries() const;
    static std::string_view KindName(Kind i_Kind);
    // The text with backslash, tab, newline, carriage return and every other control byte written
    // as an escape (\\, \t, \n, \r, \xHH), so it always prints on one line.
    static std::string Printable(std::string_view i_Text);

    // True while the store has its file open for writing: false for InMemory() and while a file
    // store cannot write its file.
    bool IsPersistent() const;
    // The file asked for; empty for InMemory().
    const std::filesystem::path& Path() const;

private:
    struct Connection;
    struct Attachment;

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

    KeyValueStore(std::filesystem::path i_Path, bool i_HasFile);

    // Opens the file for writing: creates the folder, checks the file, moves a damaged one aside
    // and makes a new, empty store in its place.
    static Attachment Attach(const std::filesystem::path& i_File);
    void Load(const std::vector<Entry>& i_Entries);

    const Slot* Find(std::string_view i_Key) const;
    // The key's slot, present and marked dirty, created if needed.
    Slot& Touch(std::string_view i_Key);

    std::filesystem::path m_Path;
    // False for InMemory(): such a store has nothing to save.
    bool m_HasFile = false;
    // The file may be written; false when it exists but could not be read at start-up.
    bool m_MayWrite = true;
    // Null while the file cannot be written; commits try to open it again.
    std::unique_ptr<Connection> m_Connection;
    Table m_Table;
    // Nodes of m_Table changed since the last commit; node addresses survive rehashing.
    std::vector<Table::value_type*> m_Dirty;
    // DeleteAll was called since the last commit: the file's rows go before the dirty keys are written.
    bool m_ClearAll = false;
    // The file was (re)opened after the store ran without it: the next write replaces all its rows.
    bool m_FullWrite = false;
    // The last attempt to save failed; the failure is logged once until saving works again.
    bool m_Failing = false;
};

} // namespace engine
