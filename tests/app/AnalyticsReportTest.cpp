// The analytics report of a data folder, on the records of a real scripted run: its counts agree
// with the transcript, and damaged or missing records give a message and a status, never a crash.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the program at RD_APP_PATH as a child process and judges it by its exit status, standard
// output and standard error. One scripted play run, made once for the whole suite, leaves its
// records under a temporary data folder and its transcript in memory. The tests then run the
// report mode on that folder, or on a copy with one file spoiled. The first test counts transcript
// lines by regular expression and compares them with numbers read out of the report's rows.
struct Result {
    int Status = -1;
    std::string Output;
    std::string Errors;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const fs::path& i_File) {
    std::ifstream in(i_File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Result RunProgram(const std::string& i_Args, const fs::path& i_ErrorFile) {
    // Standard output comes back through the pipe while standard error goes to a file, so the
    // tests can check the two apart.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RD_APP_PATH) + " " + i_Args + " 2>" + i_ErrorFile.string();
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    // Status keeps its initial -1 here, so a program that could not be started fails the status
    // checks too.
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Output.append(buffer.data(), n);
    // pclose waits for the child to end, so the error file is complete when it is read below.
    const int status = pclose(pipe);
    // A crash is a signal, not an exit status: it reads as -1 and fails every status check.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Errors = ReadAll(i_ErrorFile);
    return result;
}

// Counts matches that do not overlap; the end iterator is the default-constructed one.
std::size_t Count(const std::string& i_Text, const std::regex& i_Line) {
    return std::distance(std::sregex_iterator(i_Text.begin(), i_Text.end(), i_Line), std::sregex_iterator());
}

// The number in the report's row that starts with i_Row, in column i_Column (0 is the first number).
long long Cell(const std::string& i_Report, const std::string& i_Section, const std::string& i_Row, int i_Column) {
    // The text kept starts at the newline before the section's title, so the first getline reads
    // an empty line and the second the title. The section must be in the report: substr throws
    // when find returns npos.
    std::istringstream lines(i_Report.substr(i_Report.find("\n" + i_Section + "\n")));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    if (i_Section != "rate-us answers") std::getline(lines, line); // the column names
    while (std::getline(lines, line) && !line.empty()) {
        std::istringstream cells(line);
        std::vector<std::string> words;
        for (std::string word; cells >> word;) words.push_back(word);
        // Advert rows are labelled by two words, such as "interstitial None", so their column 0 is
        // the third word on the line.
        const std::size_t labels = i_Section == "adverts" ? 2 : 1;
        std::string label = words[0] + (labels == 2 ? " " + words[1] : "");
        if (label == i_Row) return std::stoll(words.at(labels + i_Column));
    }
    return 0; // a row the report leaves out counts nothing
}

class AnalyticsReportTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running at the same time apart. The
    // status of the play run is not checked here, so each test asserts it first.
    static void SetUpTestSuite() {
        s_Dir = fs::temp_directory_path() / ("rd-analytics-report-" + std::to_string(::getpid()));
        fs::remove_all(s_Dir);
        fs::create_directories(s_Dir / "data");
        // The fixed seed is passed for a repeatable run, and the display failure setting is there
        // to give the failure column something to count.
        s_Play = RunProgram("--autoplay all --games 12 --seed 5 --ads display_failure=0.3,latency=0 --data-dir " +
                                (s_Dir / "data").string(),
                            s_Dir / "play.err");
    }
    static void TearDownTestSuite() { fs::remove_all(s_Dir); }

    // Each call overwrites report.err, but its text is already copied into the returned Result.
    Result Report(const fs::path& i_Dir) const { return RunProgram("--analytics-report " + i_Dir.string(), s_Dir / "report.err"); }

    static fs::path s_Dir;
    static Result s_Play;
};
fs::path AnalyticsReportTest::s_Dir;
Result AnalyticsReportTest::s_Play;

TEST_F(AnalyticsReportTest, CountsAgreeWithTheTranscript) {
    ASSERT_EQ(s_Play.Status, 0);
    const std::string& t = s_Play.Output;
    const Result report = Report(s_Dir / "data");
    ASSERT_EQ(report.Status, 0) << report.Errors;
    const std::string& r = report.Output;

    // The leading newline ties the match to the start of a line, and [^\n]* keeps it from running
    // into the next one.
    const std::size_t won = Count(t, std::regex("\ngame \\d+ ends: [^\n]* won"));
    const std::size_t lost = Count(t, std::regex("\ngame \\d+ ends: [^\n]* lost"));
    // A double or nothing replay counts as a started level of its own, though it is announced by a
    // different line.
    const std::size_t started = Count(t, std::regex("\ngame \\d+ (tournament|bet duel)")) +
                                Count(t, std::regex("\ndouble or nothing with "));
    // Without a win and a loss in the run, the comparisons below could pass as zero against zero.
    ASSERT_GT(won, 0u);
    ASSERT_GT(lost, 0u);
    EXPECT_EQ(Cell(r, "levels", "all", 0), (long long)started);
    EXPECT_EQ(Cell(r, "levels", "all", 1), (long long)won);
    EXPECT_EQ(Cell(r, "levels", "all", 2), (long long)lost);
    EXPECT_EQ(Cell(r, "levels", "all", 3), 0); // the game has no continue that is not a revive

    // Rewarded videos by placement, and the interstitials, as the transcript tells them.
    std::map<std::string, std::pair<long long, long long>> adverts;
    const std::regex rewarded("\nadvert rewarded (\\S+) (watched: reward granted|failed: [^\n]*)");
    for (auto it = std::sregex_iterator(t.begin(), t.end(), rewarded); it != std::sregex_iterator(); ++it) {
        // The key is spelled like the row's two-word label, because the loop below passes it to
        // Cell unchanged.
        auto& counts = adverts["reward " + (*it)[1].str()];
        // The outcome begins with "watched" or "failed", so its first letter picks the counter to
        // raise.
        ++((*it)[2].str()[0] == 'w' ? counts.first : counts.second);
    }
    adverts["interstitial None"] = {(long long)Count(t, std::regex("\nadvert interstitial None shown")),
                                    (long long)Count(t, std::regex("\nadvert interstitial None failed"))};
    long long failures = 0;
    for (const auto& [row, counts] : adverts) {
        EXPECT_EQ(Cell(r, "adverts", row, 0), counts.first) << row << "\n" << r;
        EXPECT_EQ(Cell(r, "adverts", row, 1), counts.second) << row << "\n" << r;
        failures += counts.second;
    }
    EXPECT_GT(failures, 0) << "the run had no failed advert, so the failure column is not checked";

    for (const auto& [row, answer] : {std::pair{"Yes", "yes"}, {"No", "no"}, {"Later", "later"}})
        EXPECT_EQ(Cell(r, "rate-us answers", row, 0), (long long)Count(t, std::regex(std::string("\nrate-us answer ") + answer + "\n")))
            << row;
    EXPECT_GT(Count(t, std::regex("\nrate-us answer ")), 0u);
}

TEST_F(AnalyticsReportTest, DamagedOrMissingRecordsGiveAMessageAndAStatus) {
    ASSERT_EQ(s_Play.Status, 0);
    const fs::path original = s_Dir / "data" / "analytics";
    const std::string social = ReadAll(original / "social_app_events.jsonl");
    const std::size_t second = social.find('\n') + 1;
    const std::size_t third = social.find('\n', second) + 1;
    // The searched text is 11 characters long, so level + 11 is the first character of the value,
    // where one case inserts an x.
    const std::size_t level = social.find("\"LevelId\":\"");
    ASSERT_NE(level, std::string::npos);
    // Status 1 goes with a record that is there but damaged, 2 with one that is missing. The
    // zero-byte text is given its length, 13, because a plain literal would end at the first zero.
    const struct {
        const char* Case;
        const char* File;
        std::string Text; // empty: the file is removed
        int Status;
        const char* Says;
    } cases[] = {
        {"line cut off at the end", "social_app_events", social.substr(0, social.size() - 5), 1, "line "},
        {"not JSON", "social_app_events", social.substr(0, second) + "{\"seq\":2,\n" + social.substr(third), 1, "line 2: not a JSON record"},
        {"a line lost", "social_app_events", social.substr(0, second) + social.substr(third), 1, "line 2: numbered out of order"},
        {"a level that is not a number", "social_app_events", social.substr(0, level + 11) + "x" + social.substr(level + 11), 1,
         "\"LevelId\" is not a whole number"},
        {"a record that is a list", "game_analytics", "[1,2]\n", 1, "line 1: no \"seq\""},
        {"zero bytes in a line", "mobile_analytics", std::string("{\"seq\":1,\0\0\0\n", 13), 1, "line 1"},
        {"a service's record missing", "install_attribution", "", 2, "no record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const fs::path copy = s_Dir / "damaged";
        // Every case starts from a fresh copy, so the damage of one never reaches the next and the
        // original records stay whole.
        fs::remove_all(copy);
        fs::create_directories(copy);
        fs::copy(original, copy / "analytics");
        const fs::path file = copy / "analytics" / (std::string(c.File) + ".jsonl");
        // Writing an empty text would leave an empty file behind, which is not the same as a
        // missing one.
        if (c.Text.empty()) fs::remove(file);
        else std::ofstream(file, std::ios::binary) << c.Text;
        const Result report = Report(copy);
        EXPECT_EQ(report.Status, c.Status) << report.Errors;
        EXPECT_NE(report.Errors.find(c.Says), std::string::npos) << report.Errors;
        // The message has to name the spoiled file by its full path.
        EXPECT_NE(report.Errors.find(file.string()), std::string::npos) << report.Errors;
        // Nothing may reach standard output on failure, not even the part of a report that could
        // still be counted.
        EXPECT_EQ(report.Output, "");
    }
    const Result none = Report(s_Dir / "no-such-folder");
    EXPECT_EQ(none.Status, 2);
    EXPECT_NE(none.Errors.find("no analytics records"), std::string::npos) << none.Errors;
}

} // namespace
