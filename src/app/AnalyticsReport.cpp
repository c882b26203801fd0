/*
 * Counts level events, adverts and rate-us answers from the JSON-lines records in the analytics
 * folder and prints them as tables. Read sends each service's file through ReadSink, which checks
 * line after line and hands the good ones to a callback; only the social service's callback counts
 * anything. The helpers report a bad field by throwing Damage, which ReadSink turns into a status
 * and a message naming the file and line. Call Print after a Read that returned 0, since a failed
 * Read keeps whatever it had counted up to the damage.
 */
#include "app/AnalyticsReport.h"

#include <charconv>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/mobileanalytics/MobileAnalytics.h"
#include "sdk/socialevents/SocialEvents.h"

namespace {

constexpr const char* k_AnalyticsFolder = "analytics";
// No line the services write comes near this; a longer one is damage, not read into memory whole.
constexpr std::size_t k_MaxLineBytes = 1 << 20;

std::string Printable(const std::string& i_Text) { return engine::KeyValueStore::Printable(i_Text); }

// Carries only the reason; ReadSink catches it and adds the file name and line number, so the
// helpers that throw it belong inside a ReadSink callback.
struct Damage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a reference into i_Object, valid only as long as that record lives. A value that is not
// an object gives the same message as a missing key.
const nlohmann::json& Field(const nlohmann::json& i_Object, const char* i_Key) {
    if (!i_Object.is_object() || !i_Object.contains(i_Key)) throw Damage(std::string("no \"") + i_Key + "\"");
    return i_Object.at(i_Key);
}

std::string Text(const nlohmann::json& i_Object, const char* i_Key) {
    const nlohmann::json& value = Field(i_Object, i_Key);
    if (!value.is_string()) throw Damage(std::string("\"") + i_Key + "\" is not a text");
    return value.get<std::string>();
}

// The level arrives as text and the whole of it must be a number: "12" gives 12, while "12a" stops
// at the "a", short of the end, and is refused. A number too large for 64 bits is refused through
// the error code.
int64_t LevelNumber(const nlohmann::json& i_Params) {
    const std::string text = Text(i_Params, "LevelId");
    int64_t level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw Damage("\"LevelId\" is not a whole number");
    return level;
}

// Calls i_Line with every line of i_File as a checked record: a JSON object numbered one after
// the other from 1, with a time and a call. Returns 0, or a status with o_Problem.
template <class F>
int ReadSink(const std::filesystem::path& i_File, std::string& o_Problem, F&& i_Line) {
    const std::string name = "'" + Printable(i_File.string()) + "'";
    // With an error code the check returns false instead of throwing, so a path that cannot be
    // examined counts as missing too.
    std::error_code error;
    if (!std::filesystem::is_regular_file(i_File, error)) {
        o_Problem = "no record " + name;
        return AnalyticsReport::k_Missing;
    }
    std::ifstream in(i_File, std::ios::binary);
    if (!in) {
        o_Problem = "cannot read the record " + name;
        return AnalyticsReport::k_Damaged;
    }
    uint64_t number = 0;
    std::string line;
    while (true) {
        line.clear();
        bool ended = false;
        // Reading byte by byte lets the length limit act before the line grows past it, and
        // records whether a line break was really seen.
        for (char c; in.get(c);) {
            if (c == '\n') {
                ended = true;
                break;
            }
            // A line of exactly 1048576 bytes still passes; one more byte before the line break is
            // refused. The number is one ahead here because it counts only finished lines.
            if (line.size() >= k_MaxLineBytes) {
                o_Problem = "the record " + name + " is damaged at line " + std::to_string(number + 1) + ": longer than " +
                            std::to_string(k_MaxLineBytes) + " bytes";
                return AnalyticsReport::k_Damaged;
            }
            line += c;
        }
        // Nothing after the last line break is the normal end, so an empty file is valid. A blank
        // line has ended set, goes on to the parser and is reported as damage.
        if (!ended && line.empty()) break;
        ++number;
        try {
            // A last line without its line break is refused even if its JSON happens to be
            // complete.
            if (!ended) throw Damage("cut off before its end");
            const nlohmann::json record = nlohmann::json::parse(line);
            const nlohmann::json& seq = Field(record, "seq");
            // The type is tested before the value is read. With seq 1, 2, 4 the third line fails,
            // because 4 is not 3.
            if (!seq.is_number_unsigned() || seq.get<uint64_t>() != number)
                throw Damage("numbered out of order (a line was lost or added)");
            if (!Field(record, "time").is_number()) throw Damage("\"time\" is not a number");
            // Runs inside the try, so a field the callback finds missing or of the wrong type is
            // reported with this line's number.
            i_Line(record, Text(record, "call"));
        } catch (const nlohmann::json::exception&) {
            o_Problem = "the record " + name + " is damaged at line " + std::to_string(number) + ": not a JSON record";
            return AnalyticsReport::k_Damaged;
        } catch (const Damage& e) {
            o_Problem = "the record " + name + " is damaged at line " + std::to_string(number) + ": " + e.what();
            return AnalyticsReport::k_Damaged;
        }
    }
    // The loop ends alike at the end of the file and on a read error; only bad() tells them apart.
    if (in.bad()) {
        o_Problem = "cannot read the record " + name;
        return AnalyticsReport::k_Damaged;
    }
    return 0;
}

// A width holds for the next output only, so it is set again for each cell. A longer text is not
// cut and pushes the rest of its row to the right.
void PrintRow(std::ostream& o_Out, const std::string& i_First, const std::vector<std::string>& i_Rest, int i_FirstWidth) {
    o_Out << std::left << std::setw(i_FirstWidth) << i_First << std::right;
    for (const std::string& cell : i_Rest) o_Out << std::setw(11) << cell;
    o_Out << '\n';
}

} // namespace

