#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// Marks a file as this store: "RDKV" in the database header, and the version of the table layout.
constexpr int64_t k_ApplicationId = 0x52444B56;
constexpr int64_t k_LayoutVersion = 1;

// The table, then the markers; all in one transaction, so a file is either new or a store.
std::string CreateSchemaSql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(k_ApplicationId) + ";PRAGMA user_version = " + std::to_string(k_LayoutVersion) +
           ";COMMIT;";
}

// Files SQLite keeps beside a database; they travel with it when it is moved aside, so a journal
// of the damaged file is never replayed into the new one.
constexpr std::array<const char*, 3> k_SideSuffixes = {"-wal", "-shm", "-journal"};

struct StatementDeleter {
    void operator()(sqlite3_stmt* i_Statement) const { sqlite3_finalize(i_Statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

enum class OpenStatus { Ok, Damaged, Unavailable };

struct OpenResult {
    OpenStatus Status = OpenStatus::Ok;
    std::string Reason;
};

// Damage is a property of the file; anything else (permissions, I/O, locks) is the environment's,
// and moving the file aside would not help.
OpenStatus StatusOf(int i_Code) {
    switch (i_Code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return OpenStatus::Damaged;
    default: return OpenStatus::Unavailable;
    }
}

Statement Prepare(sqlite3* i_Db, const char* i_Sql, int& i_Code) {
    sqlite3_stmt* raw = nullptr;
    i_Code = sqlite3_prepare_v2(i_Db, i_Sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Runs a statement and returns its code; the statement is ready to be bound and run again.
int Step(sqlite3_stmt* i_Statement) {
    const int code = sqlite3_step(i_Statement);
    sqlite3_reset(i_Statement);
    return code;
}

int QueryInt(sqlite3* i_Db, const char* i_Sql, int64_t& i_Value) {
    int code = SQLITE_OK;
    const Statement statement = Prepare(i_Db, i_Sql, code);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) return code;
    i_Value = sqlite3_column_int64(statement.get(), 0);
    return SQLITE_OK;
}

int QueryText(sqlite3* i_Db, const char* i_Sql, std::string& i_Value) {
    int code = SQLITE_OK;
    const Statement statement = Prepare(i_Db, i_Sql, code);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) return code;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    i_Value = text != nullptr ? text : "";
    return SQLITE_OK;
}

std::string Quoted(const std::filesystem::path& i_Path) { return "'" + i_Path.string() + "'"; }

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(std::filesystem::path i_Path, std::string_view i_Suffix) {
    i_Path += i_Suffix;
    return i_Path;
}

bool IsFree(const std::filesystem::path& i_Path) {
    std::error_code error;
    return !std::filesystem::exists(std::filesystem::symlink_status(i_Path, error));
}

// Renames the file, and the side files SQLite keeps with it, to a name not taken yet.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& i_File, std::string& i_Error) {
    const std::string stem = ".damaged-" + TimeStamp();
    std::filesystem::path target;
    for (int attempt = 1;; ++attempt) {
        target = WithSuffix(i_File, attempt == 1 ? stem : stem + "-" + std::to_string(attempt));
        bool free = IsFree(target);
        for (const char* suffix : k_SideSuffixes) free = free && IsFree(WithSuffix(target, suffix));
        if (free) break;
    }
    std::error_code error;
    std::filesystem::rename(i_File, target, error);
    if (error) {
        i_Error = error.message();
        return std::nullopt;
    }
    for (const char* suffix : k_SideSuffixes) {
        const std::filesystem::path side = WithSuffix(i_File, suffix);
        if (IsFree(side)) continue;
        std::filesystem::rename(side, WithSuffix(target, suffix), error);
        if (error) {
            i_Error = "moved it to " + Quoted(target) + " but not " + Quoted(side) + ": " + error.message();
            return std::nullopt;
        }
    }
    return target;
}

} // namespace

// The SQLite side of a file store: the connection and the statements a commit runs.
struct KeyValueStore::Connection {
    sqlite3* Db = nullptr;
    Statement Begin;
    Statement CommitTransaction;
    Statement Rollback;
    Statement Upsert;
    Statement Delete;
    Statement DeleteAll;
    // The last commit failed; the failure is logged once until a commit succeeds again.
    bool Failing = false;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ~Connection() {
        Begin.reset();
        CommitTransaction.reset();
        Rollback.reset();
        Upsert.reset();
        Delete.reset();
        DeleteAll.reset();
        sqlite3_close(Db);
    }

