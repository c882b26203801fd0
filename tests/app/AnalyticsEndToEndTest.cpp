// Plays many scripted games with the real program and checks what the analytics services
// recorded against the transcript: every level start and end in order in each service's sink,
// interstitials exactly where the pacing rules of the stored remote configuration put them, and
// none of the services' developer keys anywhere the run wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Result {
    int Status = -1;
    std::string Output; // the transcript
    std::string Log;    // standard error: the engine log
};

std::string ReadAll(const fs::path& i_File) {
    std::ifstream in(i_File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Result RunProgram(const std::string& i_Args, const fs::path& i_LogFile) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RD_APP_PATH) + " " + i_Args + " 2>" +
                                i_LogFile.string();
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Log = ReadAll(i_LogFile);
    return result;
}

std::vector<json> ReadSink(const fs::path& i_File) {
    std::vector<json> lines;
    std::ifstream in(i_File);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

bool StartsWith(const std::string& i_Text, const std::string& i_Prefix) { return i_Text.rfind(i_Prefix, 0) == 0; }

// The level events the transcript tells of, in order, as "S" (started), "C" (completed) and "F"
// (failed): a game's start and each double-or-nothing duel start a level; a game's end ends it.
std::vector<std::string> TranscriptLevelEvents(const std::string& i_Transcript) {
    std::vector<std::string> events;
    std::istringstream lines(i_Transcript);
    for (std::string line; std::getline(lines, line);) {
        if (StartsWith(line, "game ") && line.find(" ends: ") != std::string::npos)
            events.push_back(line.find(" won") != std::string::npos ? "C" : "F");
        else if (StartsWith(line, "game ") || StartsWith(line, "double or nothing with "))
            events.push_back("S");
    }
    return events;
}

// One level end as the social sink records it, with what followed it there.
struct LevelEnd {
    bool Won = false;
    int Level = 0;
    bool RateUsAnswered = false; // the rate-us popup was answered after this end
    int Interstitials = 0;       // interstitials shown after this end, before the next level event
    bool RewardBefore = false;   // a rewarded video paid out before this end
};

std::vector<LevelEnd> ReadLevelEnds(const std::vector<json>& i_Social, int& o_InterstitialsOutsideLevelEnds) {
    std::vector<LevelEnd> ends;
    bool afterEnd = false;
    bool rewarded = false;
    o_InterstitialsOutsideLevelEnds = 0;
    for (const json& line : i_Social) {
        if (line["call"] != "app_event") continue;
        const std::string name = line["name"];
        const json& params = line["params"];
        if (name == "LevelCompleted" || name == "LevelFailed") {
            ends.push_back({name == "LevelCompleted", std::stoi(params["LevelId"].get<std::string>()), false, 0, rewarded});
            afterEnd = true;
        } else if (name == "LevelStarted") {
            afterEnd = false;
        } else if (name == "RateUs" && afterEnd) {
            ends.back().RateUsAnswered = true;
        } else if (name == "ad_show" && params.value("Type", "") == "interstitial" && params.value("Success", "") == "true") {
            if (afterEnd) ++ends.back().Interstitials;
            else ++o_InterstitialsOutsideLevelEnds;
        } else if (name == "ad_show" && params.value("Type", "") == "reward" && params.value("Success", "") == "True") {
            rewarded = true;
        }
    }
    return ends;
}

// The level events of a sink, in its order, as "S<level>", "C<level>" and "F<level>".
std::vector<std::string> SocialLevelEvents(const std::vector<json>& i_Sink) {
    std::vector<std::string> events;
    for (const json& line : i_Sink) {
        if (line["call"] != "app_event") continue;
        const std::string name = line["name"];
        const char kind = name == "LevelStarted" ? 'S' : name == "LevelCompleted" ? 'C' : name == "LevelFailed" ? 'F' : 0;
        if (kind) events.push_back(kind + line["params"]["LevelId"].get<std::string>());
    }
    return events;
}

std::vector<std::string> ProgressionEvents(const std::vector<json>& i_Sink) {
    std::vector<std::string> events;
    for (const json& line : i_Sink) {
        if (line["call"] != "progression_event") continue;
        const std::string status = line["status"];
        events.push_back((status == "start" ? "S" : status == "complete" ? "C" : "F") + line["progression"].get<std::string>());
    }
    return events;
}

std::vector<std::string> MobileLevelEvents(const std::vector<json>& i_Sink) {
    std::vector<std::string> events;
    for (const json& line : i_Sink) {
        if (line["call"] != "report_event") continue;
        const std::string level = std::to_string(line["params"]["level"].get<int>());
        if (line["name"] == "level_start") events.push_back("S" + level);
        else if (line["name"] == "level_finish") events.push_back((line["params"]["result"] == "win" ? "C" : "F") + level);
    }
    return events;
}

// The remote values a run starts with, written where the remote configuration keeps them.
struct Pacing {
    const char* Case;
    int CompleteCounter;
    int FailedCounter;
    int MinLevel;
    int RewardVideoCoolDown;
    int InterstitialCoolDown;
    bool AnyShown; // whether the rules let any interstitial through in the run
};

// Interstitials the pacing rules give each level end, for an advert that is always loaded.
std::vector<int> ExpectedInterstitials(const Pacing& i_Pacing, const std::vector<LevelEnd>& i_Levels) {
    std::vector<int> shown;
    const bool timeBased = i_Pacing.RewardVideoCoolDown > 0 || i_Pacing.InterstitialCoolDown > 0;
    int counters[2] = {-1, -1}; // failed, completed
    bool anyShown = false;
    for (std::size_t i = 0; i < i_Levels.size(); ++i) {
        const LevelEnd& level = i_Levels[i];
        int show = 0;
        // A completion that opened the rate-us popup asks for no interstitial.
        const bool asked = !(level.Won && level.RateUsAnswered);
        // The events name levels from 1; the minimum level is compared with the stored one, from 0.
        if (asked && level.Level - 1 >= i_Pacing.MinLevel) {
            if (timeBased) {
                // Cool-downs far longer than the run: passed only while nothing was ever shown.
                const bool rewardCoolDownPassed = i_Pacing.RewardVideoCoolDown <= 0 || !level.RewardBefore;
                const bool interstitialCoolDownPassed = i_Pacing.InterstitialCoolDown <= 0 || !anyShown;
                show = rewardCoolDownPassed && interstitialCoolDownPassed;
            } else {
                const int remote = level.Won ? i_Pacing.CompleteCounter : i_Pacing.FailedCounter;
                int& counter = counters[level.Won];
                if (remote > 0) {
                    counter = (counter < 0 ? remote : counter) - 1;
                    if (counter == 0) {
                        show = 1;
                        counter = -1;
                    }
                }
            }
        }
        anyShown = anyShown || show;
        shown.push_back(show);
    }
    return shown;
}

// The developer keys the shipped settings give the services: secrets that no output may hold.
std::vector<std::pair<std::string, std::string>> DeveloperKeys() {
    const json settings = json::parse(ReadAll(fs::path(RD_SOURCE_ASSETS_DIR) / "game_settings.json"));
    std::vector<std::pair<std::string, std::string>> keys;
    for (const char* pointer : {"/General/AttributionId", "/General/MobileAnalyticsId", "/Analytics/SocialClientToken",
                                "/Analytics/GameEventsGameKey", "/Analytics/GameEventsSecretKey",
                                "/AdsMediation/MediationSDKKey"})
        keys.emplace_back(pointer, settings.at(json::json_pointer(pointer)).get<std::string>());
    return keys;
}

class AnalyticsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("rd-analytics-e2e-" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    Result Play(const Pacing& i_Pacing, int i_Seed) {
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir / "data");
        {
            auto store = engine::KeyValueStore::OpenFile(m_Dir / "data" / "store.db");
            store->SetString("FlushDeviceConfig", "1"); // hand-written remote values are kept
            store->SetInt("IsInterstitialEnabled", 1);
            store->SetInt("InterstitalSessionStartEnabled", 0);
            store->SetInt("InterstitialLevelCompleteCounter", i_Pacing.CompleteCounter);
            store->SetInt("InterstitialLevelFailedCounter", i_Pacing.FailedCounter);
            store->SetInt("InterstitialMinLevel", i_Pacing.MinLevel);
            store->SetInt("RewardVideoCoolDown", i_Pacing.RewardVideoCoolDown);
            store->SetInt("InterstitialCoolDown", i_Pacing.InterstitialCoolDown);
        }
        return RunProgram("--autoplay all --games 14 --verbose --seed " + std::to_string(i_Seed) +
                              " --ads fill=1,network_error=0,display_failure=0,latency=0 --data-dir " +
                              (m_Dir / "data").string(),
                          m_Dir / "log.txt");
    }
    fs::path Sink(const char* i_Name) const { return m_Dir / "data" / "analytics" / (std::string(i_Name) + ".jsonl"); }

    fs::path m_Dir;
};

