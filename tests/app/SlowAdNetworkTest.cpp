// Scripted games over ad networks that are slow or failing: every game finishes, each reward is
// granted at most once and only inside the offer it was asked for, and the balance never goes
// below zero.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int Status = -1;
    std::string Output; // standard output only: the transcript
};

Result RunProgram(const std::string& i_Args) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RD_APP_PATH) + " " + i_Args + " 2>/dev/null";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool StartsWith(const std::string& i_Line, const char* i_Prefix) { return i_Line.rfind(i_Prefix, 0) == 0; }

// Checks every rewarded video watched to its end against the duel events before it: a video
// whose reward the game dropped ("reward <placement> dropped") granted nothing, every other one
// granted its reward. Returns what is wrong, one line each; empty when every grant was inside its
// offer and once.
std::vector<std::string> MisplacedGrants(const std::string& i_Transcript) {
    static const std::regex k_Granted("advert rewarded (\\S+) watched: reward granted");
    static const std::regex k_Shown("advert rewarded (\\S+) shown");
    static const std::regex k_Dropped("reward (\\S+) dropped.*");
    std::set<std::string> dropped;
    std::vector<std::string> faults;
    // The last event that opens or closes offers: a round's result, a spin, a game's start or
    // end, a revive. Its line number names the moment an offer belongs to.
    std::string moment = "(start)";
    int momentLine = 0;
    bool betDuel = false;
    std::set<std::pair<std::string, int>> granted;
    std::istringstream lines(i_Transcript);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::smatch match;
        if (std::regex_match(line, match, k_Shown)) dropped.erase(match[1]);
        if (std::regex_match(line, match, k_Dropped)) dropped.insert(match[1]);
        if (std::regex_match(line, match, k_Granted) && !dropped.count(match[1])) {
            const std::string placement = match[1];
            const bool lost = std::regex_match(moment, std::regex("round \\d+ lost"));
            bool inside = true;
            if (placement == "Revive") inside = lost;
            else if (placement == "ExtraBulle" || placement == "Shield")
                inside = !lost && !StartsWith(moment, "spin ") && !(StartsWith(moment, "game ") && moment.find(" ends") != std::string::npos);
            else if (placement == "ClaimX3") inside = betDuel && std::regex_match(moment, std::regex("round \\d+ won"));
            if (!inside) faults.push_back("line " + std::to_string(number) + ": " + line + " after \"" + moment + "\"");
            if (!granted.emplace(placement, momentLine).second)
                faults.push_back("line " + std::to_string(number) + ": " + placement + " granted twice for one offer");
            if (placement == "Revive") {
                moment = line;
                momentLine = number;
            }
            continue;
        }
        if (StartsWith(line, "round ") || StartsWith(line, "spin ") || StartsWith(line, "game ")) {
            moment = line;
            momentLine = number;
            if (StartsWith(line, "game ") && line.find(" ends") == std::string::npos)
                betDuel = line.find("bet duel") != std::string::npos;
        }
    }
    return faults;
}

class SlowAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("rd-slow-ads-" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    fs::path m_Dir;
};

TEST_F(SlowAdNetworkTest, EveryGameFinishesAndRewardsStayInsideTheirOffers) {
    struct Case {
        const char* Ads;
        bool BannersAndInterstitials; // switched on in the stored remote configuration
        int InterstitialShown;         // the session-start interstitial is watched: 1 yes, 0 no, -1 either
    };
    const Case cases[] = {
        {"latency=0", true, 1},
        {"show_latency=5", false, 0},
        {"show_latency=30", false, 0},
        // The SDK is ready long after the start delay; the first interstitial still loads.
        {"init_latency=12,load_latency=0,show_latency=2", true, 1},
        {"init_latency=30,load_latency=30,show_latency=30", true, 1},
        {"network_error=1", true, 0},
        {"display_failure=1,show_latency=4", true, 0},
        {"fill=0,banner=false", true, 0},
        {"fill=0.5,network_error=0.3,display_failure=0.3,latency=3", true, -1},
    };
    constexpr int k_Games = 6;
    int seed = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ads);
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        if (c.BannersAndInterstitials) {
            auto store = engine::KeyValueStore::OpenFile(m_Dir / "store.db");
            store->SetString("FlushDeviceConfig", "1"); // hand-written remote values are kept
            for (const char* key : {"IsBannerEnabled", "IsInterstitialEnabled", "InterstitalSessionStartEnabled"})
                store->SetInt(key, 1);
        }
        const Result play = RunProgram("--autoplay all --games " + std::to_string(k_Games) + " --seed " +
                                       std::to_string(seed++) + " --ads " + c.Ads + " --data-dir " + m_Dir.string());
        ASSERT_EQ(play.Status, 0) << play.Output.substr(play.Output.size() > 3000 ? play.Output.size() - 3000 : 0);
        for (int game = 1; game <= k_Games; ++game)
            EXPECT_NE(play.Output.find("game " + std::to_string(game) + " ends"), std::string::npos) << game;
        EXPECT_EQ(play.Output.find("balance -"), std::string::npos);
        for (const std::string& fault : MisplacedGrants(play.Output)) ADD_FAILURE() << fault;

        auto store = engine::KeyValueStore::OpenFile(m_Dir / "store.db");
        for (const char* group :
             {"Coins", "Kilos", "Million", "Billion", "Trillion", "Quadrillion", "Quintillion", "Sextillion"})
            EXPECT_GE(store->GetInt(group, 0), 0) << group;
        if (c.InterstitialShown >= 0) {
            EXPECT_EQ(store->GetInt("TotalInterstitialsWatched", 0) > 0, c.InterstitialShown == 1);
        }
    }
}

TEST(SlowAdNetworkGrantCheckTest, FindsGrantsOutsideTheirOfferAndTwiceForOne) {
    const auto watched = [](const std::string& i_Placement) {
        return "advert rewarded " + i_Placement + " shown\nadvert rewarded " + i_Placement + " watched: reward granted\n";
    };
    const std::string fine = "game 1 bet duel\nround 1 lost\n" + watched("Revive") + watched("ExtraBulle") +
                             "spin Sam luck 80\nround 2 won\n" + watched("ClaimX3") + "game 1 ends: bet duel won\n" +
                             "advert rewarded Revive shown\nreward Revive dropped: its offer is over\n" +
                             "advert rewarded Revive watched: reward granted\n";
    EXPECT_TRUE(MisplacedGrants(fine).empty());
    EXPECT_EQ(MisplacedGrants("game 1 bet duel\nround 1 lost\ngame 1 ends: bet duel lost\ngame 2 tournament in Peru\n" +
                              watched("Revive"))
                  .size(),
              1u);
    EXPECT_EQ(MisplacedGrants("game 1 tournament in Peru\nspin Sam luck 80\n" + watched("Shield")).size(), 1u);
    EXPECT_EQ(MisplacedGrants("game 1 tournament in Peru\nround 1 won\n" + watched("ClaimX3")).size(), 1u);
    EXPECT_EQ(MisplacedGrants("game 1 bet duel\n" + watched("Shield") + watched("Shield")).size(), 1u);
}

} // namespace