    OpenResult Failure(int i_Code) const { return {StatusOf(i_Code), sqlite3_errmsg(Db)}; }

    // Opens the file and fills the table from it. Nothing is written to a file that is not known
    // to be a store (or a new, empty file), so a foreign or damaged file stays as it was.
    OpenResult Open(const std::filesystem::path& i_File, Table& i_Table) {
        int code = sqlite3_open_v2(i_File.c_str(), &Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
        if (code != SQLITE_OK) return Failure(code);
        sqlite3_db_config(Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        int64_t applicationId = 0, layoutVersion = 0, objects = 0;
        if ((code = QueryInt(Db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
            (code = QueryInt(Db, "PRAGMA user_version", layoutVersion)) != SQLITE_OK ||
            (code = QueryInt(Db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
            return Failure(code);

        const bool fresh = applicationId == 0 && layoutVersion == 0 && objects == 0;
        if (fresh) {
            if (OpenResult result = UseWal(); result.Status != OpenStatus::Ok) return result;
            if ((code = sqlite3_exec(Db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
                OpenResult result = Failure(code);
                sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
                return result;
            }
        } else {
            if (applicationId != k_ApplicationId)
                return {OpenStatus::Damaged, "another kind of database, application id " +
                                                 std::to_string(applicationId)};
            if (layoutVersion != k_LayoutVersion)
                return {OpenStatus::Damaged, "unknown layout version " + std::to_string(layoutVersion)};
            if (OpenResult result = CheckTable(); result.Status != OpenStatus::Ok) return result;
            if (OpenResult result = Load(i_Table); result.Status != OpenStatus::Ok) return result;
            if (OpenResult result = UseWal(); result.Status != OpenStatus::Ok) return result;
        }
        sqlite3_db_config(Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return PrepareStatements();
    }

    OpenResult UseWal() {
        std::string mode;
        if (const int code = QueryText(Db, "PRAGMA journal_mode = WAL", mode); code != SQLITE_OK)
            return Failure(code);
        if (mode != "wal") Log::Warning("store: the file system refuses a WAL journal; using " + mode);
        // In WAL mode a commit survives a crash of the process once it returns; the journal is
        // synced to disk at checkpoints, so a power cut may lose recent commits but not the file.
        if (const int code = sqlite3_exec(Db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
            code != SQLITE_OK)
            return Failure(code);
        return {};
    }

    OpenResult CheckTable() const {
        int code = SQLITE_OK;
        const Statement columns = Prepare(Db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", code);
        if (code != SQLITE_OK) return Failure(code);
        constexpr std::array<std::pair<std::string_view, int>, 3> k_Expected = {
            {{"key", 1}, {"kind", 0}, {"value", 0}}};
        size_t count = 0;
        while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            const bool matches = count < k_Expected.size() && name != nullptr && k_Expected[count].first == name &&
                                 k_Expected[count].second == sqlite3_column_int(columns.get(), 1);
            if (!matches) break;
            ++count;
        }
        if (code != SQLITE_ROW && code != SQLITE_DONE) return Failure(code);
        if (code == SQLITE_ROW || count != k_Expected.size())
            return {OpenStatus::Damaged, "table kv is missing or has other columns"};

        std::string check;
        if ((code = QueryText(Db, "PRAGMA quick_check", check)) != SQLITE_OK) return Failure(code);
        if (check != "ok") {
            std::replace(check.begin(), check.end(), '\n', ' ');
            return {OpenStatus::Damaged, "integrity check: " + check};
        }
        return {};
    }

    OpenResult Load(Table& i_Table) const {
        int code = SQLITE_OK;
        const Statement rows = Prepare(Db, "SELECT key, kind, value FROM kv", code);
        if (code != SQLITE_OK) return Failure(code);
        while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.get();
            if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return {OpenStatus::Damaged, "a key is not text"};
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(row, 0)));
            const int64_t kind = sqlite3_column_int64(row, 1);
            const int type = sqlite3_column_type(row, 2);
            Slot slot;
            if (kind == static_cast<int64_t>(Kind::Int) && type == SQLITE_INTEGER &&
                sqlite3_column_int64(row, 2) >= std::numeric_limits<int32_t>::min() &&
                sqlite3_column_int64(row, 2) <= std::numeric_limits<int32_t>::max()) {
                slot.Value = static_cast<int32_t>(sqlite3_column_int64(row, 2));
            } else if (kind == static_cast<int64_t>(Kind::Float) && type == SQLITE_FLOAT) {
                slot.Value = static_cast<float>(sqlite3_column_double(row, 2));
            } else if (kind == static_cast<int64_t>(Kind::Float) && type == SQLITE_NULL) {
                // SQLite keeps a NaN as NULL.
                slot.Value = std::numeric_limits<float>::quiet_NaN();
            } else if (kind == static_cast<int64_t>(Kind::Text) && type == SQLITE_TEXT) {
                slot.Value.emplace<std::string>(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                                static_cast<size_t>(sqlite3_column_bytes(row, 2)));
            } else {
                return {OpenStatus::Damaged, "key '" + key + "' has kind " + std::to_string(kind) +
                                                 " and a value it cannot hold"};
            }
            i_Table.emplace(std::move(key), std::move(slot));
        }
        if (code != SQLITE_DONE) return Failure(code);
        return {};
    }

    OpenResult PrepareStatements() {
        const std::array<std::pair<Statement*, const char*>, 6> statements = {{
            {&Begin, "BEGIN IMMEDIATE"},
            {&CommitTransaction, "COMMIT"},
            {&Rollback, "ROLLBACK"},
            {&Upsert, "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&Delete, "DELETE FROM kv WHERE key = ?1"},
            {&DeleteAll, "DELETE FROM kv"},
        }};
        for (const auto& [statement, sql] : statements) {
            int code = SQLITE_OK;
            *statement = Prepare(Db, sql, code);
            if (code != SQLITE_OK) return Failure(code);
        }
        return {};
    }

    int WriteSlot(const Table::value_type& i_Node) {
        const auto& [key, slot] = i_Node;
        sqlite3_stmt* statement = slot.Present ? Upsert.get() : Delete.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (slot.Present) {
            sqlite3_bind_int(statement, 2, static_cast<int>(slot.Value.index()));
            if (const auto* number = std::get_if<int32_t>(&slot.Value)) {
                sqlite3_bind_int(statement, 3, *number);
            } else if (const auto* real = std::get_if<float>(&slot.Value)) {
                sqlite3_bind_double(statement, 3, static_cast<double>(*real));
            } else {
                const std::string& text = std::get<std::string>(slot.Value);
                sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        return Step(statement);
    }

    // Writes the changes in one transaction; on failure rolls back and returns false.
    bool Write(const std::vector<Table::value_type*>& i_Dirty, bool i_ClearAll, const std::filesystem::path& i_File) {
        int code = Step(Begin.get());
        if (code == SQLITE_DONE && i_ClearAll) code = Step(DeleteAll.get());
        for (const Table::value_type* node : i_Dirty) {
            if (code != SQLITE_DONE) break;
            code = WriteSlot(*node);
        }
        if (code == SQLITE_DONE) code = Step(CommitTransaction.get());
        if (code != SQLITE_DONE) {
            const std::string reason = sqlite3_errmsg(Db);
            if (!sqlite3_get_autocommit(Db)) Step(Rollback.get());
            if (!Failing)
                Log::Error("store: cannot write " + Quoted(i_File) + " (" + reason + "); changes are kept and retried");
            Failing = true;
            return false;
        }
        if (Failing) Log::Info("store: writing " + Quoted(i_File) + " works again");
        Failing = false;
        return true;
    }
};

KeyValueStore::KeyValueStore(std::filesystem::path i_Path, std::unique_ptr<Connection> i_Connection, Table i_Table)
    : m_Path(std::move(i_Path)), m_Connection(std::move(i_Connection)), m_Table(std::move(i_Table)) {}

KeyValueStore::~KeyValueStore() { Commit(); }

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const std::filesystem::path& i_File) {
    const auto inMemory = [&i_File](const std::string& i_Why) {
        Log::Error("store: " + i_Why + "; keeping the data in memory only");
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(i_File, nullptr, {}));
    };

    std::error_code error;
    if (const std::filesystem::path folder = i_File.parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error)
            return inMemory("cannot create the folder " + Quoted(folder) + " for " + Quoted(i_File) + ": " +
                            error.message());
    }

    auto connection = std::make_unique<Connection>();
    Table table;
    OpenResult result = connection->Open(i_File, table);
    if (result.Status == OpenStatus::Damaged) {
        connection.reset();
        table.clear();
        std::string moveError;
        const std::optional<std::filesystem::path> aside = MoveAside(i_File, moveError);
        if (!aside)
            return inMemory(Quoted(i_File) + " cannot be read as a store (" + result.Reason +
                            ") and cannot be moved aside: " + moveError);
        Log::Error("store: " + Quoted(i_File) + " cannot be read as a store (" + result.Reason + "); moved it to " +
                   Quoted(*aside) + " and starting empty");
        connection = std::make_unique<Connection>();
        result = connection->Open(i_File, table);
    }
    if (result.Status != OpenStatus::Ok) return inMemory("cannot open " + Quoted(i_File) + ": " + result.Reason);
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(i_File, std::move(connection), std::move(table)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore({}, nullptr, {}));
}

const KeyValueStore::Slot* KeyValueStore::Find(std::string_view i_Key) const {
    const auto it = m_Table.find(i_Key);
    return it != m_Table.end() && it->second.Present ? &it->second : nullptr;
}

KeyValueStore::Slot& KeyValueStore::Touch(std::string_view i_Key) {
    auto it = m_Table.find(i_Key);
    if (it == m_Table.end()) it = m_Table.emplace(std::string(i_Key), Slot{}).first;
    Slot& slot = it->second;
    slot.Present = true;
    if (!slot.Dirty) {
        slot.Dirty = true;
        m_Dirty.push_back(&*it);
    }
    return slot;
}

int32_t KeyValueStore::GetInt(std::string_view i_Key, int32_t i_Default) const {
    const Slot* slot = Find(i_Key);
    const auto* value = slot != nullptr ? std::get_if<int32_t>(&slot->Value) : nullptr;
    return value != nullptr ? *value : i_Default;
}

float KeyValueStore::GetFloat(std::string_view i_Key, float i_Default) const {
    const Slot* slot = Find(i_Key);
    const auto* value = slot != nullptr ? std::get_if<float>(&slot->Value) : nullptr;
    return value != nullptr ? *value : i_Default;
}

std::string KeyValueStore::GetString(std::string_view i_Key, std::string_view i_Default) const {
    const Slot* slot = Find(i_Key);
    const auto* value = slot != nullptr ? std::get_if<std::string>(&slot->Value) : nullptr;
    return value != nullptr ? *value : std::string(i_Default);
}

void KeyValueStore::SetInt(std::string_view i_Key, int32_t i_Value) { Touch(i_Key).Value = i_Value; }

void KeyValueStore::SetFloat(std::string_view i_Key, float i_Value) { Touch(i_Key).Value = i_Value; }

void KeyValueStore::SetString(std::string_view i_Key, std::string_view i_Value) {
    Value& value = Touch(i_Key).Value;
    if (auto* text = std::get_if<std::string>(&value))
        text->assign(i_Value);
    else
        value.emplace<std::string>(i_Value);
}

bool KeyValueStore::HasKey(std::string_view i_Key) const { return Find(i_Key) != nullptr; }

void KeyValueStore::DeleteKey(std::string_view i_Key) {
    if (Find(i_Key) == nullptr) return;
    Slot& slot = Touch(i_Key);
    slot.Present = false;
    slot.Value = int32_t{0};
}

void KeyValueStore::DeleteAll() {
    m_Table.clear();
    m_Dirty.clear();
    m_ClearAll = true;
}

void KeyValueStore::Commit() {
    if (m_Dirty.empty() && !m_ClearAll) return;
    if (m_Connection && !m_Connection->Write(m_Dirty, m_ClearAll, m_Path)) return;
    for (Table::value_type* node : m_Dirty) {
        if (node->second.Present)
            node->second.Dirty = false;
        else
            m_Table.erase(m_Table.find(node->first));
    }
    m_Dirty.clear();
    m_ClearAll = false;
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(m_Table.size());
    for (const auto& [key, slot] : m_Table)
        if (slot.Present) entries.push_back({key, static_cast<Kind>(slot.Value.index()), slot.Value});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Key < b.Key; });
    return entries;
}

std::string_view KeyValueStore::KindName(Kind i_Kind) {
    switch (i_Kind) {
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::Text: return "text";
    }
    return "int";
}

bool KeyValueStore::IsPersistent() const { return m_Connection != nullptr; }

const std::filesystem::path& KeyValueStore::Path() const { return m_Path; }

} // namespace engine
