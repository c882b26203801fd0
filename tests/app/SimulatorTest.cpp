// The balance simulator: its fire rates follow the luck rule, its figures do not depend on the
// number of threads, and they agree with games played through the screens.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "app/Simulator.h"
#include "game/GameConfig.h"

namespace {

// The chance of a spin stopping on a loaded chamber, written out from the rule: the luck plus 5 a
// loaded chamber, none with an empty barrel, always with a full one.
double RuleChance(int i_Luck, int i_Loaded) {
    if (i_Loaded == 0) return 0.0;
    if (i_Loaded == 6) return 1.0;
    return std::min(1.0, (i_Luck + 5.0 * i_Loaded) / 100.0);
}

class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConfig::SetInstance(std::make_unique<GameConfig>(
            GameConfig::LoadFromFile(std::string(RD_SOURCE_ASSETS_DIR) + "/" + GameConfig::k_AssetFile)));
    }
    void TearDown() override { GameConfig::SetInstance(nullptr); }

    static std::string Csv(const Simulator::Figures& i_F) {
        std::ostringstream out;
        Simulator::Print(i_F, Simulator::Format::Csv, out);
        return out.str();
    }
};

TEST_F(SimulatorTest, FireRatesOfAMillionDuelsFollowTheLuckRule) {
    Simulator::Options options;
    options.Games = 650000;
    options.Seed = 11;
    const Simulator::Figures f = Simulator::Run(options);
    ASSERT_GE(f.Duels, 1000000);
    int checked = 0;
    for (int bot = 0; bot < 2; ++bot)
        for (int luck = 0; luck < Simulator::k_Lucks; ++luck)
            for (int loaded = 0; loaded < Simulator::k_Loaded; ++loaded) {
                const Simulator::Rate& r = f.FireCell(bot, luck, loaded);
                if (r.Trials < 50) continue;
                // A wide interval, so that among many cells none strays by chance.
                const auto [lo, hi] = r.Interval(4.4);
                const double rule = RuleChance(luck, loaded);
                EXPECT_TRUE(rule >= lo && rule <= hi) << (bot ? "bot" : "player") << " luck " << luck << " loaded "
                                                      << loaded << ": " << r.Hits << " of " << r.Trials;
                EXPECT_DOUBLE_EQ(Simulator::FireFormula(luck, loaded, f.ExtraPerBullet), rule);
                ++checked;
            }
    // Both kinds of shooter, several lucks and loads were seen.
    EXPECT_GE(checked, 20);
    EXPECT_GT(f.FireCell(1, 35, 1).Trials, 10000);
    EXPECT_GT(f.FireCell(0, 80, 1).Trials, 10000);
}

TEST_F(SimulatorTest, FiguresAreTheSameForOneThreadAndMany) {
    Simulator::Options options;
    options.Games = 20000;
    options.Seed = 3;
    options.Threads = 1;
    const std::string one = Csv(Simulator::Run(options));
    options.Threads = 8;
    const std::string many = Csv(Simulator::Run(options));
    EXPECT_EQ(one, many);
    options.Seed = 4;
    EXPECT_NE(Csv(Simulator::Run(options)), one) << "another seed plays other games";
}

TEST_F(SimulatorTest, ABetDuelPaysTwiceTheStakeOrLosesItAtTheRuleRate) {
    // Bet duels only, one game each: a won bet of share s leaves 1K x (1 + 2s), a lost one 1K x (1 - s).
    Simulator::Options options;
    options.Games = 4000;
    options.GamesPerPlayer = 1;
    options.Plays = Simulator::Mix::Bet;
    const Simulator::Figures f = Simulator::Run(options);
    int64_t wins = 0;
    for (double balance : f.BalancesAfter(0)) {
        bool known = false;
        for (float share : Simulator::k_BetShares) {
            const double s = share;
            if (std::fabs(balance - 1000.0 * (1 + 2 * s)) < 1.0) {
                known = true;
                ++wins;
            }
            if (std::fabs(balance - 1000.0 * (1 - s)) < 1.0) known = true;
        }
        EXPECT_TRUE(known) << balance;
    }
    int64_t counted = 0;
    for (const auto& r : f.ByBetShare) counted += r.Hits;
    EXPECT_EQ(wins, counted);
    // A first bet duel at level 1: luck 80 against 35, the player firing first; a round both miss
    // is a draw, and the next round has one more bullet in each barrel.
    double win = 0, bothMissed = 1;
    for (int k = 1; k <= 6; ++k) {
        const double player = RuleChance(80, k), bot = RuleChance(35, k);
        win += bothMissed * player;
        bothMissed *= (1 - player) * (1 - bot);
    }
    const double sd = std::sqrt(win * (1 - win) / static_cast<double>(f.ByBots[0].Trials));
    EXPECT_NEAR(f.ByBots[0].Value(), win, 4 * sd);
}