TEST_F(AnalyticsEndToEndTest, SinksHoldEveryLevelEventAndInterstitialsFollowTheRemotePacing) {
    constexpr int k_DayAndMore = 10000000; // a cool-down no run outlasts
    const Pacing cases[] = {
        {"counters: every 2nd completion, every failure, from level 3", 2, 1, 3, 0, 0, true},
        {"counters: every 3rd completion, failures off", 3, 0, 0, 0, 0, true},
        // The scripted player earns a reward before its first game ends.
        {"time-based: the rewarded-video cool-down holds them all back", 1, 1, 0, k_DayAndMore, 0, false},
        {"time-based: the interstitial cool-down lets one through", 1, 1, 0, 0, k_DayAndMore, true},
    };
    int seed = 11;
    for (const Pacing& c : cases) {
        SCOPED_TRACE(c.Case);
        const Result run = Play(c, seed++);
        ASSERT_EQ(run.Status, 0) << run.Output.substr(run.Output.size() > 2000 ? run.Output.size() - 2000 : 0);
        // The transcript's level starts and ends, in order, in every sink, each at the level the
        // game is at: a win moves to the next level, a loss stays.
        const std::vector<std::string> told = TranscriptLevelEvents(run.Output);
        ASSERT_GE(std::count(told.begin(), told.end(), "S"), 14);
        const std::vector<json> social = ReadSink(Sink("social_app_events"));
        const std::vector<std::string> events = SocialLevelEvents(social);
        ASSERT_EQ(events.size(), told.size());
        std::vector<std::string> expected;
        int level = std::stoi(events.front().substr(1));
        for (const std::string& kind : told) {
            expected.push_back(kind + std::to_string(level));
            if (kind == "C") ++level;
        }
        EXPECT_EQ(events, expected);
        EXPECT_EQ(ProgressionEvents(ReadSink(Sink("game_analytics"))), expected);
        EXPECT_EQ(MobileLevelEvents(ReadSink(Sink("mobile_analytics"))), expected);

        // Each sink numbers its lines from 1 and its time never runs backwards.
        for (const char* name : {"social_app_events", "game_analytics", "mobile_analytics", "install_attribution"}) {
            const std::vector<json> sink = ReadSink(Sink(name));
            ASSERT_FALSE(sink.empty()) << name;
            for (std::size_t i = 0; i < sink.size(); ++i) {
                EXPECT_EQ(sink[i]["seq"], i + 1) << name;
                if (i > 0) {
                    EXPECT_GE(sink[i]["time"].get<double>(), sink[i - 1]["time"].get<double>()) << name;
                }
            }
        }

        // Interstitials only right after level ends, at the ends the pacing picks.
        int outside = 0;
        const std::vector<LevelEnd> ends = ReadLevelEnds(social, outside);
        EXPECT_EQ(outside, 0) << "an interstitial came other than at a level end";
        std::vector<int> shown;
        for (const LevelEnd& end : ends) shown.push_back(end.Interstitials);
        std::vector<int> paced = ExpectedInterstitials(c, ends);
        // The run may stop at its last level end before an interstitial earned there shows.
        ASSERT_FALSE(shown.empty());
        const int total = std::accumulate(shown.begin(), shown.end(), 0);
        if (shown.back() == 0) paced.back() = 0;
        EXPECT_EQ(shown, paced);
        const auto count = [&](const std::string& i_Line) {
            std::size_t n = 0;
            for (std::size_t at = run.Output.find(i_Line); at != std::string::npos; at = run.Output.find(i_Line, at + 1)) ++n;
            return n;
        };
        EXPECT_EQ(count("advert interstitial None shown\n"), std::size_t(total)) << "the transcript and the sink disagree";
        EXPECT_EQ(total > 0, c.AnyShown);
        if (c.RewardVideoCoolDown > 0) {
            EXPECT_TRUE(std::all_of(ends.begin(), ends.end(), [](const LevelEnd& e) { return e.RewardBefore; }))
                << "a level ended before any reward was earned; the case no longer shows the cool-down";
        }
    }
}

TEST_F(AnalyticsEndToEndTest, DeveloperKeysAppearInNoOutputLogSinkOrStore) {
    const Result run = Play({"counters", 2, 1, 0, 0, 0, true}, 23);
    ASSERT_EQ(run.Status, 0);
    std::vector<std::pair<std::string, std::string>> written{{"transcript", run.Output}, {"log", run.Log}};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Dir / "data"))
        if (entry.is_regular_file()) written.emplace_back(entry.path().string(), ReadAll(entry.path()));
    ASSERT_GE(written.size(), 6u); // the transcript, the log, the store and four sinks
    for (const auto& [where, text] : written)
        for (const auto& [setting, key] : DeveloperKeys())
            EXPECT_EQ(text.find(key), std::string::npos) << setting << " shows in " << where;
    // The public ids travel with the events, so the files looked at are the ones that carry them.
    EXPECT_NE(ReadAll(Sink("social_app_events")).find("421337000000001"), std::string::npos);
    EXPECT_NE(ReadAll(Sink("install_attribution")).find("org.revolverduel.game"), std::string::npos);
    EXPECT_FALSE(run.Log.empty()) << "the verbose log is empty, so it shows nothing";
}

} // namespace
