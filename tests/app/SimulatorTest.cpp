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

// Games played through the screens by the scripted player: every spin line of the player,
// weighed against the simulator's fire rate for its luck and load.
TEST_F(SimulatorTest, FireRatesAgreeWithGamesPlayedThroughTheScreens) {
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + RD_APP_PATH +
                                " --autoplay all --games 120 --seed 21 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    ASSERT_EQ(pclose(pipe), 0) << output.substr(0, 2000);

    Simulator::Options options;
    options.Games = 400000;
    options.Seed = 21;
    const Simulator::Figures f = Simulator::Run(options);

    const std::regex spin(R"(spin Scripted Sam luck (\d+) chambers ([*.]{6}) under \d+ (fires|clicks))");
    double expected = 0, variance = 0;
    int observed = 0, spins = 0;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), spin); it != std::sregex_iterator(); ++it) {
        const int luck = std::stoi((*it)[1]);
        const std::string chambers = (*it)[2];
        const int loaded = static_cast<int>(std::count(chambers.begin(), chambers.end(), '*'));
        const Simulator::Rate& cell = f.FireCell(0, luck, loaded);
        // A cell the simulator saw too rarely says nothing; the luck-100 cells fire every time.
        const double p = luck == 100 ? 1.0 : cell.Trials >= 200 ? cell.Value() : -1.0;
        if (p < 0) continue;
        expected += p;
        variance += p * (1 - p);
        observed += (*it)[3] == "fires" ? 1 : 0;
        ++spins;
    }
    ASSERT_GE(spins, 60) << "the scripted games printed too few spins";
    EXPECT_LE(std::fabs(observed - expected), 3.0 * std::sqrt(variance) + 1.0)
        << observed << " fires in " << spins << " spins, the simulator expects " << expected;
}

} // namespace
