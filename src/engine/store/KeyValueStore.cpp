#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_set>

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

using FileState = KeyValueStore::FileState;
using FileReport = KeyValueStore::FileReport;

// Damage is a property of the file; anything else (permissions, I/O, locks, a full disk) is the
// environment's, and moving the file aside would not help. The store's own SQL is fixed, so an
// error that is neither can only come from what the file holds (an unsupported format, a
// malformed schema).
FileState StateOf(int i_Code) {
    switch (i_Code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
    case SQLITE_PROTOCOL:
    case SQLITE_INTERRUPT: return FileState::Unreadable;
    default: return FileState::Damaged;
    }
}

FileReport Failure(sqlite3* i_Db, int i_Code) { return {StateOf(i_Code), sqlite3_errmsg(i_Db), {}, {}}; }

FileReport Damage(std::string i_Problem) { return {FileState::Damaged, std::move(i_Problem), {}, {}}; }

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

std::string Quoted(std::string_view i_Text) { return "'" + KeyValueStore::Printable(i_Text) + "'"; }
std::string Quoted(const std::string& i_Text) { return Quoted(std::string_view(i_Text)); }
std::string Quoted(const std::filesystem::path& i_Path) { return Quoted(std::string_view(i_Path.native())); }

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

// The first bytes of every SQLite database file.
constexpr std::string_view k_HeaderMagic{"SQLite format 3\0", 16};

// SQLite opens a file whose header asks for a newer write format read-only, and refuses one that
// asks for a newer read format; either way the game could never save into it again.
std::string HeaderProblem(const std::filesystem::path& i_File) {
    std::ifstream in(i_File, std::ios::binary);
    std::array<char, 100> header{};
    if (!in.read(header.data(), header.size())) return {}; // too short for a header: SQLite judges it
    if (std::string_view(header.data(), k_HeaderMagic.size()) != k_HeaderMagic) return {};
    const auto write = static_cast<unsigned char>(header[18]);
    const auto read = static_cast<unsigned char>(header[19]);
    if (read != 1 && read != 2) return "its header asks for an unknown file format (read version " + std::to_string(read) + ")";
    if (write != 1 && write != 2)
        return "its header marks it as read-only (write version " + std::to_string(write) + ")";
    return {};
}