int AnalyticsReport::Read(const std::filesystem::path& i_DataDir, std::string& o_Problem) {
    // Clearing first keeps a second Read from adding to the counts of the one before.
    m_Levels.clear();
    m_Adverts.clear();
    m_RateUs.clear();
    m_Folder = i_DataDir / k_AnalyticsFolder;
    std::error_code error;
    if (!std::filesystem::is_directory(m_Folder, error)) {
        o_Problem = "no analytics records in '" + Printable(i_DataDir.string()) + "' (no folder '" + k_AnalyticsFolder + "')";
        return k_Missing;
    }
    // The social app events carry every event the game logs, with all its parameters; the other
    // services' records are checked so that damage anywhere is reported.
    const int social = ReadSink(m_Folder / (std::string(sdk::social::SocialEvents::k_SinkName) + ".jsonl"), o_Problem,
                                [&](const nlohmann::json& i_Record, const std::string& i_Call) {
                                    // Records of other calls are not counted, though ReadSink has
                                    // already checked their number, time and call.
                                    if (i_Call != "app_event") return;
                                    const std::string name = Text(i_Record, "name");
                                    const nlohmann::json& params = Field(i_Record, "params");
                                    // The first event of a level creates its entry, so a level
                                    // that was only failed still gets a row, with zeros elsewhere.
                                    if (name == "LevelStarted") ++m_Levels[LevelNumber(params)].Started;
                                    else if (name == "LevelCompleted") ++m_Levels[LevelNumber(params)].Completed;
                                    else if (name == "LevelFailed") ++m_Levels[LevelNumber(params)].Failed;
                                    else if (name == "LevelContinued") ++m_Levels[LevelNumber(params)].Continued;
                                    else if (name == "ad_show") {
                                        AdCounts& counts = m_Adverts[{Text(params, "Type"), Text(params, "Place")}];
                                        const std::string success = Text(params, "Success");
                                        // Both spellings count as shown, "True" being the one kv
                                        // writes for a bool; any other text counts as failed.
                                        if (success == "true" || success == "True") ++counts.Shown;
                                        else ++counts.Failed;
                                    } else if (name == "RateUs") {
                                        ++m_RateUs[Text(params, "RateUs")];
                                    }
                                });
    if (social) return social;
    for (const char* other : {sdk::gameanalytics::GameAnalytics::k_SinkName, sdk::attribution::Attribution::k_SinkName,
                              sdk::mobileanalytics::MobileAnalytics::k_SinkName}) {
        // The empty callback leaves just ReadSink's own checks. A missing file here fails the
        // whole Read, even though the counts are already complete.
        if (const int status = ReadSink(m_Folder / (std::string(other) + ".jsonl"), o_Problem,
                                        [](const nlohmann::json&, const std::string&) {}))
            return status;
    }
    return 0;
}

void AnalyticsReport::Print(std::ostream& o_Out) const {
    o_Out << "analytics of '" << Printable(m_Folder.string()) << "'\n\nlevels\n";
    PrintRow(o_Out, "level", {"started", "completed", "failed", "continued"}, 8);
    LevelCounts total;
    for (const auto& [level, counts] : m_Levels) {
        PrintRow(o_Out, std::to_string(level),
                 {std::to_string(counts.Started), std::to_string(counts.Completed), std::to_string(counts.Failed),
                  std::to_string(counts.Continued)},
                 8);
        total.Started += counts.Started;
        total.Completed += counts.Completed;
        total.Failed += counts.Failed;
        total.Continued += counts.Continued;
    }
    // Printed even without any levels, as a row of zeros.
    PrintRow(o_Out, "all",
             {std::to_string(total.Started), std::to_string(total.Completed), std::to_string(total.Failed),
              std::to_string(total.Continued)},
             8);

    o_Out << "\nadverts\n";
    o_Out << std::left << std::setw(14) << "kind" << std::setw(20) << "placement" << std::right << std::setw(8) << "shown"
          << std::setw(8) << "failed" << '\n';
    // Kind and placement are free text from the records, so they pass through Printable, unlike
    // the counts.
    for (const auto& [key, counts] : m_Adverts)
        o_Out << std::left << std::setw(14) << Printable(key.first) << std::setw(20) << Printable(key.second) << std::right
              << std::setw(8) << counts.Shown << std::setw(8) << counts.Failed << '\n';
    if (m_Adverts.empty()) o_Out << "(none)\n";

    o_Out << "\nrate-us answers\n";
    // The three known answers come first in a fixed order, with 0 for one that was never given.
    for (const char* answer : {"Yes", "No", "Later"}) {
        const auto found = m_RateUs.find(answer);
        o_Out << std::left << std::setw(8) << answer << std::right << (found == m_RateUs.end() ? 0 : found->second) << '\n';
    }
    // Any other answer found in the records follows, so none that was counted goes unprinted.
    for (const auto& [answer, count] : m_RateUs)
        if (answer != "Yes" && answer != "No" && answer != "Later")
            o_Out << std::left << std::setw(8) << Printable(answer) << std::right << count << '\n';
}
