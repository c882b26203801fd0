/*
 * Plays simulated careers on worker threads and prints the resulting rates and balances. Run
 * splits the games into careers; each worker takes chunks of them, seeds the random source per
 * career, and lets PlayTournament or PlayBetDuel work out the lucks before Match plays the duel
 * round by round. Counts go to the worker's own Tally and are merged into the shared figures under
 * a lock at the end, while balances are written straight to slots fixed by career and game. Print
 * then turns the finished figures into a table, CSV or JSON.
 */
#include "app/Simulator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "duel/ShotDraw.h"
#include "engine/random/Random.h"
#include "game/GameConfig.h"
#include "game/MoneyConverter.h"

namespace {

// The workers read this while they play, so the configuration must be loaded before Run and stay
// unchanged until it returns.
const GameConfig& Config() { return *GameConfig::Instance(); }

// A career's own seed: the run's seed and the career's number mixed, so careers draw apart.
uint64_t CareerSeed(uint64_t i_Seed, uint64_t i_Player) {
    // Unsigned arithmetic wraps, and each step here can be undone (xor with a shifted copy,
    // multiply by an odd number), so two careers of one run never get the same seed.
    uint64_t z = i_Seed + 0x9E3779B97F4A7C15ull * (i_Player + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Folds the groups from the largest down, multiplying by 1000 at each step, so the array must stay
// in order of size: 2 in Kilos and 500 in Coins give 2500. A double holds the largest sums only
// approximately, which is enough for quantiles and thresholds.
double Coins(const MoneyConverter& i_Money) {
    const int32_t groups[] = {i_Money.Coins,    i_Money.Kilos,       i_Money.Million,     i_Money.Billion,
                              i_Money.Trillion, i_Money.Quadrillion, i_Money.Quintillion, i_Money.Sextillion};
    double value = 0.0;
    for (int i = 7; i >= 0; --i) value = value * 1000.0 + groups[i];
    return value;
}

// What a career keeps between games: the stored values the luck rules read, and the balance.
struct Career {
    int32_t Level = 1;          // stored HighScoreLevel; each completed game raises it by one
    int32_t WinStreak = 0;
    bool LostLastMatch = false;
    MoneyConverter Money{0, 0, 0, 0, 0, 0, 1, 0}; // the store's default balance, 1K
};

// Bit c of Chambers is set while chamber c holds a bullet. A dead duelist keeps its entry for the
// rest of the match, so indices into the list stay valid.
struct Duelist {
    float Luck = 0.0f;
    uint8_t Chambers = 0;
    bool Bot = false;
    bool Dead = false;
};

// One worker's counts; merged by adding, so the order of merging never matters.
struct Tally {
    Simulator::Figures F;
    // The caller must hold the lock on io_All. Used, Players, ExtraPerBullet and Balances are left
    // out because Run fills them in the shared figures directly.
    void MergeInto(Simulator::Figures& io_All) const {
        const auto merge = [](auto& o_To, const auto& i_From) {
            for (std::size_t i = 0; i < o_To.size(); ++i) o_To[i].Merge(i_From[i]);
        };
        merge(io_All.ByMatch, F.ByMatch);
        merge(io_All.ByLevel, F.ByLevel);
        merge(io_All.ByStreak, F.ByStreak);
        merge(io_All.ByBots, F.ByBots);
        merge(io_All.ByBetShare, F.ByBetShare);
        merge(io_All.Fire, F.Fire);
        merge(io_All.FireByLevel, F.FireByLevel);
        io_All.Tournaments.Merge(F.Tournaments);
        io_All.MercySpins += F.MercySpins;
        io_All.Duels += F.Duels;
        io_All.Rounds += F.Rounds;
    }
};

// Duelists are named in two ways here: by index in m_Duelists, where 0 is the human, and by place
// in m_Alive, which shrinks between rounds. The vectors are members so that one worker reuses
// their storage from duel to duel.
class Match {
public:
    Match(Tally& io_Tally) : m_Tally(io_Tally) {}

    // Plays one arena of i_Count duelists until the human wins or dies; true when he wins. The
    // human's barrel comes in as it is and is left as the match leaves it.
    // i_Level is the stored level the lucks were worked out for.
    bool Play(int i_Count, float i_HumanLuck, float i_BotLuck, int32_t i_Level, uint8_t& io_HumanChambers) {
        // A luck of exactly 0 or 100 is taken as forced by the loss or streak rule, so those human
        // spins stay out of the per-level cells.
        const bool humanByLevel = i_HumanLuck > 0.0f && i_HumanLuck < 100.0f;
        const InputVariablesEditor& input = Config().Input;
        const bool waitForAll = Config().GamePlay.WaitForPlayerToShoot;
        m_Duelists.assign(static_cast<std::size_t>(i_Count), Duelist{});
        m_Duelists[0] = Duelist{i_HumanLuck, io_HumanChambers, false, false};
        for (int i = 1; i < i_Count; ++i) m_Duelists[static_cast<std::size_t>(i)] = Duelist{i_BotLuck, 0, true, false};
        m_Alive.clear();
        for (int i = 0; i < i_Count; ++i) m_Alive.push_back(i);

        // A round loads and spins every barrel first and fires afterwards, so no spin depends on a
        // shot of the same round. Bullets that did not fire stay loaded for the next round.
        for (;;) {
            ++m_Tally.F.Rounds;
            const int count = static_cast<int>(m_Alive.size());
            // Each duelist loads one bullet into its first empty chamber, then spins.
            m_Spots.assign(m_Alive.size(), 0);
            for (int k = 0; k < count; ++k) {
                Duelist& d = m_Duelists[static_cast<std::size_t>(m_Alive[static_cast<std::size_t>(k)])];
                // A barrel with chambers 0 and 2 loaded gets its bullet in chamber 1. A full
                // barrel runs through the loop without a break and takes none.
                for (int c = 0; c < ShotDraw::k_ChamberCount; ++c) {
                    if (!ShotDraw::IsLoaded(d.Chambers, c)) {
                        d.Chambers = static_cast<uint8_t>(d.Chambers | (1u << c));
                        break;
                    }
                }
                const Duelist& target = Target(k, count);
                // The mercy test looks at the target's luck, not the shooter's. Such a spin goes
                // into MercySpins alone, because counting it as a drawn spin would pull the fire
                // rates away from the luck rule they are compared with.
                const bool mercy = ShotDraw::MercyApplies(d.Bot, !target.Bot, target.Luck);
                const ShotDraw draw = ShotDraw::Draw(d.Chambers, d.Luck, input.ExtraluckPerBullett, mercy);
                m_Spots[static_cast<std::size_t>(k)] = draw.TargetSpot;
                if (mercy) {
                    ++m_Tally.F.MercySpins;
                } else {
                    // The draw above used the exact luck; only the cell index is rounded to a
                    // whole percent and held within 0 to 100.
                    const int luck = std::clamp(static_cast<int>(std::nearbyint(d.Luck)), 0, Simulator::k_Lucks - 1);
                    const int loaded = ShotDraw::LoadedCount(d.Chambers);
                    const bool fires = ShotDraw::IsLoaded(d.Chambers, draw.TargetSpot);
                    m_Tally.F.FireCell(d.Bot ? 1 : 0, luck, loaded).Add(fires);
                    if (d.Bot || humanByLevel) m_Tally.F.LevelCell(d.Bot ? 1 : 0, i_Level, loaded).Add(fires);
                }
            }
            // Every barrel fires in list order once all have stopped; a dead duelist does not fire.
            for (int k = 0; k < count; ++k) {
                Duelist& d = m_Duelists[static_cast<std::size_t>(m_Alive[static_cast<std::size_t>(k)])];
                if (d.Dead) continue;
                Duelist& target = Target(k, count);
                // Without waitForAll a shooter whose target is already dead holds its fire and
                // keeps the bullet. With it the shot still goes off and empties the chamber, which
                // changes what is loaded in the next round.
                if (!waitForAll && target.Dead) continue;
                const int spot = m_Spots[static_cast<std::size_t>(k)];
                if (ShotDraw::IsLoaded(d.Chambers, spot)) {
                    target.Dead = true;
                    // Only the fired chamber is emptied. With chambers 0 and 1 loaded, a shot from
                    // 0 leaves 1, and the next round's bullet goes into 0 again.
                    d.Chambers = static_cast<uint8_t>(d.Chambers & ~(1u << spot));
                }
            }
            int survivors = 0;
            for (int index : m_Alive) survivors += m_Duelists[static_cast<std::size_t>(index)].Dead ? 0 : 1;
            // The count is the number alive when the round began, so the outcome can be judged
            // from how many of them are left.
            const auto result = GameManager::RoundOutcome(m_Duelists[0].Dead, survivors, count);
            if (result != GameManager::RoundResult::Draw) {
                io_HumanChambers = m_Duelists[0].Chambers;
                return result == GameManager::RoundResult::Won;
            }
            // The next round holds the survivors, in their old order.
            std::erase_if(m_Alive, [&](int i) { return m_Duelists[static_cast<std::size_t>(i)].Dead; });
        }
    }

private:
    // Takes a place in m_Alive, not a duelist index. Loading and firing must see the same m_Alive,
    // or a shot would go to someone other than the target the spin was drawn against; it is
    // therefore trimmed only after the round.
    Duelist& Target(int i_Place, int i_Count) {
        return m_Duelists[static_cast<std::size_t>(
            m_Alive[static_cast<std::size_t>(PlayerController::TargetIndex(i_Place, i_Count))])];
    }

    Tally& m_Tally;
    std::vector<Duelist> m_Duelists;
    std::vector<int> m_Alive;
    std::vector<int> m_Spots;
};

// Values below i_First share the first bucket and those past the end share the last: with 40
// buckets from 1, level 1 gives 0 and level 45 gives 39.
template <std::size_t N> int Bucket(int32_t i_Value, int i_First) {
    return std::clamp(static_cast<int>(i_Value) - i_First, 0, static_cast<int>(N) - 1);
}

// Plays up to three matches against one, two and then three bots, stopping at the first loss.
// Level and win streak change only when the tournament ends, so its matches are all counted under
// the values it started with. Money is not touched, so a tournament leaves the balance as it was.
void PlayTournament(Career& io_Career, Tally& io_Tally, Match& io_Match) {
    Simulator::Figures& f = io_Tally.F;
    // A new tournament match resets the human's barrel.
    for (int match = 0; match < 3; ++match) {
        const int count = match + 2;
        // Worked out anew for each match because LostLastMatch can be cleared between the second
        // and the third.
        const float human = PlayerController::HumanLuck(io_Career.Level, io_Career.LostLastMatch, io_Career.WinStreak);
        const float bot = PlayerController::BotLuck(io_Career.Level);
        uint8_t chambers = 0;
        const bool won = io_Match.Play(count, human, bot, io_Career.Level, chambers);
        ++f.Duels;
        f.ByMatch[static_cast<std::size_t>(match)].Add(won);
        f.ByLevel[static_cast<std::size_t>(Bucket<Simulator::k_Levels>(io_Career.Level, 1))].Add(won);
        f.ByStreak[static_cast<std::size_t>(Bucket<Simulator::k_Streaks>(io_Career.WinStreak, 0))].Add(won);
        f.ByBots[static_cast<std::size_t>(count - 2)].Add(won);
        if (!won) {
            // Giving up after the loss.
            io_Career.LostLastMatch = true;
            io_Career.WinStreak = 0;
            f.Tournaments.Add(false);
            return;
        }
        // Winning the second match already lifts the loss mark, so the third match's luck is
        // worked out without it, even if the career came in from a loss.
        if (match == 1) io_Career.LostLastMatch = false;
    }
    // The completed tournament.
    f.Tournaments.Add(true);
    io_Career.WinStreak += 1;
    io_Career.Level += 1;
    io_Career.LostLastMatch = false;
}

// Stakes a random share of the balance on a duel against one bot. The share is drawn from the
// career's own random sequence before the duel's spins, so moving that draw would change the
// results for a given seed. The outcome counts by bots and by share, but not by level or streak,
// which hold tournament matches only.
void PlayBetDuel(Career& io_Career, Tally& io_Tally, Match& io_Match) {
    Simulator::Figures& f = io_Tally.F;
    const int share = engine::Random::Range(0, static_cast<int32_t>(Simulator::k_BetShares.size()));
    const MoneyConverter bet =
        MoneyConverter::GetPurcentage(io_Career.Money, Simulator::k_BetShares[static_cast<std::size_t>(share)]);
    const MoneyConverter win = MoneyConverter::Multiply(bet, GameManager::k_DefaultEnemySelection);
    const float human = PlayerController::HumanLuck(io_Career.Level, io_Career.LostLastMatch, io_Career.WinStreak);
    const float bot = PlayerController::BotLuck(io_Career.Level);
    uint8_t chambers = 0;
    const bool won = io_Match.Play(2, human, bot, io_Career.Level, chambers);
    ++f.Duels;
    f.ByBots[0].Add(won);
    f.ByBetShare[static_cast<std::size_t>(share)].Add(won);
    if (won) {
        // The stake comes back as part of the win; claiming it completes the level.
        io_Career.Money = MoneyConverter::Addition(MoneyConverter::Substarction(io_Career.Money, bet), win);
        io_Career.WinStreak += 1;
        io_Career.Level += 1;
        io_Career.LostLastMatch = false;
    } else {
        // A lost stake is simply gone: a quarter share of 1000 leaves 750.
        io_Career.Money = MoneyConverter::Substarction(io_Career.Money, bet);
        io_Career.LostLastMatch = true;
        io_Career.WinStreak = 0;
    }
}

// Takes a fraction and leaves the percent sign to the caller: 0.4567 gives 45.67.
std::string Percent(double i_Value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", i_Value * 100.0);
    return text;
}

// One printable row: a section, a key, the rate with its interval, and optionally the formula.
struct Row {
    std::string Section;
    std::string Key;
    Simulator::Rate R;
    double Formula = -1.0; // below 0: none
    // Means something only when Formula is set.
    bool Outside = false;
};

// Builds the rows in the order they are printed. Rows of one section must stay together, because
// the table prints a heading whenever the section name changes. Keys without trials are dropped,
// so an absent row means that the case never came up.
std::vector<Row> Rows(const Simulator::Figures& i_F) {
    std::vector<Row> rows;
    const auto add = [&](const char* i_Section, std::string i_Key, const Simulator::Rate& i_Rate) {
        if (i_Rate.Trials) rows.push_back({i_Section, std::move(i_Key), i_Rate});
    };
    for (int m = 0; m < 3; ++m) add("match", std::to_string(m + 1), i_F.ByMatch[static_cast<std::size_t>(m)]);
    add("tournament", "won", i_F.Tournaments);
    for (int l = 0; l < Simulator::k_Levels; ++l)
        add("level", std::to_string(l + 1) + (l + 1 == Simulator::k_Levels ? "+" : ""),
            i_F.ByLevel[static_cast<std::size_t>(l)]);
    for (int s = 0; s < Simulator::k_Streaks; ++s)
        add("streak", std::to_string(s) + (s + 1 == Simulator::k_Streaks ? "+" : ""),
            i_F.ByStreak[static_cast<std::size_t>(s)]);
    for (int b = 0; b < 3; ++b) add("bots", std::to_string(b + 1), i_F.ByBots[static_cast<std::size_t>(b)]);
    for (std::size_t s = 0; s < Simulator::k_BetShares.size(); ++s)
        add("bet-share", std::to_string(static_cast<int>(std::nearbyint(Simulator::k_BetShares[s] * 100))) + "%",
            i_F.ByBetShare[s]);
    for (int bot = 0; bot < 2; ++bot)
        for (int luck = 0; luck < Simulator::k_Lucks; ++luck)
            for (int loaded = 0; loaded < Simulator::k_Loaded; ++loaded) {
                const Simulator::Rate& r = i_F.FireCell(bot, luck, loaded);
                if (!r.Trials) continue;
                Row row{bot ? "fire-bot" : "fire-human",
                        "luck " + std::to_string(luck) + " loaded " + std::to_string(loaded), r};
                // Uses the whole-percent luck of the cell, while the spins in it were drawn with
                // their exact lucks, so a small difference can come from rounding alone.
                row.Formula = Simulator::FireFormula(luck, loaded, i_F.ExtraPerBullet);
                const auto [lo, hi] = r.Interval();
                // A 95 % interval misses the true rate about one time in twenty, so a few marked
                // rows among many are expected even when the draw follows the rule.
                row.Outside = row.Formula < lo || row.Formula > hi;
                rows.push_back(std::move(row));
            }
    return rows;
}

// Takes its own copy because nth_element reorders the values. The position is rounded down with no
// averaging, so the median of four values is the second smallest. An empty list gives 0.
double Quantile(std::vector<double> i_Values, double i_Q) {
    if (i_Values.empty()) return 0.0;
    const std::size_t k = static_cast<std::size_t>(i_Q * static_cast<double>(i_Values.size() - 1));
    std::nth_element(i_Values.begin(), i_Values.begin() + static_cast<std::ptrdiff_t>(k), i_Values.end());
    return i_Values[k];
}

// Entry s stands for 1000 to the power s + 1. MoneyText and the reach figures both count on this
// order.
constexpr std::array<const char*, 7> k_Suffixes{"K", "M", "B", "T", "Qa", "Qi", "Sx"};

std::string MoneyText(double i_Coins) {
    char text[32];
    int group = -1;
    double v = i_Coins;
    // Stops at the last suffix, however large the amount. 12345 is divided once and prints as
    // 12.3K, while amounts under 1000 keep no suffix.
    while (std::fabs(v) >= 1000.0 && group + 1 < static_cast<int>(k_Suffixes.size())) {
        v /= 1000.0;
        ++group;
    }
    if (group < 0) std::snprintf(text, sizeof text, "%.0f", v);
    else std::snprintf(text, sizeof text, "%.3g%s", v, k_Suffixes[static_cast<std::size_t>(group)]);
    return text;
}

} // namespace

std::pair<double, double> Simulator::Rate::Interval(double i_Z) const {
    // With no trials nothing is known about the rate, so the interval is the whole range.
    if (!Trials) return {0.0, 1.0};
    const double n = static_cast<double>(Trials);
    const double p = Value();
    const double z2 = i_Z * i_Z;
    // The centre is pulled from the measured rate towards one half, more strongly the fewer the
    // trials. For 8 hits in 10 it is about 0.717 with a half width of 0.227, giving 0.490 to
    // 0.943.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = i_Z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // At no hits or all hits the interval reaches the end exactly, whatever the rounding.
    return {Hits == 0 ? 0.0 : std::max(0.0, centre - half), Hits == Trials ? 1.0 : std::min(1.0, centre + half)};
}

// i_Game must lie below GamesPerPlayer, or the index runs into the next career's slots. Careers
// too short to have played that game are skipped, so the result can hold fewer entries than there
// are players.
std::vector<double> Simulator::Figures::BalancesAfter(int i_Game) const {
    std::vector<double> out;
    const int per = Used.GamesPerPlayer;
    for (long p = 0; p < Players; ++p) {
        const std::size_t at = static_cast<std::size_t>(p * per + i_Game);
        if (at < Balances.size() && !std::isnan(Balances[at])) out.push_back(Balances[at]);
    }
    return out;
}

// The threshold is in percent, and the clamp covers a luck plus bonus beyond 100. The two ends are
// settled first because an empty barrel cannot fire and a full one cannot miss, whatever the luck.
double Simulator::FireFormula(int i_Luck, int i_Loaded, int i_ExtraPerBullet) {
    if (i_Loaded <= 0) return 0.0;
    if (i_Loaded >= ShotDraw::k_ChamberCount) return 1.0;
    return std::clamp(ShotDraw::FireThreshold(i_ExtraPerBullet, i_Loaded, static_cast<float>(i_Luck)) / 100.0, 0.0, 1.0);
}

Simulator::Figures Simulator::Run(const Options& i_Options, const std::function<void(long, long)>& i_Progress) {
    Figures all;
    all.Used = i_Options;
    // At least one, since the career count below divides by it.
    all.Used.GamesPerPlayer = std::max(1, i_Options.GamesPerPlayer);
    const int per = all.Used.GamesPerPlayer;
    const long games = std::max(0L, i_Options.Games);
    // Rounded up so that left-over games get a career of their own: 25 games at 10 per player make
    // 3 careers.
    all.Players = (games + per - 1) / per;
    // Kept with the figures so that Print can work out the formula without the configuration.
    all.ExtraPerBullet = Config().Input.ExtraluckPerBullett;
    // A short last career leaves its later slots empty (NaN).
    all.Balances.assign(static_cast<std::size_t>(all.Players * per), std::nan(""));

    // hardware_concurrency may return 0 when it cannot tell; the clamp below turns that into one
    // thread. More threads than careers would have nothing to do.
    int threads = i_Options.Threads > 0 ? i_Options.Threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = static_cast<int>(std::clamp<long>(threads, 1, std::max(1L, all.Players)));
    constexpr long k_Chunk = 16; // careers a worker takes at a time
    std::atomic<long> next{0};
    std::atomic<long> done{0};
    std::mutex merging;

    // Run by each thread. Balances needs no lock because it has its full size before the threads
    // start and each career writes only its own slots.
    const auto work = [&] {
        Tally tally;
        Match match(tally);
        for (;;) {
            // The atomic add hands each chunk to one worker only. With 40 careers the chunks are 0
            // to 15, 16 to 31 and 32 to 39, the last cut short by the minimum below.
            const long first = next.fetch_add(k_Chunk);
            if (first >= all.Players) break;
            const long last = std::min(all.Players, first + k_Chunk);
            for (long p = first; p < last; ++p) {
                // Seeding per career, not per worker, keeps a career's draws from depending on
                // which careers the worker played before it.
                engine::Random::Seed(CareerSeed(i_Options.Seed, static_cast<uint64_t>(p)));
                Career career;
                // The last career may be shorter: of 25 games at 10 each, the third career gets 5.
                const long inCareer = std::min<long>(per, games - p * per);
                for (long g = 0; g < inCareer; ++g) {
                    // In the mixed play each career starts with a tournament and then alternates
                    // with bet duels.
                    const bool tournament = i_Options.Plays == Mix::Tournament ||
                                            (i_Options.Plays == Mix::All && g % 2 == 0);
                    if (tournament) PlayTournament(career, tally, match);
                    else PlayBetDuel(career, tally, match);
                    all.Balances[static_cast<std::size_t>(p * per + g)] = Coins(career.Money);
                }
                // Relaxed order is enough because this count only feeds the progress report; the
                // results are handed over by the lock and the joins.
                done.fetch_add(inCareer, std::memory_order_relaxed);
            }
        }
        // Taken once per worker after its last career, so the threads do not wait for each other
        // during play.
        std::lock_guard<std::mutex> lock(merging);
        tally.MergeInto(all);
    };

    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is itself a worker: it calls work() below.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    if (i_Progress) {
        // The calling thread reports while the workers play, then joins in.
        std::thread reporter;
        std::atomic<bool> finished{false};
        // While games are running, i_Progress is called on this extra thread, about five times a
        // second, so it must not rely on being on the caller's thread. Only the final call comes
        // from there.
        reporter = std::thread([&] {
            while (!finished.load()) {
                i_Progress(done.load(), games);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
        work();
        for (std::thread& t : pool) t.join();
        // Set only after the workers have joined. The reporter is joined before the last call, so
        // two progress calls never overlap and the final one shows the full count.
        finished = true;
        reporter.join();
        i_Progress(games, games);
    } else {
        work();
        for (std::thread& t : pool) t.join();
    }
    return all;
}

// On an unknown word the output is left as it was, so a default set by the caller survives.
bool Simulator::ParseFormat(const std::string& i_Text, Format& o_Format) {
    if (i_Text == "table") o_Format = Format::Table;
    else if (i_Text == "csv") o_Format = Format::Csv;
    else if (i_Text == "json") o_Format = Format::Json;
    else return false;
    return true;
}

bool Simulator::ParseMix(const std::string& i_Text, Mix& o_Mix) {
    if (i_Text == "tournament") o_Mix = Mix::Tournament;
    else if (i_Text == "bet") o_Mix = Mix::Bet;
    else if (i_Text == "all") o_Mix = Mix::All;
    else return false;
    return true;
}

void Simulator::Print(const Figures& i_F, Format i_Format, std::ostream& o_Out) {
    const std::vector<Row> rows = Rows(i_F);
    const int per = i_F.Used.GamesPerPlayer;
    // Only careers that reached their last game count here; one cut short by the game total is
    // left out of the reach figures.
    const std::vector<double> finals = i_F.BalancesAfter(per - 1);
    // Share of careers whose balance reached each suffix by their last game.
    std::vector<double> reach;
    for (std::size_t s = 0; s < k_Suffixes.size(); ++s) {
        const double threshold = std::pow(1000.0, static_cast<double>(s + 1));
        // The shares are cumulative: a final balance of 2.5M counts for both K and M. Only the
        // final balance is looked at, not an earlier peak.
        const auto n = std::count_if(finals.begin(), finals.end(), [&](double v) { return v >= threshold; });
        reach.push_back(finals.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(finals.size()));
    }

    if (i_Format == Format::Json) {
        nlohmann::json out;
        out["games"] = i_F.Used.Games;
        out["seed"] = i_F.Used.Seed;
        out["players"] = i_F.Players;
        out["games_per_player"] = per;
        out["duels"] = i_F.Duels;
        out["rounds"] = i_F.Rounds;
        out["mercy_spins"] = i_F.MercySpins;
        nlohmann::json list = nlohmann::json::array();
        for (const Row& r : rows) {
            const auto [lo, hi] = r.R.Interval();
            nlohmann::json j{{"section", r.Section}, {"key", r.Key},  {"n", r.R.Trials},
                             {"rate", r.R.Value()},  {"low", lo},     {"high", hi}};
            // The two keys are present only in the fire rate entries, so a reader must not expect
            // them in every one.
            if (r.Formula >= 0) {
                j["formula"] = r.Formula;
                j["outside"] = r.Outside;
            }
            list.push_back(std::move(j));
        }
        out["rates"] = std::move(list);
        nlohmann::json money = nlohmann::json::array();
        for (int g = 0; g < per; ++g) {
            const std::vector<double> b = i_F.BalancesAfter(g);
            money.push_back({{"game", g + 1}, {"p25", Quantile(b, 0.25)}, {"median", Quantile(b, 0.5)},
                             {"p75", Quantile(b, 0.75)}});
        }
        out["balance"] = std::move(money);
        nlohmann::json shares;
        for (std::size_t s = 0; s < k_Suffixes.size(); ++s) shares[k_Suffixes[s]] = reach[s];
        out["reach"] = std::move(shares);
        o_Out << out.dump(1) << '\n';
        return;
    }

    if (i_Format == Format::Csv) {
        // Every line keeps these eight columns, leaving unused ones empty. Balance lines reuse
        // them: n is the number of careers, rate the median, low and high the quartiles.
        o_Out << "section,key,n,rate,low,high,formula,outside\n";
        for (const Row& r : rows) {
            const auto [lo, hi] = r.R.Interval();
            o_Out << r.Section << ',' << r.Key << ',' << r.R.Trials << ',' << r.R.Value() << ',' << lo << ',' << hi
                  << ',';
            if (r.Formula >= 0) o_Out << r.Formula << ',' << (r.Outside ? 1 : 0);
            else o_Out << ',';
            o_Out << '\n';
        }
        for (int g = 0; g < per; ++g) {
            const std::vector<double> b = i_F.BalancesAfter(g);
            o_Out << "balance,game " << (g + 1) << ',' << b.size() << ',' << Quantile(b, 0.5) << ','
                  << Quantile(b, 0.25) << ',' << Quantile(b, 0.75) << ",,\n";
        }
        for (std::size_t s = 0; s < k_Suffixes.size(); ++s)
            o_Out << "reach," << k_Suffixes[s] << ',' << finals.size() << ',' << reach[s] << ",,,,\n";
        return;
    }

    o_Out << i_F.Used.Games << " games by " << i_F.Players << " players of " << per << " games, seed "
          << i_F.Used.Seed << ": " << i_F.Duels << " duels, " << i_F.Rounds << " rounds\n";
    // Remembers the last section printed, so each heading appears once, before its first row.
    std::string section;
    char line[160];
    for (const Row& r : rows) {
        if (r.Section != section) {
            section = r.Section;
            if (section == "match") o_Out << "\nwin rate per tournament match (95% interval)\n";
            else if (section == "tournament") o_Out << "\ntournaments won\n";
            else if (section == "level") o_Out << "\nwin rate per match by stored level\n";
            else if (section == "streak") o_Out << "\nwin rate per match by win streak\n";
            else if (section == "bots") o_Out << "\nwin rate per duel by number of bots\n";
            else if (section == "bet-share") o_Out << "\nbet duel win rate by bet share of the balance\n";
            else if (section == "fire-human" || section == "fire-bot")
                o_Out << "\nfire rate of the " << (section == "fire-bot" ? "bots" : "player")
                      << " by luck and loaded chambers, beside the luck rule (! outside the interval)\n";
        }
        const auto [lo, hi] = r.R.Interval();
        std::snprintf(line, sizeof line, "  %-20s %10lld  %6s%%  [%6s, %6s]", r.Key.c_str(),
                      static_cast<long long>(r.R.Trials), Percent(r.R.Value()).c_str(), Percent(lo).c_str(),
                      Percent(hi).c_str());
        o_Out << line;
        if (r.Formula >= 0) o_Out << "  rule " << Percent(r.Formula) << '%' << (r.Outside ? "  !" : "");
        o_Out << '\n';
    }
    if (i_F.MercySpins) o_Out << "  (" << i_F.MercySpins << " bot spins at a player of luck 100 miss by the mercy rule)\n";
    o_Out << "\nbalance after each game: median [25%, 75%]\n";
    for (int g = 0; g < per; ++g) {
        const std::vector<double> b = i_F.BalancesAfter(g);
        o_Out << "  game " << (g + 1) << ": " << MoneyText(Quantile(b, 0.5)) << " [" << MoneyText(Quantile(b, 0.25))
              << ", " << MoneyText(Quantile(b, 0.75)) << "]\n";
    }
    o_Out << "\nshare of players reaching each suffix after " << per << " games\n";
    for (std::size_t s = 0; s < k_Suffixes.size(); ++s) o_Out << "  " << k_Suffixes[s] << ": " << Percent(reach[s]) << "%\n";
}
