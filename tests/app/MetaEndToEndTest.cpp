// Plays many scripted games with the real program and checks that what the store holds at the
// end agrees with what the transcript says the player bought, won, selected and tried.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "game/MoneyConverter.h"

namespace fs = std::filesystem;

namespace {

// Returns what the program prints on standard output; standard error is dropped so that it cannot
// mix with the transcript. o_Status becomes the exit status, or -1 after a signal, and keeps the
// caller's value when the pipe cannot be opened.
std::string RunProgram(const std::string& i_Args, int& o_Status) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RD_APP_PATH) + " " + i_Args + " 2>/dev/null";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // The output has been read to its end by now, so the program is not cut off while still
    // writing; pclose then waits for it and hands over its status.
    const int status = pclose(pipe);
    o_Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// Starts as a new player's state, with gun 0 and outfit 0 owned and selected, and is moved on by
// each transcript line that matters. The counters only prove that the run exercised each kind of
// action.
struct Expected {
    std::set<std::string> Owned{"GUN0", "OUTFIT0"};
    int SelectedGun = 0;
    int SelectedOutfit = 0;
    std::string Balance;
    int Purchases = 0;
    int Rewards = 0;
    int Trials = 0;
    int Selections = 0;
    int Spins = 0;
    int Chests = 0;

    void Select(const std::string& i_Kind, int i_Index) { (i_Kind == "gun" ? SelectedGun : SelectedOutfit) = i_Index; }
    // Builds the names the store uses as keys, gun 3 giving "GUN3", so the two sets of owned items
    // can be compared directly.
    void Own(const std::string& i_Kind, int i_Index) { Owned.insert((i_Kind == "gun" ? "GUN" : "OUTFIT") + std::to_string(i_Index)); }
};

// What the transcript's lines say about ownership, selection and the balance.
Expected ReadTranscript(const std::string& i_Transcript, std::vector<std::string>& o_Problems) {
    Expected expected;
    const std::regex buy(R"(^buy (gun|outfit) (\d+) .* for \$(\S+)$)");
    // Covers only the start of a line, which is why it is used with regex_search while the
    // patterns for whole lines use regex_match.
    const std::regex select(R"(^select (gun|outfit) (\d+) )");
    const std::regex claim(R"(^claim reward \S+ (gun|outfit) (\d+) .*, selected$)");
    const std::regex tryOnce(R"(^try (gun|outfit) (\d+) .* once for a video$)");
    const std::regex balance(R"(^balance (-?\$\S+)$)");
    std::istringstream lines(i_Transcript);
    std::string line;
    std::smatch m;
    // A "try" line only announces the offer. The item is remembered here until a later advert line
    // tells whether the reward was granted; -1 means that no offer is open.
    std::string pendingTrialKind;
    int pendingTrial = -1;
    bool purchaseAwaitsBalance = false;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, buy)) {
            // A bought item is also put on at once: "buy gun 3 ... for $5" adds GUN3 and makes 3
            // the selected gun.
            expected.Own(m[1], std::stoi(m[2]));
            expected.Select(m[1], std::stoi(m[2]));
            ++expected.Purchases;
            purchaseAwaitsBalance = true;
        } else if (std::regex_search(line, m, select)) {
            expected.Select(m[1], std::stoi(m[2]));
            ++expected.Selections;
        } else if (std::regex_match(line, m, claim)) {
            expected.Own(m[1], std::stoi(m[2]));
            expected.Select(m[1], std::stoi(m[2]));
            ++expected.Rewards;
        } else if (line.rfind("claim reward GOLD", 0) == 0) {
            ++expected.Rewards;
        } else if (std::regex_match(line, m, tryOnce)) {
            pendingTrialKind = m[1];
            pendingTrial = std::stoi(m[2]);
        } else if (line == "advert rewarded TryOnce watched: reward granted" && pendingTrial >= 0) {
            // A trial selects the item without adding it to Owned, so the store must not list it
            // as owned either.
            expected.Select(pendingTrialKind, pendingTrial);
            ++expected.Trials;
            pendingTrial = -1;
        } else if ((line.rfind("advert rewarded TryOnce", 0) == 0 && line.find(" shown") == std::string::npos) ||
                   line == "no advert came") {
            // The advert ended without a reward, or none came, so the offer lapses and the
            // selection stays. A line with " shown" is only a step on the way and leaves the offer
            // open.
            pendingTrial = -1;
        } else if (std::regex_match(line, m, balance)) {
            // Each balance line replaces the one before, so the last one is what the store is
            // compared with.
            expected.Balance = m[1];
            if (expected.Balance[0] == '-') o_Problems.push_back("the balance went below zero: " + line);
            purchaseAwaitsBalance = false;
        } else if (line.rfind("wheel stops on segment", 0) == 0) {
            ++expected.Spins;
        } else if (line == "open the daily chest" || line == "open the video chest") {
            ++expected.Chests;
        }
    }
    // A purchase sets the flag and the next balance line clears it; still set here, it means no
    // balance was printed after the last purchase.
    if (purchaseAwaitsBalance) o_Problems.push_back("a purchase left the balance unchanged");
    return expected;
}

} // namespace