// A row's key, kind and value. An empty result means the row cannot be carried over; o_Why says why.
std::optional<KeyValueStore::Entry> DecodeRow(sqlite3_stmt* i_Row, std::string& o_Why) {
    KeyValueStore::Entry entry;
    entry.Key.assign(reinterpret_cast<const char*>(sqlite3_column_text(i_Row, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(i_Row, 0)));
    if (sqlite3_column_type(i_Row, 1) != SQLITE_INTEGER) {
        o_Why = "has no kind";
        return std::nullopt;
    }
    const int64_t kind = sqlite3_column_int64(i_Row, 1);
    const int type = sqlite3_column_type(i_Row, 2);
    if (kind == static_cast<int64_t>(KeyValueStore::Kind::Int) && type == SQLITE_INTEGER &&
        sqlite3_column_int64(i_Row, 2) >= std::numeric_limits<int32_t>::min() &&
        sqlite3_column_int64(i_Row, 2) <= std::numeric_limits<int32_t>::max()) {
        entry.Value = static_cast<int32_t>(sqlite3_column_int64(i_Row, 2));
    } else if (kind == static_cast<int64_t>(KeyValueStore::Kind::Float) && type == SQLITE_FLOAT) {
        entry.Value = static_cast<float>(sqlite3_column_double(i_Row, 2));
    } else if (kind == static_cast<int64_t>(KeyValueStore::Kind::Float) && type == SQLITE_NULL) {
        // SQLite keeps a NaN as NULL.
        entry.Value = std::numeric_limits<float>::quiet_NaN();
    } else if (kind == static_cast<int64_t>(KeyValueStore::Kind::Text) && type == SQLITE_TEXT) {
        entry.Value.emplace<std::string>(reinterpret_cast<const char*>(sqlite3_column_text(i_Row, 2)),
                                         static_cast<size_t>(sqlite3_column_bytes(i_Row, 2)));
    } else {
        o_Why = "has kind " + std::to_string(kind) + " and a value it cannot hold";
        return std::nullopt;
    }
    entry.Kind = static_cast<KeyValueStore::Kind>(entry.Value.index());
    return entry;
}

bool SameValue(const KeyValueStore::Value& i_A, const KeyValueStore::Value& i_B) {
    if (i_A.index() != i_B.index()) return false;
    if (const auto* a = std::get_if<float>(&i_A)) {
        const float b = std::get<float>(i_B);
        return std::memcmp(a, &b, sizeof b) == 0;
    }
    return i_A == i_B;
}

// Gathers the rows of a store file, what is wrong with them, and which can be carried over.
class RowCollector {
public:
    // Reads the table in key order. Where a damaged page stops the scan, the rest is read from the
    // other end, so one bad page costs only the rows on it.
    void Scan(sqlite3* i_Db) {
        std::unordered_set<std::string> forward;
        if (ScanOnce(i_Db, "SELECT key, kind, value FROM kv", false, forward)) return;
        std::unordered_set<std::string> backward;
        ScanOnce(i_Db, "SELECT key, kind, value FROM kv ORDER BY key DESC", true, backward, &forward);
    }

    void AddProblem(std::string i_Problem) {
        if (m_Problems.size() < k_MaxProblems) m_Problems.push_back(std::move(i_Problem));
        ++m_ProblemCount;
    }

    FileReport Report() && {
        FileReport report;
        report.State = m_ProblemCount == 0 ? FileState::Ok : FileState::Damaged;
        for (size_t i = 0; i < m_Problems.size(); ++i) report.Problem += (i == 0 ? "" : "; ") + m_Problems[i];
        if (m_ProblemCount > m_Problems.size())
            report.Problem += "; " + std::to_string(m_ProblemCount - m_Problems.size()) + " more problems";
        for (auto& [key, found] : m_Found) {
            if (found.Conflict)
                m_Lost.insert(key);
            else
                report.Entries.push_back({key, found.Entry.Kind, std::move(found.Entry.Value)});
        }
        std::sort(report.Entries.begin(), report.Entries.end(),
                  [](const KeyValueStore::Entry& a, const KeyValueStore::Entry& b) { return a.Key < b.Key; });
        report.LostKeys.assign(m_Lost.begin(), m_Lost.end());
        return report;
    }

private:
    static constexpr size_t k_MaxProblems = 3;

    struct Found {
        KeyValueStore::Entry Entry;
        bool Conflict = false;
    };

    // Returns true when the scan reached the end of the table.
    bool ScanOnce(sqlite3* i_Db, const char* i_Sql, bool i_Descending, std::unordered_set<std::string>& o_Seen,
                  const std::unordered_set<std::string>* i_Skip = nullptr) {
        int code = SQLITE_OK;
        const Statement rows = Prepare(i_Db, i_Sql, code);
        if (code != SQLITE_OK) {
            if (!i_Descending) AddProblem(sqlite3_errmsg(i_Db));
            return false;
        }
        std::optional<std::string> previous;
        while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.get();
            if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
                AddProblem("a key is not text");
                continue;
            }
            const std::string key = Key(row);
            if (i_Skip != nullptr && i_Skip->count(key) != 0) return false; // back where the first scan was
            // Keys must come strictly ordered: a repeated or misplaced key means lookups can miss
            // rows, so later writes would land beside them and be lost.
            if (previous && *previous == key)
                AddProblem("key " + Quoted(key) + " appears twice");
            else if (previous && (i_Descending ? *previous < key : key < *previous))
                AddProblem("key " + Quoted(key) + " is out of order");
            previous = key;
            o_Seen.insert(key);
            std::string why;
            std::optional<KeyValueStore::Entry> entry = DecodeRow(row, why);
            if (!entry) {
                AddProblem("key " + Quoted(key) + " " + why);
                m_Lost.insert(key);
                continue;
            }
            if (const auto it = m_Found.find(key); it != m_Found.end()) {
                if (!SameValue(it->second.Entry.Value, entry->Value)) it->second.Conflict = true;
            } else {
                m_Found.emplace(key, Found{std::move(*entry)});
            }
        }
        if (code == SQLITE_DONE) return true;
        if (!i_Descending) AddProblem(sqlite3_errmsg(i_Db));
        return false;
    }

    static std::string Key(sqlite3_stmt* i_Row) {
        return {reinterpret_cast<const char*>(sqlite3_column_text(i_Row, 0)),
                static_cast<size_t>(sqlite3_column_bytes(i_Row, 0))};
    }

    std::map<std::string, Found> m_Found;
    std::set<std::string> m_Lost;
    std::vector<std::string> m_Problems;
    size_t m_ProblemCount = 0;
};

