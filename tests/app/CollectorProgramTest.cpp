// The real program with a collector named in its settings: what the services record goes to the
// collector too, and what a run could not deliver (the collector down) goes at the next run, each
// record once.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/LoopbackCollector.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Gives the program's exit status, or -1 when a signal ended it. Both display variables are taken
// out of the environment and all output is discarded, so the exit status and the files left behind
// are what a test can check.
int RunProgram(const std::string& i_Args) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RD_APP_PATH) + " " + i_Args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines of every sink of a data folder, by service.
std::map<std::string, std::vector<json>> Sinks(const fs::path& i_DataDir) {
    // The file name without its extension is the service: "a.jsonl" fills sinks["a"]. A line that
    // is not whole JSON makes json::parse throw, which fails the test.
    std::map<std::string, std::vector<json>> sinks;
    for (const fs::directory_entry& entry : fs::directory_iterator(i_DataDir / "analytics")) {
        if (entry.path().extension() != ".jsonl") continue;
        std::ifstream in(entry.path());
        auto& lines = sinks[entry.path().stem().string()];
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    }
    return sinks;
}

TEST(CollectorProgramTest, RecordsOfARunWithTheCollectorDownArriveWithTheNextRunEachOnce) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("rd-collector-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The settings are edited below, so the program gets its own copy of the assets.
    fs::copy(RD_SOURCE_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    testing_support::LoopbackCollector collector;
    collector.Start();
    collector.Stop(); // the port is known and refuses connections
    {
        std::ifstream in(dir / "assets" / "game_settings.json");
        // The file is read in full before the ofstream below empties it. That stream is a
        // temporary, closed at the end of its statement, so the program finds the finished file.
        json settings = json::parse(in);
        settings["Analytics"]["CollectorUrl"] = collector.Url();
        std::ofstream(dir / "assets" / "game_settings.json") << settings.dump(2);
    }
    const std::string args = "--assets " + (dir / "assets").string() + " --data-dir " + (dir / "data").string() +
                             " --autoplay all --games 2 --seed ";
    ASSERT_EQ(RunProgram(args + "3"), 0);
    const auto first = Sinks(dir / "data");
    EXPECT_TRUE(collector.Received().empty());

    // The settings still name the address written before the first run, so the collector has to
    // answer there again.
    collector.Start();
    ASSERT_EQ(RunProgram(args + "4"), 0);
    const auto second = Sinks(dir / "data");
    collector.Stop();

    std::map<std::string, std::vector<json>> expected = first;
    // Appending gives the right sum only if the sinks now hold the second run's lines alone; lines
    // kept from the first run would be expected twice.
    for (const auto& [service, lines] : second) expected[service].insert(expected[service].end(), lines.begin(), lines.end());
    std::map<std::string, std::vector<json>> arrived;
    std::vector<uint64_t> ids;
    for (const json& record : collector.Records()) {
        arrived[record["service"]].push_back(record["record"]);
        ids.push_back(record["id"]);
    }
    EXPECT_EQ(arrived, expected);
    ASSERT_FALSE(ids.empty());
    // The ids run on across both runs: three records must carry 1, 2, 3, and a gap or a repeat
    // breaks the match.
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], i + 1) << "each record once, in order";
    EXPECT_EQ(collector.Received(), collector.Acknowledged()) << "a record was offered after it was acknowledged";
    fs::remove_all(dir);
}

} // namespace