TEST(MetaEndToEndTest, StoredOwnershipSelectionAndBalanceAgreeWithTheTranscriptOverManyGames) {
    const fs::path dir = fs::temp_directory_path() / ("rd-meta-e2e-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    int status = -1;
    const std::string transcript =
        RunProgram("--autoplay all --games 16 --seed 7 --clock-start \"2026-02-01 08:30:00\" --data-dir " + dir.string(), status);
    // On failure only the last 2000 characters are shown, and a shorter transcript is shown whole.
    ASSERT_EQ(status, 0) << transcript.substr(transcript.size() > 2000 ? transcript.size() - 2000 : 0);
    std::vector<std::string> problems;
    const Expected expected = ReadTranscript(transcript, problems);
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The run did what a player does between games.
    EXPECT_GT(expected.Purchases, 0);
    EXPECT_GT(expected.Rewards, 0);
    EXPECT_GT(expected.Selections, 0);
    EXPECT_GT(expected.Trials, 0);
    EXPECT_GT(expected.Spins, 0);
    EXPECT_GT(expected.Chests, 0);
    EXPECT_NE(transcript.find("clock jumps"), std::string::npos);

    // A second process reads the same data folder, so what is checked is what the first run really
    // saved to disk.
    const std::string dump = RunProgram("--dump-store --data-dir " + dir.string(), status);
    ASSERT_EQ(status, 0);
    std::map<std::string, std::string> stored;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        // The fields are separated by tabs. The value takes the rest of the line, so a tab inside
        // it is kept.
        std::istringstream fields(line);
        std::string key, kind, value;
        std::getline(fields, key, '\t');
        std::getline(fields, kind, '\t');
        std::getline(fields, value);
        stored[key] = value;
    }
    std::set<std::string> owned;
    const std::regex ownership(R"(^(GUN|OUTFIT)\d+$)");
    // A key counts as owned only with the value "1"; an item stored with another value is left
    // out.
    for (const auto& [key, value] : stored)
        if (std::regex_match(key, ownership) && value == "1") owned.insert(key);
    EXPECT_EQ(owned, expected.Owned);
    // A key that is absent counts as 0, the same as the starting selection in Expected.
    const auto number = [&](const std::string& i_Key) { return stored.count(i_Key) ? std::stoi(stored[i_Key]) : 0; };
    EXPECT_EQ(number("SelectedGun"), expected.SelectedGun);
    EXPECT_EQ(number("SelectedOutfit"), expected.SelectedOutfit);
    // The amounts go in from the largest unit to the smallest. Without a stored "Kilos" that unit
    // counts as 1, while the others fall back to 0.
    const MoneyConverter money(number("Sextillion"), number("Quintillion"), number("Quadrillion"), number("Trillion"),
                               number("Billion"), number("Million"), stored.count("Kilos") ? number("Kilos") : 1,
                               number("Coins"));
    EXPECT_EQ("$" + money.GetString(), expected.Balance);
    fs::remove_all(dir);
}