// What reading a file through a connection found.
struct Inspection {
    FileReport Report;
    // An empty database with no table and no markers: a new file, or one whose creation failed.
    bool Fresh = false;
};

// Checks a store file through an open connection and reads its rows. Only reads: nothing here
// writes to the file, so a foreign or damaged file stays as it was.
Inspection Inspect(sqlite3* i_Db, const std::filesystem::path& i_File) {
    int64_t applicationId = 0, layoutVersion = 0, objects = 0;
    const auto readMarkers = [&] {
        int code = SQLITE_OK;
        if ((code = QueryInt(i_Db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
            (code = QueryInt(i_Db, "PRAGMA user_version", layoutVersion)) != SQLITE_OK ||
            (code = QueryInt(i_Db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
            return code;
        return SQLITE_OK;
    };
    // Turns the relaxed reading below off again, however the inspection ends.
    struct Relaxed {
        sqlite3* Db;
        bool On = false;
        ~Relaxed() {
            if (On) sqlite3_exec(Db, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
        }
    } relaxed{i_Db};
    RowCollector rows;
    int code = readMarkers();
    if (code != SQLITE_OK) {
        if (StateOf(code) == FileState::Unreadable) return {Failure(i_Db, code)};
        // SQLite refuses a file whose pages fall short of its header's count; told to trust the
        // schema as it stands, it reads what is left. The setting belongs to this connection and
        // only relaxes reading: nothing here writes.
        rows.AddProblem(sqlite3_errmsg(i_Db));
        relaxed.On = sqlite3_exec(i_Db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!relaxed.On || readMarkers() != SQLITE_OK) return {Damage(std::move(rows).Report().Problem)};
    }
    if (applicationId == 0 && layoutVersion == 0 && objects == 0 && !relaxed.On) {
        if (std::string problem = HeaderProblem(i_File); !problem.empty()) return {Damage(problem)};
        return {FileReport{FileState::Ok, {}, {}, {}}, true};
    }
    if (applicationId != k_ApplicationId)
        return {Damage("another kind of database, application id " + std::to_string(applicationId))};
    if (layoutVersion != k_LayoutVersion) return {Damage("unknown layout version " + std::to_string(layoutVersion))};

    const Statement columns = Prepare(i_Db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", code);
    if (code != SQLITE_OK) return {Failure(i_Db, code)};
    constexpr std::array<std::pair<std::string_view, int>, 3> k_Expected = {{{"key", 1}, {"kind", 0}, {"value", 0}}};
    size_t count = 0;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        const bool matches = count < k_Expected.size() && name != nullptr && k_Expected[count].first == name &&
                             k_Expected[count].second == sqlite3_column_int(columns.get(), 1);
        if (!matches) break;
        ++count;
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE) return {Failure(i_Db, code)};
    if (code == SQLITE_ROW || count != k_Expected.size()) return {Damage("table kv is missing or has other columns")};

    if (std::string problem = HeaderProblem(i_File); !problem.empty()) rows.AddProblem(problem);
    // The full check, not the quick one: only it finds keys out of order, which lose later writes.
    std::string check;
    {
        const Statement integrity = Prepare(i_Db, "PRAGMA integrity_check(3)", code);
        if (code != SQLITE_OK) {
            if (StateOf(code) == FileState::Unreadable) return {Failure(i_Db, code)};
            rows.AddProblem(std::string("integrity check: ") + sqlite3_errmsg(i_Db));
        } else {
            while ((code = sqlite3_step(integrity.get())) == SQLITE_ROW) {
                const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(integrity.get(), 0));
                check += check.empty() ? "" : " ";
                check += line != nullptr ? line : "";
            }
            if (code != SQLITE_DONE) {
                if (StateOf(code) == FileState::Unreadable) return {Failure(i_Db, code)};
                check += std::string(check.empty() ? "" : " ") + sqlite3_errmsg(i_Db);
            }
            if (check != "ok") rows.AddProblem("integrity check: " + KeyValueStore::Printable(check));
        }
    }
    rows.Scan(i_Db);
    return {std::move(rows).Report()};
}

// The file's name for SQLite, which reads a name starting with "file:" as a URI with options: an
// absolute path never does, so a folder's name cannot change how the file is opened.
std::string PlainName(const std::filesystem::path& i_File) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(i_File, error);
    return error ? (std::filesystem::path(".") / i_File).string() : absolute.string();
}

// A "file:" name that opens the file read-only and tells SQLite that nothing changes it, so no
// journal or index file is made beside it. Every byte that could mean something in a name is
// written as a percent escape.
std::string ImmutableUri(const std::filesystem::path& i_File) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(i_File, error);
    if (error) absolute = i_File;
    std::string uri = "file:";
    for (const char c : absolute.native()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            uri += escape;
        }
    }
    return uri + "?immutable=1";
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

    // Opens the file for reading and writing. Until Ready, closing never folds the journal into
    // the file, so a file that turns out damaged or foreign is moved aside exactly as it was.
    int Open(const std::filesystem::path& i_File) {
        const int code = sqlite3_open_v2(PlainName(i_File).c_str(), &Db,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (code == SQLITE_OK) sqlite3_db_config(Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return code;
    }

    std::string Error() const { return sqlite3_errmsg(Db); }

    // Makes a checked (or new) file ready for commits; returns what stops it, or nothing.
    std::string Ready(bool i_Fresh) {
        if (sqlite3_db_readonly(Db, "main") == 1) return "the file cannot be written";
        std::string mode;
        if (QueryText(Db, "PRAGMA journal_mode = WAL", mode) != SQLITE_OK) return Error();
        if (mode != "wal") Log::Warning("store: the file system refuses a WAL journal; using " + mode);
        // In WAL mode a commit survives a crash of the process once it returns; the journal is
        // synced to disk at checkpoints, so a power cut may lose recent commits but not the file.
        if (sqlite3_exec(Db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return Error();
        // The table, then the markers; all in one transaction, so a file is either new or a store.
        if (i_Fresh && sqlite3_exec(Db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string error = Error();
            if (!sqlite3_get_autocommit(Db)) sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
            return error;
        }
        sqlite3_db_config(Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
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
            if (code != SQLITE_OK) return Error();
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

    // Writes the changes in one transaction: the file's rows go first when i_ClearAll is set, and
    // with i_Table every present key of the table is written instead of i_Dirty. On failure rolls
    // back, sets o_Reason and returns false.
    bool Write(const std::vector<Table::value_type*>& i_Dirty, bool i_ClearAll, const Table* i_Table,
               std::string& o_Reason) {
        int code = Step(Begin.get());
        if (code == SQLITE_DONE && i_ClearAll) code = Step(DeleteAll.get());
        if (i_Table != nullptr) {
            for (const Table::value_type& node : *i_Table) {
                if (code != SQLITE_DONE) break;
                if (node.second.Present) code = WriteSlot(node);
            }
        } else {
            for (const Table::value_type* node : i_Dirty) {
                if (code != SQLITE_DONE) break;
                code = WriteSlot(*node);
            }
        }
        if (code == SQLITE_DONE) code = Step(CommitTransaction.get());
        if (code == SQLITE_DONE) return true;
        o_Reason = Error();
        if (!sqlite3_get_autocommit(Db)) Step(Rollback.get());
        return false;
    }
};

// What opening the file for writing found.
struct KeyValueStore::Attachment {
    // Set when the file is open for writing.
    std::unique_ptr<KeyValueStore::Connection> Writer;
    // Why it is not, when it is not.
    std::string Problem;
    // What the file held, when it could be read; a damaged file's readable rows.
    std::optional<FileReport> Found;
    // Where a damaged file was moved.
    std::optional<std::filesystem::path> MovedTo;
};

KeyValueStore::KeyValueStore(std::filesystem::path i_Path, bool i_HasFile)
    : m_Path(std::move(i_Path)), m_HasFile(i_HasFile) {}

KeyValueStore::~KeyValueStore() { Commit(); }

KeyValueStore::FileReport KeyValueStore::ReadFile(const std::filesystem::path& i_File) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(i_File, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (error) return {FileState::Unreadable, error.message(), {}, {}};
    if (status.type() != std::filesystem::file_type::regular) return {FileState::Unreadable, "not a file", {}, {}};

    const auto read = [&i_File](const std::string& i_Name) {
        sqlite3* db = nullptr;
        const int code = sqlite3_open_v2(i_Name.c_str(), &db,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
        FileReport report = code == SQLITE_OK ? Inspect(db, i_File).Report : Failure(db, code);
        sqlite3_close(db);
        return report;
    };
    // Without a journal beside it nothing is pending for the file, and nothing may be made next to
    // it; with one, SQLite reads the journal's commits through its index.
    const std::filesystem::path wal = WithSuffix(i_File, "-wal");
    if (IsFree(wal)) return read(ImmutableUri(i_File));
    FileReport report = read(PlainName(i_File));
    // An empty journal holds nothing: where SQLite cannot keep its index beside it (a read-only or
    // full disk), the file alone is the whole store.
    const bool emptyJournal = std::filesystem::is_regular_file(wal, error) && std::filesystem::file_size(wal, error) == 0 && !error;
    if (report.State == FileState::Unreadable && emptyJournal) report = read(ImmutableUri(i_File));
    return report;
}

KeyValueStore::Attachment KeyValueStore::Attach(const std::filesystem::path& i_File) {
    Attachment result;
    std::error_code error;
    if (const std::filesystem::path folder = i_File.parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            result.Problem = "cannot create the folder " + Quoted(folder) + ": " + error.message();
            return result;
        }
    }
    auto connection = std::make_unique<Connection>();
    if (connection->Open(i_File) != SQLITE_OK) {
        result.Problem = connection->Error();
        return result;
    }
    Inspection inspection = Inspect(connection->Db, i_File);
    result.Found = inspection.Report;
    if (inspection.Report.State == FileState::Unreadable) {
        result.Problem = inspection.Report.Problem;
        return result;
    }
    if (inspection.Report.State == FileState::Damaged) {
        connection.reset();
        std::string moveError;
        result.MovedTo = MoveAside(i_File, moveError);
        if (!result.MovedTo) {
            result.Problem = "it is damaged (" + inspection.Report.Problem + ") and cannot be moved aside: " + moveError;
            return result;
        }
        connection = std::make_unique<Connection>();
        if (connection->Open(i_File) != SQLITE_OK) {
            result.Problem = connection->Error();
            return result;
        }
        inspection = Inspect(connection->Db, i_File);
        if (!inspection.Fresh) {
            result.Problem = "a new file appeared in place of the damaged one";
            return result;
        }
    }
    if (std::string problem = connection->Ready(inspection.Fresh); !problem.empty()) {
        result.Problem = problem;
        return result;
    }
    result.Writer = std::move(connection);
    return result;
}

void KeyValueStore::Load(const std::vector<Entry>& i_Entries) {
    for (const Entry& entry : i_Entries) m_Table.insert_or_assign(entry.Key, Slot{entry.Value});
}

namespace {
// "kept 3 keys; lost 'a', 'b'": what a damaged file gave.
std::string Salvaged(const FileReport& i_Report) {
    constexpr size_t k_Named = 5;
    std::string text = std::to_string(i_Report.Entries.size()) + " readable keys";
    if (i_Report.LostKeys.empty()) return text;
    text += "; lost ";
    for (size_t i = 0; i < i_Report.LostKeys.size() && i < k_Named; ++i)
        text += (i == 0 ? "" : ", ") + Quoted(i_Report.LostKeys[i]);
    if (i_Report.LostKeys.size() > k_Named) text += " and " + std::to_string(i_Report.LostKeys.size() - k_Named) + " more";
    return text;
}
} // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const std::filesystem::path& i_File) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(i_File, true));
    Attachment attachment = Attach(i_File);
    if (attachment.Writer) {
        store->m_Connection = std::move(attachment.Writer);
        store->Load(attachment.Found->Entries);
        if (attachment.MovedTo) {
            Log::Error("store: " + Quoted(i_File) + " is damaged (" + attachment.Found->Problem + "); moved it to " +
                       Quoted(*attachment.MovedTo) + " and carried " + Salvaged(*attachment.Found) +
                       " into a new store");
            store->m_FullWrite = true;
            store->Commit();
        }
        return store;
    }

    // The file cannot be written: play on with what can be read, and keep trying to save.
    const FileReport found = attachment.Found && attachment.Found->State != FileState::Unreadable
                                 ? *attachment.Found
                                 : ReadFile(i_File);
    store->Load(found.Entries);
    store->m_Failing = true;
    std::string what = "store: cannot write " + Quoted(i_File) + " (" + attachment.Problem + "); ";
    if (attachment.MovedTo) what += "the damaged file was moved to " + Quoted(*attachment.MovedTo) + "; ";
    switch (found.State) {
    case FileState::Missing:
        Log::Error(what + "changes are kept in memory and saving is retried");
        break;
    case FileState::Ok:
        Log::Error(what + (found.Entries.empty() ? "" : "playing on with the saved game; ") +
                   "changes are kept in memory and saving is retried");
        break;
    case FileState::Damaged:
        Log::Error(what + "it is damaged (" + found.Problem + "); playing on with its " + Salvaged(found) +
                   (attachment.MovedTo ? "" : "; it is moved aside before anything is saved") + ", and saving is retried");
        break;
    case FileState::Unreadable:
        store->m_MayWrite = false;
        Log::Error("store: cannot read " + Quoted(i_File) + " (" + found.Problem +
                   "); playing from defaults, and nothing is saved so the file is not overwritten");
        break;
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore({}, false));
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
    if (m_Dirty.empty() && !m_ClearAll && !m_FullWrite) return;
    if (m_HasFile) {
        if (!m_MayWrite) return;
        std::string reason;
        if (!m_Connection) {
            Attachment attachment = Attach(m_Path);
            if (attachment.MovedTo)
                Log::Error("store: " + Quoted(m_Path) + " is damaged (" + attachment.Found->Problem + "); moved it to " +
                           Quoted(*attachment.MovedTo) + "; the game is saved to a new store");
            if (attachment.Writer) {
                m_Connection = std::move(attachment.Writer);
                // The table holds the whole game: it replaces whatever the file holds by now.
                m_FullWrite = true;
            } else {
                reason = attachment.Problem;
            }
        }
        if (m_Connection && !m_Connection->Write(m_Dirty, m_ClearAll || m_FullWrite, m_FullWrite ? &m_Table : nullptr,
                                                 reason) &&
            reason.empty())
            reason = "unknown error";
        if (!reason.empty()) {
            if (!m_Failing)
                Log::Error("store: cannot write " + Quoted(m_Path) + " (" + reason + "); changes are kept and retried");
            m_Failing = true;
            return;
        }
        if (m_Failing) Log::Info("store: writing " + Quoted(m_Path) + " works again");
        m_Failing = false;
    }
    for (Table::value_type* node : m_Dirty) {
        if (node->second.Present)
            node->second.Dirty = false;
        else
            m_Table.erase(m_Table.find(node->first));
    }
    m_Dirty.clear();
    m_ClearAll = false;
    m_FullWrite = false;
}

bool KeyValueStore::HasUnsavedChanges() const { return m_HasFile && (!m_Dirty.empty() || m_ClearAll || m_FullWrite); }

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

std::string KeyValueStore::Printable(std::string_view i_Text) {
    std::string text;
    text.reserve(i_Text.size());
    for (const char c : i_Text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': text += "\\\\"; break;
        case '\t': text += "\\t"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                char escape[5];
                std::snprintf(escape, sizeof escape, "\\x%02x", byte);
                text += escape;
            } else {
                text += c;
            }
        }
    }
    return text;
}

bool KeyValueStore::IsPersistent() const { return m_Connection != nullptr; }

const std::filesystem::path& KeyValueStore::Path() const { return m_Path; }

} // namespace engine
