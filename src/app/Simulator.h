#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// The balance simulator: plays many games headless by stepping the duel rules directly (no scenes,
// no animation, no waits) through the same rule code the game runs - the barrel's outcome draw,
// the duelists' luck, the round result, money arithmetic - and reports win rates, fire rates and
// money flow with 95 % intervals. Games are grouped into careers of one simulated player each; a
// career's draws come from its own seed, so the figures depend on the seed and the game count only,
// never on the number of threads.
class Simulator {
public:
    enum class Mix { Tournament, Bet, All };
    enum class Format { Table, Csv, Json };

    struct Options {
        long Games = 1000;
        uint64_t Seed = 1;
        int Threads = 0;         // 0: every core
        int GamesPerPlayer = 10; // games in one simulated player's career
        Mix Plays = Mix::All;    // what each career plays; All alternates, as the scripted player does
    };

    // Successes out of trials, with the 95 % (Wilson) interval.
    struct Rate {
        int64_t Trials = 0;
        int64_t Hits = 0;
        double Value() const { return Trials ? static_cast<double>(Hits) / static_cast<double>(Trials) : 0.0; }
        // The interval for z standard errors (1.96 for 95 %).
        std::pair<double, double> Interval(double i_Z = 1.96) const;
        void Add(bool i_Hit) {
            ++Trials;
            Hits += i_Hit ? 1 : 0;
        }
        void Merge(const Rate& i_Other) {
            Trials += i_Other.Trials;
            Hits += i_Other.Hits;
        }
    };

    static constexpr int k_Levels = 40;   // levels 1..39 apart, the last bucket holds 40 and above
    static constexpr int k_Streaks = 11;  // streaks 0..9 apart, the last bucket holds 10 and above
    static constexpr int k_Lucks = 101;   // luck in whole percent
    static constexpr int k_Loaded = 7;    // 0 to 6 loaded chambers
    static constexpr std::array<float, 4> k_BetShares{0.1f, 0.25f, 0.5f, 1.0f};

    // Levels 1..k_Levels-1 apart, the last bucket holding the rest.
    static int LevelBucket(int i_Level) { return i_Level < 1 ? 0 : i_Level >= k_Levels ? k_Levels - 1 : i_Level - 1; }

    struct Figures {
        Options Used;
        long Players = 0;
        int64_t Duels = 0;   // matches and bet duels played
        int64_t Rounds = 0;  // volleys fired
        std::array<Rate, 3> ByMatch;          // tournament match 0..2
        std::array<Rate, k_Levels> ByLevel;   // tournament matches by the stored level at their start
        std::array<Rate, k_Streaks> ByStreak; // tournament matches by the stored win streak at their start
        std::array<Rate, 3> ByBots;           // every duel by its number of bots, 1 to 3
        std::array<Rate, k_BetShares.size()> ByBetShare;
        Rate Tournaments;                     // whole tournaments won
        // Fire rate of drawn spins by shooter (0 human, 1 bot), luck and loaded chambers; the spins
        // the mercy rule decides are counted apart.
        std::vector<Rate> Fire = std::vector<Rate>(2 * k_Lucks * k_Loaded);
        int64_t MercySpins = 0;
        // The same drawn spins by shooter, stored level and loaded chambers, leaving out the player's
        // spins whose luck the loss or streak rule forced to 100 or 0: what a given level plays like.
        std::vector<Rate> FireByLevel = std::vector<Rate>(2 * k_Levels * k_Loaded);
        int ExtraPerBullet = 0;
        // Balance of every player after each game of the career (player-major), in coins.
        std::vector<double> Balances;

        Rate& FireCell(int i_Bot, int i_Luck, int i_Loaded) {
            return Fire[static_cast<std::size_t>((i_Bot * k_Lucks + i_Luck) * k_Loaded + i_Loaded)];
        }
        const Rate& FireCell(int i_Bot, int i_Luck, int i_Loaded) const {
            return Fire[static_cast<std::size_t>((i_Bot * k_Lucks + i_Luck) * k_Loaded + i_Loaded)];
        }
        Rate& LevelCell(int i_Bot, int i_Level, int i_Loaded) {
            return FireByLevel[static_cast<std::size_t>((i_Bot * k_Levels + LevelBucket(i_Level)) * k_Loaded + i_Loaded)];
        }
        const Rate& LevelCell(int i_Bot, int i_Level, int i_Loaded) const {
            return FireByLevel[static_cast<std::size_t>((i_Bot * k_Levels + LevelBucket(i_Level)) * k_Loaded + i_Loaded)];
        }
        // The balances after game i_Game (0-based) of every career, in player order.
        std::vector<double> BalancesAfter(int i_Game) const;
    };

    // The chance the luck rule gives a spin with this luck and loaded chambers to stop on a loaded
    // chamber: none with an empty barrel, every time with a full one, else luck plus the bonus.
    static double FireFormula(int i_Luck, int i_Loaded, int i_ExtraPerBullet);

    // Plays the games. The tuning comes from the loaded game configuration. i_Progress, when given,
    // is called now and then from the calling thread with the games done so far.
    static Figures Run(const Options& i_Options, const std::function<void(long, long)>& i_Progress = {});

    static void Print(const Figures& i_Figures, Format i_Format, std::ostream& o_Out);
    // Draws the win rate by level and the median balance over games into a PNG; throws
    // std::runtime_error naming the file when it cannot be written.
    static void Plot(const Figures& i_Figures, const std::filesystem::path& i_File);

    static bool ParseFormat(const std::string& i_Text, Format& o_Format);
    static bool ParseMix(const std::string& i_Text, Mix& o_Mix);
};
