/*
 * Exercises a typed key-value store kept in an SQLite file, from plain reads and writes through
 * commits and reopening to damaged files and folders that refuse writes. The fixture gives each
 * test its own folder and captures the log, so tests judge a run by the values read back, the
 * files left on disk and the number of errors logged. Damage cases come from a table whose entries
 * build a broken file and say how many keys must survive. Tests that need a read-only or full disk
 * run in a forked child with private mounts and hand their failures back as text. The last test
 * covers the log switch itself.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::KeyValueStore;
using engine::Log;
namespace fs = std::filesystem;

struct LogLine {
    Log::Level Level;
    std::string Text;
};

// Reads the whole file untranslated, so two results can be compared byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& i_File) {
    std::ifstream in(i_File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& i_File, std::string_view i_Bytes) {
    // Truncating matters when the file exists already: a shorter text must not leave the old tail
    // behind it.
    std::ofstream out(i_File, std::ios::binary | std::ios::trunc);
    out.write(i_Bytes.data(), static_cast<std::streamsize>(i_Bytes.size()));
}

// Runs SQL on the file through a connection of its own, closed before returning.
void RawSql(const fs::path& i_File, const std::string& i_Sql) {
    // The result code and message are kept until the connection is closed and only then asserted,
    // so a failing statement does not leave the file open for the rest of the test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(i_File.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, i_Sql.c_str(), nullptr, nullptr, &error);
    // Copied before sqlite3_free releases the buffer; the pointer stays null when the SQL
    // succeeds.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

// The first column of the first row the SQL gives, as text, through a connection of its own.
std::string QueryValue(const fs::path& i_File, const char* i_Sql) {
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error here; sqlite3_open would make an empty
    // database and hide that the store wrote nothing.
    sqlite3_open_v2(i_File.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string value = "<no row>";
    if (sqlite3_prepare_v2(db, i_Sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else
        value = std::string("<error: ") + sqlite3_errmsg(db) + ">";
    // The statement goes first because sqlite3_close refuses to close a connection that still has
    // one. The column text dies with the statement, so it was copied into the string above.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int s_Counter = 0;
        // The process id separates test programs running side by side, and the counter separates
        // the tests within one program.
        m_Folder = fs::temp_directory_path() /
                   ("rd-store-test-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Counter));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        // The sink points into this fixture, so TearDown has to remove it before the fixture is
        // destroyed; a later log line would otherwise write to a dead object.
        Log::SetSink([this](Log::Level i_Level, std::string_view i_Text) {
            m_Log.push_back({i_Level, std::string(i_Text)});
        });
    }

    void TearDown() override {
        Log::SetSink({});
        fs::remove_all(m_Folder);
    }

    // One folder below the test folder, so opening also creates the parent.
    fs::path File() const { return m_Folder / "save" / "store.db"; }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LogLine& line : m_Log)
            if (line.Level == Log::Level::Error) errors.push_back(line.Text);
        return errors;
    }

    // The files a damaged store was moved to, without SQLite's side files.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> moved;
        for (const auto& item : fs::directory_iterator(File().parent_path())) {
            const std::string name = item.path().filename().string();
            // A journal moved along with its store carries the same prefix. Counting it would make
            // one damaged store look like two.
            const bool side = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.starts_with("store.db.damaged-") && !side) moved.push_back(item.path());
        }
        // Directory iteration has no fixed order, so sorting makes the result repeatable.
        std::sort(moved.begin(), moved.end());
        return moved;
    }

    fs::path m_Folder;
    std::vector<LogLine> m_Log;
};

// A stored value answers only to its own kind: no number is turned into text, no int into a float.
// The caller's default comes back instead, and the stored value stays as it was.
TEST_F(KeyValueStoreTest, ReadOfAbsentKeyOrOtherKindGivesDefaultAndWritesNothing) {
    auto store = KeyValueStore::InMemory();
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("text", "hello");

    // The defaults here are values no key holds, so a returned default cannot be mistaken for a
    // stored value or a plain zero.
    EXPECT_EQ(store->GetInt("absent", -3), -3);
    EXPECT_EQ(store->GetFloat("absent", 1.25f), 1.25f);
    EXPECT_EQ(store->GetString("absent", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("absent"));

    EXPECT_EQ(store->GetFloat("int", 7.5f), 7.5f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetInt("float", 9), 9);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("text", 9), 9);
    EXPECT_EQ(store->GetFloat("text", 0.5f), 0.5f);

    EXPECT_EQ(store->GetInt("int", 0), 5);
    EXPECT_EQ(store->GetFloat("float", 0), 2.5f);
    EXPECT_EQ(store->GetString("text", ""), "hello");
    // Still the three keys set at the top: the reads of "absent" did not create an entry, and the
    // reads by the wrong kind did not replace one.
    EXPECT_EQ(store->Entries().size(), 3u);
}

// Reads must reflect pending writes without waiting for Commit. One key goes from int to text to
// float and is then deleted and set again, so each write has to replace the kind as well as the
// value.
TEST_F(KeyValueStoreTest, EveryWriteIsVisibleAtOnce) {
    auto store = KeyValueStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->Path().empty());

    store->SetInt("key", 1);
    EXPECT_EQ(store->GetInt("key", 0), 1);
    store->SetString("key", "now text");
    EXPECT_EQ(store->GetInt("key", -1), -1);
    EXPECT_EQ(store->GetString("key", ""), "now text");
    store->SetFloat("key", 0.75f);
    EXPECT_EQ(store->GetString("key", "none"), "none");
    EXPECT_EQ(store->GetFloat("key", 0), 0.75f);

    store->DeleteKey("key");
    EXPECT_FALSE(store->HasKey("key"));
    EXPECT_EQ(store->GetFloat("key", -1), -1);
    store->SetInt("key", 2);
    EXPECT_EQ(store->GetInt("key", 0), 2);

    store->SetInt("other", 3);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("key"));
    EXPECT_FALSE(store->HasKey("other"));
    EXPECT_TRUE(store->Entries().empty());
    // Set after DeleteAll but committed in the same batch. Commit has to keep that order: clearing
    // last would lose "other", and skipping the clear would bring "key" back.
    store->SetInt("other", 4);
    store->Commit();
    EXPECT_EQ(store->GetInt("other", 0), 4);
    EXPECT_FALSE(store->HasKey("key"));
}

// Keys are written as b, c, a and must come back as a, b, c. The deleted key must be missing
// already, although nothing was committed.
TEST_F(KeyValueStoreTest, EntriesAreSortedByKeyWithTheirKinds) {
    auto store = KeyValueStore::InMemory();
    store->SetString("b", "two");
    store->SetFloat("c", 3.5f);
    store->SetInt("a", 1);
    store->SetInt("gone", 0);
    store->DeleteKey("gone");

    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Key, "a");
    EXPECT_EQ(entries[0].Kind, KeyValueStore::Kind::Int);
    EXPECT_EQ(std::get<int32_t>(entries[0].Value), 1);
    EXPECT_EQ(entries[1].Key, "b");
    EXPECT_EQ(entries[1].Kind, KeyValueStore::Kind::Text);
    EXPECT_EQ(std::get<std::string>(entries[1].Value), "two");
    EXPECT_EQ(entries[2].Key, "c");
    EXPECT_EQ(entries[2].Kind, KeyValueStore::Kind::Float);
    EXPECT_EQ(std::get<float>(entries[2].Value), 3.5f);

    EXPECT_EQ(KeyValueStore::KindName(KeyValueStore::Kind::Int), "int");
    EXPECT_EQ(KeyValueStore::KindName(KeyValueStore::Kind::Float), "float");
    EXPECT_EQ(KeyValueStore::KindName(KeyValueStore::Kind::Text), "text");
}

// Values at the edges of each kind; floats must come back bit for bit.
void WriteEdgeValues(KeyValueStore& i_Store) {
    i_Store.SetInt("int.min", std::numeric_limits<int32_t>::min());
    i_Store.SetInt("int.max", std::numeric_limits<int32_t>::max());
    i_Store.SetFloat("float.tenth", 0.1f);
    i_Store.SetFloat("float.negzero", -0.0f);
    // The smallest positive float, which becomes zero wherever denormals are flushed.
    i_Store.SetFloat("float.denorm", std::numeric_limits<float>::denorm_min());
    i_Store.SetFloat("float.max", std::numeric_limits<float>::max());
    i_Store.SetFloat("float.inf", -std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a floating-point value into NULL, so this one comes back only if
    // the store writes floats some other way or handles the case.
    i_Store.SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    i_Store.SetString("text.empty", "");
    i_Store.SetString("text.utf8", "Ünïcødé — 決闘");
    // The explicit length of 3 keeps the byte after the NUL; a plain C string would end at "a".
    i_Store.SetString("text.nul", std::string_view("a\0b", 3));
}

void ExpectEdgeValues(const KeyValueStore& i_Store) {
    EXPECT_EQ(i_Store.GetInt("int.min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(i_Store.GetInt("int.max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(i_Store.GetFloat("float.tenth", 0), 0.1f);
    // The default of 1 tells a missing key from a stored zero. Negative zero compares equal to
    // zero, so only the sign bit shows that it survived.
    const float negativeZero = i_Store.GetFloat("float.negzero", 1);
    EXPECT_TRUE(negativeZero == 0.0f && std::signbit(negativeZero));
    EXPECT_EQ(i_Store.GetFloat("float.denorm", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(i_Store.GetFloat("float.max", 0), std::numeric_limits<float>::max());
    EXPECT_EQ(i_Store.GetFloat("float.inf", 0), -std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so an equality check would fail even on a correct read.
    EXPECT_TRUE(std::isnan(i_Store.GetFloat("float.nan", 0)));
    // An empty text is a value, not an absence: the key must exist, and the read below must give
    // "" and not the default.
    EXPECT_TRUE(i_Store.HasKey("text.empty"));
    EXPECT_EQ(i_Store.GetString("text.empty", "default"), "");
    EXPECT_EQ(i_Store.GetString("text.utf8", ""), "Ünïcødé — 決闘");
    EXPECT_EQ(i_Store.GetString("text.nul", ""), std::string("a\0b", 3));
}

// Opens further stores on the same file while the writer is still open, so what they see was put
// there by Commit and not by the writer's destructor.
TEST_F(KeyValueStoreTest, CommittedValuesAreInTheFileBeforeTheStoreCloses) {
    auto writer = KeyValueStore::OpenFile(File());
    ASSERT_TRUE(writer->IsPersistent());
    EXPECT_EQ(writer->Path(), File());
    WriteEdgeValues(*writer);

    // This second store lives only for this statement, so it is closed again before the writer
    // commits.
    EXPECT_FALSE(KeyValueStore::OpenFile(File())->HasKey("int.max")) << "a write reached the file before Commit";
    writer->Commit();
    // WAL mode is recorded in the database file itself, so a separate connection can see that the
    // store switched it on.
    EXPECT_EQ(QueryValue(File(), "PRAGMA journal_mode"), "wal");
    const auto reader = KeyValueStore::OpenFile(File());
    ExpectEdgeValues(*reader);
    EXPECT_EQ(reader->Entries().size(), writer->Entries().size());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(KeyValueStoreTest, DestructorCommitsPendingWrites) {
    {
        auto store = KeyValueStore::OpenFile(File());
        WriteEdgeValues(*store);
    }
    // The block above has closed the writer without calling Commit, so whatever is read here was
    // saved by its destructor.
    ExpectEdgeValues(*KeyValueStore::OpenFile(File()));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(KeyValueStoreTest, DeletionsSurviveReopen) {
    {
        auto store = KeyValueStore::OpenFile(File());
        store->SetInt("keep", 1);
        store->SetInt("drop", 2);
        store->SetInt("again", 3);
        store->Commit();
        // These deletions hit rows already in the file, so the next commit has to remove them
        // there, not just forget them in memory.
        store->DeleteKey("drop");
        store->DeleteKey("again");
        // Deleted and set again within one batch: the later write must win, and the int 3 in the
        // file must give way to a text.
        store->SetString("again", "back");
    }
    {
        auto store = KeyValueStore::OpenFile(File());
        EXPECT_EQ(store->GetInt("keep", 0), 1);
        EXPECT_FALSE(store->HasKey("drop"));
        EXPECT_EQ(store->GetString("again", ""), "back");

        // The clear and the new key are saved together when the block ends. "keep" and "again"
        // must go while "after" stays, which leaves exactly one entry.
        store->DeleteAll();
        store->SetInt("after", 4);
    }
    const auto store = KeyValueStore::OpenFile(File());
    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Key, "after");
    EXPECT_EQ(store->GetInt("after", 0), 4);
}

TEST_F(KeyValueStoreTest, KeysAndTextsGoToTheFileVerbatim) {
    // Each of these would change or break the SQL if it were pasted into a statement. The empty
    // key and the key with a NUL inside also catch code that treats empty as absent or stops at
    // the first zero byte.
    const std::vector<std::string> keys = {
        "it's",
        "\"double\"",
        "a; b; c",
        "x'); DELETE FROM kv; --",
        "'; DROP TABLE kv; --",
        "?1",
        "",
        std::string("nul\0key", 7),
    };
    {
        auto store = KeyValueStore::OpenFile(File());
        for (size_t i = 0; i < keys.size(); ++i) {
            // Values are the same list read backwards, so awkward strings are tested as texts too:
            // key 0 holds string 7, and key 7 holds string 0.
            store->SetString(keys[i], keys[keys.size() - 1 - i]);
            store->SetInt(keys[i] + "#", static_cast<int32_t>(i));
        }
    }
    const auto store = KeyValueStore::OpenFile(File());
    // Eight keys with two rows each make 16. An injected DELETE or DROP, or two keys cut to the
    // same text, would lower the count.
    EXPECT_EQ(store->Entries().size(), 2 * keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetString(keys[i], "<absent>"), keys[keys.size() - 1 - i]) << keys[i];
        EXPECT_EQ(store->GetInt(keys[i] + "#", -1), static_cast<int32_t>(i)) << keys[i];
    }
}

TEST_F(KeyValueStoreTest, FileNameThatLooksLikeAnAddressIsJustAName) {
    // SQLite would read "file:...?mode=memory" as an address with options and keep nothing.
    const fs::path previous = fs::current_path();
    // The name must begin with "file:" to look like an address, so it has to be relative, and the
    // test folder becomes the working directory.
    fs::current_path(m_Folder);
    const fs::path name = "file:store.db?mode=memory";
    {
        auto store = KeyValueStore::OpenFile(name);
        store->SetInt("kept", 7);
    }
    // The whole name, question mark included, must be the name on disk; an in-memory database
    // would leave no file here.
    EXPECT_TRUE(fs::is_regular_file(m_Folder / name));
    EXPECT_EQ(KeyValueStore::OpenFile(name)->GetInt("kept", 0), 7);
    EXPECT_EQ(KeyValueStore::ReadFile(name).Entries.size(), 1u);
    // The working directory belongs to the whole process, so it is put back before TearDown
    // deletes the folder and other tests run.
    fs::current_path(previous);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(KeyValueStoreTest, FailedCommitKeepsChangesForTheNextCommit) {
    auto store = KeyValueStore::OpenFile(File());
    store->SetInt("kept", 1);

    // Another connection holds the write lock, so the store's transaction cannot start.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // leave the store free to commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->Commit();
    // Added after the first failure, so the final commit has to save changes from both sides of
    // it.
    store->SetInt("later", 2);
    store->Commit();
    EXPECT_EQ(Errors().size(), 1u) << "a failure streak is logged once";
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // With the lock gone, one commit must write "kept" and "later" together. The error count below
    // stays at one because a success logs no error.
    store->Commit();
    const auto reader = KeyValueStore::OpenFile(File());
    EXPECT_EQ(reader->GetInt("kept", 0), 1);
    EXPECT_EQ(reader->GetInt("later", 0), 2);
    EXPECT_EQ(Errors().size(), 1u);
}

// A read from a pipe may return fewer bytes than asked, so this loops until the size is met: 3
// bytes of a 4-byte number move the pointer by 3 and leave 1 to fetch. End of input or an error
// gives false, and the buffer may then be partly filled.
bool ReadFull(int i_Fd, void* i_Data, size_t i_Size) {
    auto* bytes = static_cast<char*>(i_Data);
    while (i_Size > 0) {
        const ssize_t got = ::read(i_Fd, bytes, i_Size);
        if (got <= 0) return false;
        bytes += got;
        i_Size -= static_cast<size_t>(got);
    }
    return true;
}

// A child commits as fast as it can and reports each finished commit through a pipe until the
// parent kills it. The reopened store must hold one whole commit, no older than the last one
// reported: every key is checked against the single number in "seq".
TEST_F(KeyValueStoreTest, WriterKilledMidRunLeavesEveryReportedCommit) {
    constexpr int32_t k_Slots = 16;
    constexpr int32_t k_KillAfter = 300;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The child gets a copy of the fixture, so File() names the same path in both processes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Each commit changes several keys together; after it, the sequence number is reported.
        ::close(pipeFds[0]);
        auto store = KeyValueStore::OpenFile(File());
        for (int32_t seq = 1; seq < 10'000'000; ++seq) {
            store->SetInt("seq", seq);
            store->SetString("text", "commit " + std::to_string(seq));
            store->SetFloat("half", static_cast<float>(seq) * 0.5f);
            // Sixteen slots are written in turn, so at any moment each holds one of the last
            // sixteen sequence numbers. A lost or half-applied commit shows up as a slot that is
            // out of step.
            store->SetInt("slot" + std::to_string(seq % k_Slots), seq);
            if (seq % 7 == 0)
                store->DeleteKey("not7");
            else
                store->SetInt("not7", seq);
            store->Commit();
            // Reported only once Commit has returned, so every number the parent reads stands for
            // a finished commit. A failed write ends the child through _exit, which keeps it out
            // of the test runner and skips the store's destructor.
            if (::write(pipeFds[1], &seq, sizeof seq) != sizeof seq) ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int32_t reported = 0;
    // The limit is tested before the read, so the loop stops as soon as 300 has arrived and the
    // kill follows while the child is still running.
    for (int32_t seq = 0; reported < k_KillAfter && ReadFull(pipeFds[0], &seq, sizeof seq);) reported = seq;
    ::kill(child, SIGKILL);
    // Numbers already in the pipe at the kill also count as reported. The loop ends because the
    // parent closed its own writing end earlier and the child's went with the child.
    for (int32_t seq = 0; ReadFull(pipeFds[0], &seq, sizeof seq);) reported = seq;
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended before it was killed";
    // At least 300 commits also means that every slot has been written many times, as the slot
    // check below assumes.
    ASSERT_GE(reported, k_KillAfter);

    const auto store = KeyValueStore::OpenFile(File());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(Errors().empty());
    const int32_t seq = store->GetInt("seq", -1);
    // May be larger: the kill can fall between a Commit and its report. It must not be smaller.
    EXPECT_GE(seq, reported);
    EXPECT_EQ(store->GetString("text", ""), "commit " + std::to_string(seq));
    EXPECT_EQ(store->GetFloat("half", -1), static_cast<float>(seq) * 0.5f);
    // The expected value is the latest number up to seq that falls in this slot. With seq 305 and
    // slot 3, (305 - 3 + 16) % 16 is 14, and 305 - 14 gives 291, which is 3 modulo 16.
    for (int32_t slot = 0; slot < k_Slots; ++slot)
        EXPECT_EQ(store->GetInt("slot" + std::to_string(slot), -1), seq - (seq - slot + k_Slots) % k_Slots)
            << "slot " << slot;
    // Deleted on every multiple of 7 and set otherwise: after commit 301, which is 7 * 43, it is
    // absent, and after 302 it is 302.
    EXPECT_EQ(store->GetInt("not7", -1), seq % 7 != 0 ? seq : -1);
}

// The text rows a store held before it was damaged.
using Rows = std::map<std::string, std::string>;

// One entry of the damage table. Make must leave the file closed, because the test compares its
// bytes before and after.
struct DamageCase {
    const char* Name;
    // Writes a file and damages it; returns the rows written before the damage.
    std::function<Rows(const fs::path&)> Make;
    // Keys the new store carries over: exactly, or at least when AtLeast is set.
    size_t Kept;
    bool AtLeast = false;
};

// GoogleTest finds this by name when it prints a parameter, so a failing case shows its name and
// not the raw bytes of the struct.
void PrintTo(const DamageCase& i_Case, std::ostream* i_Out) { *i_Out << i_Case.Name; }

// The seed is fixed, so every run gets the same bytes and a failure can be repeated. A shorter
// result is the beginning of a longer one.
std::string Garbage(size_t i_Size) {
    std::mt19937 random(7);
    std::string bytes(i_Size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Nothing is committed by hand: the store's destructor saves the rows as this returns, so callers
// can damage the closed file straight away.
Rows WriteRows(const fs::path& i_File, const Rows& i_Rows) {
    auto store = KeyValueStore::OpenFile(i_File);
    for (const auto& [key, value] : i_Rows) store->SetString(key, value);
    return i_Rows;
}

// A real store large enough to span many pages.
Rows MakeStore(const fs::path& i_File) {
    Rows rows;
    // The letter cycles through the alphabet, so row 27 holds 200 times "b". A value attached to
    // the wrong key is then likely to be noticed.
    for (int i = 0; i < 400; ++i) rows["key" + std::to_string(i)] = std::string(200, static_cast<char>('a' + i % 26));
    return WriteRows(i_File, rows);
}

// Ten rows on one page, so each key's bytes occur once in the file.
Rows MakeSmallStore(const fs::path& i_File) {
    Rows rows;
    for (int i = 0; i < 10; ++i) rows["key" + std::to_string(i)] = "value " + std::to_string(i);
    return WriteRows(i_File, rows);
}

void PokeByte(const fs::path& i_File, std::streamoff i_At, char i_Byte) {
    // Opening for both input and output keeps the existing contents; output alone would empty the
    // file before the byte is written.
    std::fstream file(i_File, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(i_At);
    file.put(i_Byte);
}

// Flips bits of the byte at i_Index of i_Text, which occurs once in the file.
void FlipBitIn(const fs::path& i_File, std::string_view i_Text, size_t i_Index, char i_Mask) {
    // The text must occur exactly once, or the flip could land in some other place than the one
    // the case is about. A failed assertion only leaves this helper; the calling case runs on with
    // an undamaged file.
    const std::string bytes = ReadBytes(i_File);
    const size_t at = bytes.find(i_Text);
    ASSERT_NE(at, std::string::npos) << i_Text;
    ASSERT_EQ(bytes.find(i_Text, at + 1), std::string::npos) << i_Text;
    PokeByte(i_File, static_cast<std::streamoff>(at + i_Index), static_cast<char>(bytes[at + i_Index] ^ i_Mask));
}

// Each entry gives a name, a function that builds the broken file, and the number of keys the new
// store must hold. The true at the end of two entries turns that number into a lower limit, for
// damage whose exact loss depends on how rows fall on pages.
const DamageCase k_DamageCases[] = {
    {"GarbageBytes", [](const fs::path& i_File) { WriteBytes(i_File, Garbage(8192)); return Rows{}; }, 0},
    {"ShortText", [](const fs::path& i_File) { WriteBytes(i_File, "not a store\n"); return Rows{}; }, 0},
    {"ForeignDatabase",
     [](const fs::path& i_File) {
         // A sound database that simply is not this store. It must be treated as damaged too, with
         // no rows taken from it.
         RawSql(i_File, "CREATE TABLE players (name TEXT, score INTEGER); INSERT INTO players VALUES ('ann', 3);");
         return Rows{};
     },
     0},
    {"LookAlikeTableWithoutMarker",
     [](const fs::path& i_File) {
         // Table name, columns and version look right, but no application_id is set. That alone
         // must keep its row out.
         RawSql(i_File, "PRAGMA user_version = 1; CREATE TABLE kv (key TEXT PRIMARY KEY, kind INTEGER, value);"
                        "INSERT INTO kv VALUES ('a', 0, 1);");
         return Rows{};
     },
     0},
    {"TruncatedStore",
     [](const fs::path& i_File) {
         // The last two pages are gone: the rows on the others are still readable.
         const Rows rows = MakeStore(i_File);
         // Each value takes 200 bytes, so a 4096-byte page holds at most 20 rows and two pages at
         // most 40. The limit of 350 out of 400 leaves some room beyond that.
         fs::resize_file(i_File, fs::file_size(i_File) - 2 * 4096);
         return rows;
     },
     350, true},
    {"GarbledPageInTheMiddle",
     [](const fs::path& i_File) {
         // One leaf page of many is garbage: the rows on either side of it are still readable.
         const Rows rows = MakeStore(i_File);
         std::fstream file(i_File, std::ios::in | std::ios::out | std::ios::binary);
         // Skips ten whole pages and so overwrites exactly the eleventh, leaving the header and
         // the schema on the first page intact.
         file.seekp(10 * 4096);
         file.write(Garbage(4096).data(), 4096);
         return rows;
     },
     350, true},
    {"WrongFreeListCount",
     [](const fs::path& i_File) {
         // Every row still reads; only the header's count of free pages is off.
         const Rows rows = MakeStore(i_File);
         std::fstream file(i_File, std::ios::in | std::ios::out | std::ios::binary);
         // SQLite keeps the number of free pages at offset 36 as four bytes, highest first, so the
         // bytes written here claim 9. No row is touched, and all 400 must be carried over.
         file.seekp(36);
         file.write("\0\0\0\x09", 4);
         return rows;
     },
     400},
    {"RowOfWrongKind",
     [](const fs::path& i_File) {
         const Rows rows = WriteRows(i_File, {{"a", "1"}, {"b", "kept"}});
         // Kind and value now contradict each other in a file that is otherwise sound, so only "b"
         // may be kept.
         RawSql(i_File, "UPDATE kv SET kind = 0, value = 'text' WHERE key = 'a';");
         return rows;
     },
     1},
    {"RowOfNoKind",
     [](const fs::path& i_File) {
         // The kind column's affinity keeps a text as it is: the row has no kind at all.
         const Rows rows = WriteRows(i_File, {{"a", "5"}, {"b", "kept"}});
         // The value 5 matches the original text "5", so the comparison of values could not catch
         // this row being carried over; the expected count of 1 does.
         RawSql(i_File, "UPDATE kv SET kind = 'none', value = 5 WHERE key = 'a';");
         return rows;
     },
     1},
    {"RowOfNullKind",
     [](const fs::path& i_File) {
         // The layout's NOT NULL is written into the schema afterwards, as if a bit had cleared the kind.
         RawSql(i_File, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER, value) WITHOUT ROWID;"
                        "PRAGMA application_id = 1380207446; PRAGMA user_version = 1;"
                        "INSERT INTO kv VALUES ('a', NULL, 5), ('b', 2, 'kept');"
                        "PRAGMA writable_schema = ON;"
                        "UPDATE sqlite_master SET sql = 'CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind "
                        "INTEGER NOT NULL, value) WITHOUT ROWID' WHERE name = 'kv';");
         return Rows{{"a", "5"}, {"b", "kept"}};
     },
     1},
    {"KeyOutOfOrder",
     [](const fs::path& i_File) {
         // "key5" becomes "jey5": quick_check passes, the full check does not.
         const Rows rows = MakeSmallStore(i_File);
         // Flipping the lowest bit of "k" gives "j". The row still reads in full, under a new
         // name, so all ten count as kept.
         FlipBitIn(i_File, "key5", 0, 0x01);
         return rows;
     },
     10},
    {"DuplicateKey",
     [](const fs::path& i_File) {
         // "key9" becomes a second "key8" with another value: neither can be trusted.
         const Rows rows = MakeSmallStore(i_File);
         // "9" is 0x39 and its lowest bit turns it into "8". Both rows named "key8" are dropped,
         // which leaves eight of the ten.
         FlipBitIn(i_File, "key9", 3, 0x01);
         return rows;
     },
     8},
    {"ReadOnlyHeader",
     [](const fs::path& i_File) {
         const Rows rows = MakeSmallStore(i_File);
         // SQLite opens a file read-only when this number is above 2. The rows stay readable, so
         // all ten must move to a new file that can be written.
         PokeByte(i_File, 18, 3); // write format version
         return rows;
     },
     10},
    {"UnknownReadFormat",
     [](const fs::path& i_File) {
         const Rows rows = MakeSmallStore(i_File);
         // Above 2 here means that SQLite will not read the file at all, so nothing can be carried
         // over.
         PokeByte(i_File, 19, 3); // read format version
         return rows;
     },
     0},
    {"UnsupportedSchemaFormat",
     [](const fs::path& i_File) {
         const Rows rows = MakeSmallStore(i_File);
         // The last byte of a four-byte number. SQLite knows schema formats up to 4 and rejects 5,
         // so no row is reachable.
         PokeByte(i_File, 47, 5); // schema format number
         return rows;
     },
     0},
};

class KeyValueStoreDamageTest : public KeyValueStoreTest, public ::testing::WithParamInterface<DamageCase> {};

// First reads the damaged file without touching it, then opens it as a store, which must move the
// original aside unchanged and start a new file with the readable rows. A last reopening shows
// that the new file is sound and that the repair happens once.
TEST_P(KeyValueStoreDamageTest, FileIsMovedAsideAndReadableRowsAreCarriedOver) {
    fs::create_directories(File().parent_path());
    const Rows original = GetParam().Make(File());
    ASSERT_TRUE(fs::exists(File()));
    // With no journal beside it, the main file holds everything, so comparing its bytes covers the
    // whole store.
    ASSERT_FALSE(fs::exists(fs::path(File()) += "-wal"));
    const std::string damaged = ReadBytes(File());
    // Building the file may have opened a store, so earlier log lines are dropped and the error
    // count below belongs to the repair alone.
    m_Log.clear();

    // Has to come before OpenFile, which replaces the file. The report also serves as the
    // yardstick for what the store carries over.
    const KeyValueStore::FileReport report = KeyValueStore::ReadFile(File());
    EXPECT_EQ(report.State, KeyValueStore::FileState::Damaged) << report.Problem;
    EXPECT_FALSE(report.Problem.empty());
    EXPECT_EQ(ReadBytes(File()), damaged) << "reading changed the file";
    {
        auto store = KeyValueStore::OpenFile(File());
        ASSERT_TRUE(store->IsPersistent());
        const auto entries = store->Entries();
        EXPECT_EQ(entries.size(), report.Entries.size());
        if (GetParam().AtLeast)
            EXPECT_GE(entries.size(), GetParam().Kept);
        else
            EXPECT_EQ(entries.size(), GetParam().Kept);
        for (const auto& entry : entries) {
            // A key whose own bytes were hit reads as a new key; no key reads with a wrong value.
            const auto it = original.find(entry.Key);
            if (it == original.end()) continue;
            // The original rows are all texts, while some cases put an int in the file, so both
            // kinds are brought to text before comparing.
            const std::string value = entry.Kind == KeyValueStore::Kind::Text
                                          ? std::get<std::string>(entry.Value)
                                          : std::to_string(std::get<int32_t>(entry.Value));
            EXPECT_EQ(value, it->second) << entry.Key;
        }
        // Saved when the block ends; reading it back later proves that the replacement file
        // accepts writes.
        store->SetInt("fresh", 1);
    }
    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), damaged);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The one error must name both the store's path and the place the old file went, so that a
    // player's data can be found again.
    EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(moved[0].string()), std::string::npos) << errors[0];

    const auto reopened = KeyValueStore::OpenFile(File());
    EXPECT_EQ(reopened->GetInt("fresh", 0), 1);
    // The carried rows plus "fresh". The counts of errors and moved files below stay at one, so
    // this opening found nothing to repair.
    EXPECT_EQ(reopened->Entries().size(), report.Entries.size() + 1);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(MovedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreDamageTest, ::testing::ValuesIn(k_DamageCases),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(KeyValueStoreTest, ForeignDatabaseMovesAsideWithItsJournal) {
    // A WAL database whose last insert is still only in its journal.
    fs::create_directories(File().parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // The checkpoint puts the empty table into the main file. With automatic checkpoints off, the
    // row inserted afterwards stays in the journal only.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; CREATE TABLE players (name TEXT); PRAGMA wal_checkpoint;"
                           "PRAGMA wal_autocheckpoint = 0; INSERT INTO players VALUES ('ann');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closing the last connection normally folds the journal into the main file and deletes it.
    // This setting leaves it on disk, as after a crash.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    const fs::path journal = fs::path(File()) += "-wal";
    ASSERT_GT(fs::file_size(journal), 0u);
    const std::string mainBytes = ReadBytes(File());

    EXPECT_TRUE(KeyValueStore::OpenFile(File())->Entries().empty());
    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    // Must be checked before the query below: opening the moved file for writing and closing it
    // lets SQLite fold the journal in, which changes these bytes.
    EXPECT_EQ(ReadBytes(moved[0]), mainBytes) << "the journal was folded into the foreign file";
    // The row exists only in the journal, and SQLite looks for that under the database's own name
    // plus "-wal". A count of 1 therefore shows that the journal moved along and was renamed to
    // match.
    EXPECT_EQ(QueryValue(moved[0], "SELECT count(*) FROM players"), "1");
    EXPECT_EQ(QueryValue(File(), "SELECT count(*) FROM sqlite_master WHERE name = 'players'"), "0");
}

TEST_F(KeyValueStoreTest, EarlierDamagedCopyIsNeverOverwritten) {
    fs::create_directories(File().parent_path());
    const std::string first = Garbage(4096);
    const std::string second = std::string(4096, 'x');
    WriteBytes(File(), first);
    // The temporary store closes at once and leaves a fresh file at the old path, which the next
    // write ruins in a different way.
    KeyValueStore::OpenFile(File());
    WriteBytes(File(), second);
    KeyValueStore::OpenFile(File());

    std::vector<std::string> contents;
    for (const fs::path& file : MovedAside()) contents.push_back(ReadBytes(file));
    // How the copies are named is left open, so the contents are sorted and compared without
    // regard to which came first.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(KeyValueStoreTest, UnusableFolderFallsBackToMemory) {
    // A plain file takes the name of the parent folder, so that folder cannot be created and the
    // store has nowhere to live.
    WriteBytes(m_Folder / "save", "a file where the folder should be");
    auto store = KeyValueStore::OpenFile(File());

    EXPECT_FALSE(store->IsPersistent());
    // The store keeps the path it was asked for even while it works from memory, so an empty path
    // is not the sign of a fallback.
    EXPECT_EQ(store->Path(), File());
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];

    store->SetInt("still", 5);
    store->Commit();
    EXPECT_EQ(store->GetInt("still", 0), 5);
    EXPECT_EQ(ReadBytes(m_Folder / "save"), "a file where the folder should be");
}

} // namespace

namespace {

using engine::KeyValueStore;
using engine::Log;
namespace fs = std::filesystem;

// Runs i_Body in a child process with a mount namespace of its own, so the file systems it mounts
// vanish with it. The body returns what went wrong (empty when all is well); "SKIP" first means
// this machine does not allow mounting.
std::string InOwnMountNamespace(const std::function<std::string()>& i_Body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string result;
        // A new namespace still starts with shared mounts on many systems, so they are made
        // private throughout; otherwise what the body mounts could appear outside the child.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            result = std::string("SKIP: no mount namespace: ") + std::strerror(errno);
        else
            result = i_Body();
        // The text is the only thing that gets back to the parent. Leaving through _exit keeps the
        // child from running the remaining tests.
        if (::write(fds[1], result.data(), result.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[512];
    // Read to the end before waiting: a child with more text than the pipe holds would block in
    // write while the parent blocked in waitpid.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that crashed may have sent nothing, and an empty text would pass for success, so the
    // failure is added here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (the child process failed)";
    return result;
}

// Collects failed expectations inside the child process.
struct Checks {
    // Expectations recorded by GoogleTest in the child would vanish with it, so failures are
    // gathered as text that the body can return. A failed check does not stop the ones after it.
    std::string Failures;
    void operator()(bool i_Ok, const std::string& i_What) {
        if (!i_Ok) Failures += i_What + "; ";
    }
};

// Fills the file system holding i_Folder until a write fails.
void Fill(const fs::path& i_Folder) {
    // Callers must mount a small file system on the folder first; on an ordinary disk this would
    // use up all the space there is.
    std::ofstream out(i_Folder / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Flushing after each block hands it to the system at once, so a full disk ends the loop and
    // does not go unnoticed in the stream's buffer.
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
}

class KeyValueStoreUnwritableTest : public KeyValueStoreTest {
protected:
    void Run(const std::function<std::string()>& i_Body) {
        const std::string result = InOwnMountNamespace(i_Body);
        // Mounting needs rights that a test machine may not give, so a refusal skips the test and
        // does not fail it.
        if (result.starts_with("SKIP")) GTEST_SKIP() << result;
        EXPECT_EQ(result, "");
    }
    size_t ErrorCount() const { return Errors().size(); }
};

TEST_F(KeyValueStoreUnwritableTest, ReadOnlyFolderPlaysOnWithTheSaveAndSavesOnceItIsWritable) {
    {
        // Written by the parent before the fork, while the folder is still writable, so the child
        // starts from a real save.
        auto store = KeyValueStore::OpenFile(File());
        store->SetInt("Coins", 120);
        store->SetString("PlayerName", "Ann");
    }
    const std::string saved = ReadBytes(File());
    Run([&] {
        Checks check;
        const std::string folder = File().parent_path().string();
        // Linux ignores the read-only flag on the first bind mount, so a second call remounts it.
        // Unlike file permissions, a read-only mount also stops root.
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("SKIP: cannot mount read-only");
        auto store = KeyValueStore::OpenFile(File());
        check(!store->IsPersistent(), "the store claims it can write");
        check(store->GetInt("Coins", 0) == 120 && store->GetString("PlayerName", "") == "Ann",
              "the saved game was not loaded");
        check(ErrorCount() == 1, "one error at start, got " + std::to_string(ErrorCount()));
        check(!store->HasUnsavedChanges(), "nothing changed yet");
        store->SetInt("Coins", 130);
        store->Commit();
        // The second failure in a row must leave the error count at the one logged when the store
        // was opened.
        store->Commit();
        check(store->HasUnsavedChanges(), "the change is not reported unsaved");
        check(ErrorCount() == 1, "a failure streak is logged once");
        check(ReadBytes(File()) == saved, "the saved file changed");

        ::umount2(folder.c_str(), MNT_DETACH);
        // The same store object has to recover: with the mount gone, a commit must find the file
        // writable and save the waiting change.
        store->Commit();
        check(store->IsPersistent() && !store->HasUnsavedChanges(), "saving did not resume");
        const auto reader = KeyValueStore::ReadFile(File());
        check(reader.State == KeyValueStore::FileState::Ok && reader.Entries.size() == 2, "the file is not a sound store");
        check(KeyValueStore::OpenFile(File())->GetInt("Coins", 0) == 130, "the change did not reach the file");
        return check.Failures;
    });
}

// A commit that runs out of space must leave the file with the old values while the game goes on
// seeing the new ones, and a later commit must save them once there is room.
TEST_F(KeyValueStoreUnwritableTest, DiskThatFillsMidRunKeepsTheOldSaveAndRetries) {
    Run([&] {
        Checks check;
        const std::string folder = File().parent_path().string();
        fs::create_directories(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") != 0) return std::string("SKIP: no tmpfs");
        auto store = KeyValueStore::OpenFile(File());
        for (int i = 0; i < 50; ++i) store->SetString("key" + std::to_string(i), "old");
        store->Commit();
        check(!store->HasUnsavedChanges() && ErrorCount() == 0, "the first commit failed");

        Fill(folder);
        // About 100,000 bytes of new text for a file system with nothing left, so the commit
        // cannot fit.
        for (int i = 0; i < 50; ++i) store->SetString("key" + std::to_string(i), std::string(2000, 'n'));
        store->Commit();
        store->Commit();
        check(store->HasUnsavedChanges(), "the lost changes are not reported");
        check(ErrorCount() == 1, "one error for the failure streak, got " + std::to_string(ErrorCount()));
        check(store->GetString("key7", "") == std::string(2000, 'n'), "the game no longer sees its change");
        const auto during = KeyValueStore::ReadFile(File());
        // All 50 keys must be there, and the first must still read "old": the failed commit may
        // not have replaced even part of the save.
        check(during.State == KeyValueStore::FileState::Ok && during.Entries.size() == 50 &&
                  std::get<std::string>(during.Entries[0].Value) == "old",
              "the older save was touched: " + during.Problem);

        fs::remove(fs::path(folder) / "filler");
        store->Commit();
        check(!store->HasUnsavedChanges(), "the retry did not save");
        // Closes the store so the check below reads from the file through a new one.
        store.reset();
        check(KeyValueStore::OpenFile(File())->GetString("key7", "") == std::string(2000, 'n'), "the retry lost data");
        return check.Failures;
    });
}

TEST_F(KeyValueStoreUnwritableTest, FullDiskAtFirstStartSavesOnceThereIsRoom) {
    Run([&] {
        Checks check;
        const std::string folder = File().parent_path().string();
        fs::create_directories(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) return std::string("SKIP: no tmpfs");
        // Filled before the first opening, so unlike the test above there is no earlier save and
        // no open database to fall back on.
        Fill(folder);
        auto store = KeyValueStore::OpenFile(File());
        check(!store->IsPersistent() && ErrorCount() == 1, "a full disk at start is not reported");
        store->SetInt("GameLaunchCount", 1);
        store->Commit();
        check(store->HasUnsavedChanges(), "the change is not reported unsaved");
        fs::remove(fs::path(folder) / "filler");
        // The store began without a usable file, so this commit has to create it as well as write
        // the pending change.
        store->Commit();
        check(store->IsPersistent() && !store->HasUnsavedChanges(), "saving did not resume");
        store.reset();
        check(KeyValueStore::OpenFile(File())->GetInt("GameLaunchCount", 0) == 1, "the change did not reach the file");
        return check.Failures;
    });
}

TEST_F(KeyValueStoreTest, UnreadableFileIsNeverWrittenOver) {
    // Something that is not a readable file sits where the store should be.
    fs::create_directories(File() / "kept");
    auto store = KeyValueStore::OpenFile(File());
    // Unreadable is kept apart from Damaged: a damaged file is moved aside and replaced, while
    // this one must stay where it is.
    EXPECT_EQ(KeyValueStore::ReadFile(File()).State, KeyValueStore::FileState::Unreadable);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("cannot read"), std::string::npos) << Errors()[0];
    store->SetInt("GameLaunchCount", 1);
    store->Commit();
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_TRUE(fs::is_directory(File() / "kept"));
    EXPECT_TRUE(MovedAside().empty());
    // Neither ReadFile nor the failed commit adds to the error from opening, since the cause has
    // not changed.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST(LogTest, ErrorsAndWarningsAreWrittenWhateverTheDebugSwitchSays) {
    std::vector<Log::Level> written;
    Log::SetSink([&](Log::Level i_Level, std::string_view) { written.push_back(i_Level); });
    // Switching off must silence Info alone, so the list shrinks from three levels to two.
    for (const bool enabled : {true, false}) {
        written.clear();
        Log::SetEnabled(enabled);
        Log::Info("info");
        Log::Warning("warning");
        Log::Error("error");
        const std::vector<Log::Level> expected = enabled ? std::vector{Log::Level::Info, Log::Level::Warning, Log::Level::Error}
                                                         : std::vector{Log::Level::Warning, Log::Level::Error};
        EXPECT_EQ(written, expected) << "enabled " << enabled;
    }
    // The switch and the sink outlast this test. The sink refers to a local vector, so it has to
    // be removed before the function returns.
    Log::SetEnabled(true);
    Log::SetSink({});
}

} // namespace