// Games played through the screens by the scripted player, weighed against the simulator: every
// spin of the player against the simulator's fire rate for its luck and load, and - what catches a
// simulator whose lucks drift from the game's - every spin of the player and the bots against the
// simulator's fire rate for the stored level and load it was made at.
TEST_F(SimulatorTest, FireRatesAgreeWithGamesPlayedThroughTheScreens) {
    // Four scripted careers side by side, their transcripts one after the other.
    const std::string dir = ::testing::TempDir();
    const std::array<int, 4> seeds{21, 22, 23, 24};
    std::string command = "cd '" + dir + "' && (", wait, files;
    for (int seed : seeds) {
        const std::string file = "sim-agree-" + std::to_string(seed) + ".txt";
        command += std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + RD_APP_PATH + " --autoplay all --games 150 --seed " +
                   std::to_string(seed) + " > " + file + " 2>&1 & p" + std::to_string(seed) + "=$!; ";
        wait += (wait.empty() ? "wait $p" : " && wait $p") + std::to_string(seed);
        files += " " + file;
    }
    command += wait + ") && cat" + files + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    ASSERT_EQ(pclose(pipe), 0) << output.substr(0, 2000);

    Simulator::Options options;
    options.Games = 400000;
    options.Seed = 21;
    // Careers as long as the scripted one, so that the levels it reaches are played often.
    options.GamesPerPlayer = 120;
    const Simulator::Figures f = Simulator::Run(options);

    // Observed fires beside the sum of the simulator's chances and their variance.
    struct Check {
        double Expected = 0, Variance = 0;
        int Observed = 0, Spins = 0;
        void Add(double i_P, bool i_Fired) {
            Expected += i_P;
            Variance += i_P * (1 - i_P);
            Observed += i_Fired ? 1 : 0;
            ++Spins;
        }
    };
    Check byLuck, playerByLevel, botsByLevel;

    const std::regex spin(R"(^spin (.+) luck (\d+) chambers ([*.]{6}) under \d+ (fires|clicks)$)");
    const std::regex gameEnd(R"(^game \d+ ends: .* won$)");
    // The stored level goes up by one with each game won; a bot spin at a player of luck 100 is
    // the mercy rule's, which the simulator counts apart.
    int level = 1, playerLuck = -1;
    std::istringstream lines(output);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (line.rfind("seed ", 0) == 0) {
            // The next career starts.
            level = 1;
            playerLuck = -1;
            continue;
        }
        if (std::regex_match(line, gameEnd)) {
            ++level;
            playerLuck = -1;
            continue;
        }
        if (!std::regex_match(line, m, spin)) continue;
        const bool player = m[1] == "Scripted Sam";
        const int luck = std::stoi(m[2]);
        const std::string chambers = m[3];
        const int loaded = static_cast<int>(std::count(chambers.begin(), chambers.end(), '*'));
        const bool fired = m[4] == "fires";
        if (player) {
            playerLuck = luck;
            // A cell the simulator saw too rarely says nothing; the luck-100 cells fire every time.
            const Simulator::Rate& cell = f.FireCell(0, luck, loaded);
            const double p = luck == 100 ? 1.0 : cell.Trials >= 200 ? cell.Value() : -1.0;
            if (p >= 0) byLuck.Add(p, fired);
            if (luck == 0 || luck == 100) continue;
        } else if (playerLuck == 100) {
            continue;
        }
        const Simulator::Rate& cell = f.LevelCell(player ? 0 : 1, level, loaded);
        if (cell.Trials >= 200) (player ? playerByLevel : botsByLevel).Add(cell.Value(), fired);
    }
    ASSERT_GE(byLuck.Spins, 60) << "the scripted games printed too few spins";
    ASSERT_GE(playerByLevel.Spins, 60);
    ASSERT_GE(botsByLevel.Spins, 60);
    for (const auto& [name, c] : {std::pair{"player by luck", byLuck}, std::pair{"player by level", playerByLevel},
                                  std::pair{"bots by level", botsByLevel}})
        EXPECT_LE(std::fabs(c.Observed - c.Expected), 3.0 * std::sqrt(c.Variance))
            << name << ": " << c.Observed << " fires in " << c.Spins << " spins, the simulator expects "
            << c.Expected;
}

} // namespace
