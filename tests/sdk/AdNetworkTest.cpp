/*
 * Exercises the simulated advert network against a clock that only the test moves, so latencies,
 * outcomes and the order of notifications can be checked exactly. The fixture builds a network,
 * subscribes a recorder to its notifications and steps time frame by frame, pumping after each
 * step. Handlers run on the network's worker thread, so notes and log lines are shared under a
 * mutex. A network must be given a valid key and initialised before it loads or shows anything.
 * The last tests cover reading the settings from text and JSON and the messages for bad input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "sdk/ads/AdNetwork.h"

using namespace sdk::ads;

namespace {

// 86 characters of the accepted class; its runs of six characters do not occur in plain words.
const std::string k_Key = [] {
    std::string key;
    while (key.size() < AdNetwork::k_SdkKeyLength) key += "Q7x-K9_zW2";
    // The ten-character pattern overshoots to 90 characters after nine rounds, so the key is cut
    // back to the exact length.
    key.resize(AdNetwork::k_SdkKeyLength);
    return key;
}();

constexpr double k_Frame = 0.125; // exact in binary, so stepped times compare exactly

// Certain outcomes with distinct latencies.
AdNetworkSettings Certain() {
    AdNetworkSettings settings;
    settings.FillRate = 1;
    settings.NetworkErrorRate = 0;
    settings.DisplayFailureRate = 0;
    // The times are whole multiples of k_Frame (4, 8, 2 and 12 frames), so stepping lands exactly
    // on each due moment.
    settings.InitLatencySeconds = 0.5;
    settings.LoadLatencySeconds = 1;
    settings.ShowLatencySeconds = 0.25;
    settings.AdvertLengthSeconds = 1.5;
    return settings;
}

int Code(eAdErrorCode i_Code) { return static_cast<int>(i_Code); }

// Whether some run of six characters of the key appears in the text.
bool ShowsPartOf(const std::string& i_Text, const std::string& i_Key) {
    // Writing the bound as i + 6 avoids unsigned wrap-around for short keys. An 86-character key
    // gives 81 runs; a key under six characters gives none, so the result is false.
    for (std::size_t i = 0; i + 6 <= i_Key.size(); ++i)
        if (i_Text.find(i_Key.substr(i, 6)) != std::string::npos) return true;
    return false;
}

// A frame loop around one network: the time source moves only when the test steps it, and the
// network is pumped after every frame. Every notification is recorded with its time and thread.
class AdNetworkTest : public ::testing::Test {
protected:
    struct Note {
        double Time;
        std::string What;
        std::thread::id Thread;
    };

    // The sink takes the mutex because lines may be logged from the worker thread while the test
    // thread reads the log.
    void SetUp() override {
        engine::Log::SetSink([this](engine::Log::Level, std::string_view i_Line) {
            std::lock_guard lock(m_Mutex);
            m_Log += std::string(i_Line) + "\n";
        });
    }
    void TearDown() override {
        // Destroyed by hand while the sink and the members it records into still exist. Members
        // are destroyed in reverse order, so left to the destructor the network would outlive the
        // mutex and the notes.
        network.reset();
        engine::Log::SetSink({});
    }

    // The old network goes first, so none of its notifications can land among the new one's notes.
    // Time restarts at 0, which makes runs comparable. The log is not cleared, so a log check also
    // sees lines from earlier networks of the same test.
    AdNetwork& Make(const AdNetworkSettings& i_Settings, uint64_t i_Seed = 1) {
        network.reset();
        time = 0;
        Forget();
        network = std::make_unique<AdNetwork>(i_Settings, i_Seed, [this] { return time.load(); });
        Attach(*network);
        return *network;
    }

    // Also checks that initialisation finishes exactly at its latency and raises a single
    // notification, then drops that note so tests start with an empty record.
    AdNetwork& MakeInitialised(const AdNetworkSettings& i_Settings, uint64_t i_Seed = 1) {
        Make(i_Settings, i_Seed);
        network->SetSdkKey(k_Key);
        network->Initialize();
        RunFor(i_Settings.InitLatencySeconds);
        EXPECT_TRUE(network->IsInitialized());
        EXPECT_EQ(Whats(), (std::vector<std::string>{"initialised"}));
        Forget();
        return *network;
    }

    // Drops the notes so far, so the next expectation is about what follows.
    void Forget() {
        std::lock_guard lock(m_Mutex);
        m_Notes.clear();
    }

    // Rounds to whole frames, so 1.5 seconds is 12 pumps and 0 seconds is none. Tests read the
    // notes right after this, relying on Pump() returning only once the due handlers have run.
    void RunFor(double i_Seconds) {
        for (long frame = std::lround(i_Seconds / k_Frame); frame > 0; --frame) {
            // A separate load and store is enough, because only the test thread writes the time.
            time = time + k_Frame;
            network->Pump();
        }
    }

    // Returns a copy taken under the lock, so callers can walk it without holding the mutex.
    std::vector<Note> Notes() {
        std::lock_guard lock(m_Mutex);
        return m_Notes;
    }
    std::vector<std::string> Whats() {
        std::vector<std::string> whats;
        for (const Note& note : Notes()) whats.push_back(note.What);
        return whats;
    }
    // "<time> <what>" lines: a run's full record.
    std::vector<std::string> Timeline() {
        std::vector<std::string> lines;
        for (const Note& note : Notes()) lines.push_back(std::to_string(note.Time) + " " + note.What);
        return lines;
    }
    std::string Log() {
        std::lock_guard lock(m_Mutex);
        return m_Log;
    }
    // Matches by substring: "loaded" counts interstitial and rewarded loads alike but not "load
    // failed", and "displayed" does not match "display failed".
    std::size_t CountOf(const std::string& i_Part) {
        const auto whats = Whats();
        return std::count_if(whats.begin(), whats.end(),
                             [&](const std::string& i_What) { return i_What.find(i_Part) != std::string::npos; });
    }

    // Atomic because Record() reads it on the worker thread.
    std::atomic<double> time{0};
    std::unique_ptr<AdNetwork> network;

private:
    // Runs inside the notification handlers, so the thread id it stores is that of the thread
    // raising the notification.
    void Record(std::string i_What) {
        std::lock_guard lock(m_Mutex);
        m_Notes.push_back({time.load(), std::move(i_What), std::this_thread::get_id()});
    }
    void Attach(AdNetwork& io_Network) {
        io_Network.OnInitialized.Subscribe([this](const SdkConfiguration&) { Record("initialised"); });
        // Both advert kinds have the same set of notifications, so one loop subscribes to both and
        // the kind becomes the first word of the note.
        for (auto [name, notifications] : {std::pair{"interstitial", &io_Network.Interstitials},
                                           std::pair{"rewarded", &io_Network.RewardedVideos}}) {
            // Each handler keeps its own copy of the kind, since it is called long after this loop
            // has ended.
            const std::string kind = name;
            notifications->OnLoaded.Subscribe([this, kind](const std::string& u) { Record(kind + " loaded " + u); });
            notifications->OnLoadFailed.Subscribe([this, kind](const std::string& u, const AdError& e) {
                Record(kind + " load failed " + u + " " + std::to_string(Code(e.Code)));
            });
            notifications->OnDisplayFailed.Subscribe([this, kind](const std::string& u, const AdError& e) {
                Record(kind + " display failed " + u + " " + std::to_string(Code(e.Code)));
            });
            notifications->OnDisplayed.Subscribe([this, kind](const std::string& u) { Record(kind + " displayed " + u); });
            notifications->OnClicked.Subscribe([this, kind](const std::string& u) { Record(kind + " clicked " + u); });
            notifications->OnHidden.Subscribe([this, kind](const std::string& u) { Record(kind + " hidden " + u); });
        }
        // The label carries the placement given to the show, so a "Revive" video leaves the note
        // "reward r Revive 1".
        io_Network.OnRewardReceived.Subscribe([this](const std::string& u, const AdReward& r) {
            Record("reward " + u + " " + r.Label + " " + std::to_string(r.Amount));
        });
        // Only failed banner loads are recorded. A banner that loads leaves no note, so tests look
        // at Banners() for it.
        io_Network.OnBannerLoadFailed.Subscribe([this](const std::string& u, const AdError& e) {
            Record("banner load failed " + u + " " + std::to_string(Code(e.Code)));
        });
    }

    // Guards both m_Notes and m_Log.
    std::mutex m_Mutex;
    std::vector<Note> m_Notes;
    std::string m_Log;
};

TEST_F(AdNetworkTest, TheKeyMustBe86LettersDigitsDashesOrUnderscoresAndIsNeverLogged) {
    struct Case {
        const char* Name;
        std::string Key;
        const char* Reason; // empty: accepted
    };
    // Replacing a character in place keeps the length at 86, so these keys can fail only on the
    // character rule.
    std::string withSpace = k_Key, withPlus = k_Key;
    withSpace[40] = ' ';
    withPlus[0] = '+';
    // The non-ASCII key is 84 characters plus one two-byte letter: 86 bytes, so it passes the
    // length check and is refused for its characters.
    const std::vector<Case> cases{
        {"valid", k_Key, ""},
        {"one short", k_Key.substr(0, 85), "85 characters long"},
        {"one long", k_Key + "A", "87 characters long"},
        {"empty", "", "0 characters long"},
        {"a space", withSpace, "other than letters, digits"},
        {"a plus", withPlus, "other than letters, digits"},
        {"non-ASCII", k_Key.substr(0, 84) + "\xC3\xA9", "other than letters, digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool accepted = std::string(c.Reason).empty();
        Make(Certain());
        network->SetSdkKey(c.Key);
        network->Initialize();
        network->SetSdkKey(k_Key); // too late: a refused network stays refused
        network->Initialize();
        // One second covers the 0.5 second initialisation, and the two seconds after the load
        // request cover its latency of 1.
        RunFor(1);
        network->LoadInterstitial("unit");
        RunFor(2);
        network->ShowDebugger();
        EXPECT_EQ(network->IsInitialized(), accepted);
        EXPECT_EQ(network->IsInterstitialReady("unit"), accepted);
        const std::string status = network->Debugger().Status;
        if (accepted) {
            // A single "initialised" also shows that the second Initialize() did not start the
            // accepted network over again.
            EXPECT_EQ(Whats(), (std::vector<std::string>{"initialised", "interstitial loaded unit"}));
        } else {
            // A load on a refused network is still answered, with a failure notification rather
            // than silence.
            EXPECT_EQ(Whats(), (std::vector<std::string>{"interstitial load failed unit " +
                                                         std::to_string(Code(eAdErrorCode::NotInitialized))}));
            EXPECT_NE(Log().find("refused the SDK key"), std::string::npos) << Log();
            EXPECT_NE(Log().find(c.Reason), std::string::npos) << Log();
            EXPECT_NE(status.find(c.Reason), std::string::npos) << status;
        }
        // Looks for pieces of the key, not just the whole, so a shortened or partly masked key in
        // a message would fail too.
        EXPECT_FALSE(ShowsPartOf(Log(), c.Key)) << Log();
        EXPECT_FALSE(ShowsPartOf(status, c.Key)) << status;
    }
}

TEST_F(AdNetworkTest, FillZeroNeverLoads) {
    AdNetworkSettings settings = Certain();
    settings.FillRate = 0;
    MakeInitialised(settings);
    for (int i = 0; i < 20; ++i) {
        network->LoadInterstitial("i");
        network->LoadRewardedVideo("r");
        RunFor(1);
        EXPECT_FALSE(network->IsInterstitialReady("i"));
        EXPECT_FALSE(network->IsRewardedVideoReady("r"));
    }
    // With network errors switched off by Certain(), a miss can only be reported as no fill.
    const std::string noFill = " " + std::to_string(Code(eAdErrorCode::NoFill));
    EXPECT_EQ(CountOf("interstitial load failed i" + noFill), 20u);
    EXPECT_EQ(CountOf("rewarded load failed r" + noFill), 20u);
    EXPECT_EQ(CountOf("loaded"), 0u);
}

TEST_F(AdNetworkTest, FillOneLoadsExactlyAfterTheLatency) {
    for (double latency : {0.25, 1.0, 2.5}) {
        SCOPED_TRACE(latency);
        AdNetworkSettings settings = Certain();
        settings.LoadLatencySeconds = latency;
        MakeInitialised(settings);
        const double start = time;
        network->LoadInterstitial("i");
        network->LoadRewardedVideo("r");
        network->LoadRewardedVideo("r"); // already loading: no second load
        // Stops one frame short: at a latency of 0.25 that is one frame in, with nothing loaded
        // and nothing raised yet.
        RunFor(latency - k_Frame);
        EXPECT_FALSE(network->IsInterstitialReady("i"));
        EXPECT_TRUE(Notes().empty());
        RunFor(k_Frame);
        EXPECT_TRUE(network->IsInterstitialReady("i"));
        EXPECT_TRUE(network->IsRewardedVideoReady("r"));
        const auto notes = Notes();
        // Both loads fall due at the same moment and are reported in the order they were
        // requested.
        ASSERT_EQ(Whats(), (std::vector<std::string>{"interstitial loaded i", "rewarded loaded r"}));
        // Exact comparison of doubles works because the start, the latency and the frame are all
        // multiples of 0.125.
        EXPECT_EQ(notes[0].Time, start + latency);
        network->LoadInterstitial("i"); // holds an advert: nothing to load
        RunFor(3);
        EXPECT_EQ(Notes().size(), 2u);
    }
}

TEST_F(AdNetworkTest, NotificationsArriveOnTheNetworksOneWorkerThread) {
    Make(Certain());
    network->SetSdkKey(k_Key);
    network->Initialize();
    RunFor(0.5);
    network->LoadRewardedVideo("r");
    // Loads like any other unit, since Certain() fills every request. The run yields seven notes:
    // initialised, two loads, displayed, clicked, reward and hidden.
    network->LoadInterstitial("missing-fill");
    RunFor(1);
    network->ShowRewardedVideo("r", "Revive");
    RunFor(0.5);
    ASSERT_TRUE(network->Click());
    RunFor(2);
    const auto notes = Notes();
    // Stops here on an empty list, which would make front() below invalid.
    ASSERT_GE(notes.size(), 6u);
    for (const Note& note : notes) {
        EXPECT_NE(note.Thread, std::this_thread::get_id()) << note.What;
        EXPECT_EQ(note.Thread, notes.front().Thread) << note.What;
    }
}

TEST_F(AdNetworkTest, AnAdvertWatchedToTheEndRewardsThenHidesAndCanBeClicked) {
    MakeInitialised(Certain());
    network->LoadRewardedVideo("r");
    RunFor(1);
    Forget();
    // Later times are measured from here: displayed after the show latency at 0.25, ended after
    // 1.5 more seconds at 1.75.
    const double shown = time;
    network->ShowRewardedVideo("r", "Revive");
    EXPECT_FALSE(network->IsRewardedVideoReady("r")); // the show took the advert
    EXPECT_FALSE(network->CurrentAdvert());
    RunFor(0.25);
    // Samples the advert at 0, 0.5 and 1 second on screen. The step after the last sample brings
    // it to its end, so no advert is current once the loop is done.
    for (double left : {1.5, 1.0, 0.5}) {
        const auto advert = network->CurrentAdvert();
        ASSERT_TRUE(advert);
        EXPECT_EQ(advert->Kind, eAdKind::RewardedVideo);
        EXPECT_EQ(advert->Unit, "r");
        EXPECT_EQ(advert->Placement, "Revive");
        EXPECT_EQ(advert->SecondsLeft, left);
        EXPECT_TRUE(advert->Closable);
        RunFor(0.5);
    }
    EXPECT_FALSE(network->CurrentAdvert());
    const auto notes = Notes();
    // The reward and the hidden note share one time, but the reward must come first, so a handler
    // for the hidden advert already knows whether it was earned.
    ASSERT_EQ(Whats(), (std::vector<std::string>{"rewarded displayed r", "reward r Revive 1", "rewarded hidden r"}));
    EXPECT_EQ(notes[0].Time, shown + 0.25);
    EXPECT_EQ(notes[1].Time, shown + 1.75);
    EXPECT_EQ(notes[2].Time, shown + 1.75);

    // An interstitial runs the same way, without a reward; a click is reported while it shows.
    network->LoadInterstitial("i");
    RunFor(1);
    Forget();
    network->ShowInterstitial("i", "None");
    EXPECT_FALSE(network->Click()); // not on screen yet
    RunFor(0.5);
    EXPECT_TRUE(network->Click());
    // Together with the half second before the click this passes the end at 1.75 seconds, so the
    // next click finds nothing on screen.
    RunFor(2);
    EXPECT_FALSE(network->Click());
    EXPECT_EQ(Whats(), (std::vector<std::string>{"interstitial displayed i", "interstitial clicked i",
                                                 "interstitial hidden i"}));
}

TEST_F(AdNetworkTest, ClosingEarlyHidesWithoutRewardAndInterstitialsWaitBeforeTheyCanClose) {
    AdNetworkSettings settings = Certain();
    // Long enough that closing happens well before the natural end.
    settings.AdvertLengthSeconds = 4;
    MakeInitialised(settings);
    network->LoadRewardedVideo("r");
    network->LoadInterstitial("i");
    RunFor(1);
    Forget();

    network->ShowRewardedVideo("r", "Shield");
    // Half a second into the advert: a rewarded video can be closed straight away, at the price of
    // its reward.
    RunFor(0.25 + 0.5);
    EXPECT_TRUE(network->Close());
    EXPECT_FALSE(network->CurrentAdvert());
    EXPECT_FALSE(network->Close());
    RunFor(6); // past the advert's own end: nothing more comes of it
    EXPECT_EQ(Whats(), (std::vector<std::string>{"rewarded displayed r", "rewarded hidden r"}));
    Forget();

    network->ShowInterstitial("i", "None");
    // The interstitial has been on screen for 1.875 seconds and still refuses to close. One more
    // frame makes it 2 seconds, and then it can be closed.
    RunFor(0.25 + 1.875);
    EXPECT_FALSE(network->CurrentAdvert()->Closable);
    EXPECT_FALSE(network->Close());
    RunFor(k_Frame);
    EXPECT_TRUE(network->CurrentAdvert()->Closable);
    EXPECT_TRUE(network->Close());
    // Gives the network a pump to raise the hidden notification before the notes are compared.
    RunFor(k_Frame);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"interstitial displayed i", "interstitial hidden i"}));
}

TEST_F(AdNetworkTest, ShowsThatFailToDisplay) {
    // Builds the exact note the recorder writes for a failed rewarded show, including the numeric
    // error code.
    const auto failed = [](const char* i_Unit, eAdErrorCode i_Code) {
        return std::string("rewarded display failed ") + i_Unit + " " + std::to_string(Code(i_Code));
    };
    {
        SCOPED_TRACE("the display failure draw");
        AdNetworkSettings settings = Certain();
        // Makes the display draw fail every time; loading still succeeds, so the failure comes
        // from the show alone.
        settings.DisplayFailureRate = 1;
        MakeInitialised(settings);
        network->LoadRewardedVideo("r");
        RunFor(1);
        network->ShowRewardedVideo("r", "Revive");
        RunFor(3);
        EXPECT_EQ(Whats(), (std::vector<std::string>{"rewarded loaded r", failed("r", eAdErrorCode::DisplayFailed)}));
        // Unlike a show refused because the screen is busy, a failed display uses up the loaded
        // advert.
        EXPECT_FALSE(network->IsRewardedVideoReady("r"));
        network->LoadRewardedVideo("r"); // the screen is free again
        RunFor(1);
        network->ShowRewardedVideo("r", "Revive");
        RunFor(1);
        EXPECT_EQ(CountOf("display failed r"), 2u);
    }
    {
        SCOPED_TRACE("nothing loaded");
        MakeInitialised(Certain());
        // Nothing was ever requested for this unit, so the show is answered with the not-ready
        // code.
        network->ShowRewardedVideo("r", "Revive");
        RunFor(1);
        EXPECT_EQ(Whats(), (std::vector<std::string>{failed("r", eAdErrorCode::NotReady)}));
    }
    {
        SCOPED_TRACE("another advert on screen");
        MakeInitialised(Certain());
        network->LoadRewardedVideo("a");
        network->LoadRewardedVideo("b");
        RunFor(1);
        network->ShowRewardedVideo("a", "Revive");
        // Brings the first video on screen, so the second show collides with an advert that is
        // really playing.
        RunFor(0.25);
        network->ShowRewardedVideo("b", "Shield");
        RunFor(0.25);
        EXPECT_EQ(network->CurrentAdvert()->Unit, "a");
        EXPECT_TRUE(network->IsRewardedVideoReady("b")); // the refused show did not take its advert
        EXPECT_EQ(CountOf(failed("b", eAdErrorCode::AdvertShowing)), 1u);
    }
    {
        SCOPED_TRACE("not initialised");
        // Make() alone never calls Initialize(), so even the show is refused, with its own error
        // code.
        Make(Certain());
        network->ShowRewardedVideo("r", "Revive");
        RunFor(1);
        EXPECT_EQ(Whats(), (std::vector<std::string>{failed("r", eAdErrorCode::NotInitialized)}));
    }
}

TEST_F(AdNetworkTest, TheSameSeedAndStepsReplayTheSameOutcomesAtTheSameTimes) {
    // Starts a fresh network at time 0 with the given seed and returns the timed record. Both the
    // seed and the sequence of calls and steps must match for two runs to agree.
    const auto run = [this](uint64_t i_Seed) {
        AdNetworkSettings settings = Certain();
        settings.FillRate = 0.6;
        settings.NetworkErrorRate = 0.2;
        settings.DisplayFailureRate = 0.3;
        settings.AdvertLengthSeconds = 1;
        settings.BannerFills = true;
        MakeInitialised(settings, i_Seed);
        for (int round = 0; round < 30; ++round) {
            network->LoadRewardedVideo("r");
            network->LoadInterstitial("i");
            network->CreateBanner("b");
            // Lets the loads finish. A rewarded video then needs 0.25 + 1 seconds, which fits in
            // the 1.5 that follow, so the screen is free again before the interstitial is shown.
            RunFor(1);
            if (network->IsRewardedVideoReady("r")) network->ShowRewardedVideo("r", "Revive");
            RunFor(1.5);
            if (network->IsInterstitialReady("i")) network->ShowInterstitial("i", "None");
            RunFor(1.5);
        }
        return Timeline();
    };
    const auto first = run(7);
    // Compares the times as well as the events, because each line of the record starts with its
    // time.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    // The run mixes every outcome, so the comparison means something.
    run(7);
    // CountOf() reads only the current notes, and the seed 8 run had replaced those of seed 7,
    // hence the repeated run just before.
    for (const char* outcome : {"loaded", "load failed", "display failed", "displayed", "reward", "banner load failed"})
        EXPECT_GT(CountOf(outcome), 0u) << outcome;
    EXPECT_GT(CountOf("failed r " + std::to_string(Code(eAdErrorCode::NoFill))), 0u);
    EXPECT_GT(CountOf("failed r " + std::to_string(Code(eAdErrorCode::NetworkError))), 0u);
}

TEST_F(AdNetworkTest, ALongFrameRaisesEverythingDueInTheOrderItCameDue) {
    MakeInitialised(Certain());
    network->LoadRewardedVideo("r");
    RunFor(1);
    network->LoadInterstitial("late");          // due in 1 s
    network->ShowRewardedVideo("r", "Revive"); // displayed in 0.25 s, ends 1.5 s later
    // Jumps in one step instead of using RunFor(), so four due moments fall into a single Pump().
    time = time + 3;
    network->Pump();
    // Measured from the show, the display is due at 0.25, the other load at 1 and the end at 1.75.
    // The advert's end counts from when its display was due, not from when the late pump ran;
    // otherwise it would not be over yet.
    EXPECT_EQ(Whats(), (std::vector<std::string>{"rewarded loaded r", "rewarded displayed r", "interstitial loaded late",
                                                 "reward r Revive 1", "rewarded hidden r"}));
}

TEST_F(AdNetworkTest, HandlersMayCallTheNetworkButNotPumpIt) {
    AdNetworkSettings settings = Certain();
    MakeInitialised(settings);
    // As an adapter does: a new load from the hidden handler, on the worker thread.
    network->RewardedVideos.OnHidden.Subscribe([this](const std::string& i_Unit) {
        // The load request comes from inside a notification, so the network must accept calls from
        // its worker without locking up.
        network->LoadRewardedVideo(i_Unit);
        // Pumping from a handler must not run or hang. It leaves a log line, checked below, and
        // the rest of the run goes on as usual.
        network->Pump();
    });
    network->LoadRewardedVideo("r");
    RunFor(1);
    network->ShowRewardedVideo("r", "Revive");
    // The show latency, the advert's length and the second load's latency, added up: the reload
    // finishes exactly on the last frame.
    RunFor(0.25 + 1.5 + 1);
    EXPECT_TRUE(network->IsRewardedVideoReady("r"));
    EXPECT_EQ(CountOf("rewarded loaded r"), 2u);
    EXPECT_NE(Log().find("Pump() from a notification handler"), std::string::npos);

    // A handler that asks again at once, with no latency, gets one answer per pump.
    settings.FillRate = 0;
    // With no latency the repeated request is due at once. If a pump kept serving requests made by
    // its own handlers, it would never return.
    settings.LoadLatencySeconds = 0;
    MakeInitialised(settings);
    network->Interstitials.OnLoadFailed.Subscribe(
        [this](const std::string& i_Unit, const AdError&) { network->LoadInterstitial(i_Unit); });
    network->LoadInterstitial("i");
    // Three pumps must give one, two and three failures: a request made during a pump waits for
    // the next one.
    for (int pump = 1; pump <= 3; ++pump) {
        RunFor(k_Frame);
        EXPECT_EQ(CountOf("interstitial load failed i"), static_cast<std::size_t>(pump));
    }
}

TEST_F(AdNetworkTest, DeliverHandsOverOnlyWhatIsDueAndOperationsSeeTheWholeHandOver) {
    MakeInitialised(Certain());
    // The counterpart of RunFor() for Deliver(), which hands due notifications to the worker
    // without waiting for them to be handled.
    const auto deliverFor = [this](double i_Seconds) {
        for (long frame = std::lround(i_Seconds / k_Frame); frame > 0; --frame) {
            time = time + k_Frame;
            network->Deliver();
        }
    };
    // Initialisation has already caused hand-overs, so later counts are compared with this
    // starting value.
    const uint64_t idle = network->HandOvers();
    deliverFor(3);
    EXPECT_EQ(network->HandOvers(), idle) << "nothing was due";

    network->LoadRewardedVideo("r");
    // One frame before the load is due, Deliver() must still leave the worker alone.
    deliverFor(1 - k_Frame);
    EXPECT_EQ(network->HandOvers(), idle);
    EXPECT_FALSE(network->IsRewardedVideoReady("r"));
    deliverFor(k_Frame);
    EXPECT_EQ(network->HandOvers(), idle + 1);
    // The next operation waits for the hand-over in flight, so it sees the load finished.
    EXPECT_TRUE(network->IsRewardedVideoReady("r"));
    // Waits until the handlers have finished, so the notes read next are complete.
    network->Settle();
    EXPECT_EQ(Whats(), (std::vector<std::string>{"rewarded loaded r"}));
    EXPECT_NE(Notes()[0].Thread, std::this_thread::get_id());
    EXPECT_NE(Log().find("ad network: rewarded video \"r\" loaded"), std::string::npos) << Log();
    // The counter must not move again once the load has been reported.
    deliverFor(2);
    EXPECT_EQ(network->HandOvers(), idle + 1);
}

TEST_F(AdNetworkTest, AWithdrawnShowRaisesNothingAndGivesItsAdvertBack) {
    MakeInitialised(Certain());
    network->LoadRewardedVideo("r");
    RunFor(1);
    Forget();
    network->ShowRewardedVideo("r", "Revive");
    EXPECT_FALSE(network->IsRewardedVideoReady("r"));
    // Withdrawn before any pump, while the show latency is still running. The result tells the
    // caller that nothing will be raised for this show.
    EXPECT_TRUE(network->WithdrawRewardedVideo("r"));
    RunFor(3);
    EXPECT_TRUE(Notes().empty());
    // The same advert is ready again without a new load, so it can be shown a second time below.
    EXPECT_TRUE(network->IsRewardedVideoReady("r"));

    // One on screen plays on; a refused show is withdrawn before its failure is raised.
    network->ShowRewardedVideo("r", "Revive");
    RunFor(0.25);
    // Once displayed, the show can no longer be taken back, and its reward and hidden
    // notifications still follow.
    EXPECT_FALSE(network->WithdrawRewardedVideo("r"));
    // This show is bound to fail, but the failure waits for a pump. Withdrawing it first means no
    // display failure appears in the final list.
    network->ShowRewardedVideo("never-loaded", "Shield");
    EXPECT_TRUE(network->WithdrawRewardedVideo("never-loaded"));
    RunFor(3);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"rewarded displayed r", "reward r Revive 1", "rewarded hidden r"}));
}

TEST_F(AdNetworkTest, BannersLoadShowHideAndFail) {
    Make(Certain());
    // Without initialisation the banner fails with a notification, like the other advert kinds.
    network->CreateBanner("b");
    RunFor(1);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"banner load failed b " +
                                                 std::to_string(Code(eAdErrorCode::NotInitialized))}));

    MakeInitialised(Certain());
    network->CreateBanner("b");
    // Colour, placement and visibility are set while the banner is still loading and must be kept
    // until it has loaded.
    network->SetBannerBackgroundColor("b", engine::Color::White());
    network->SetBannerPlacement("b", "banner_android");
    network->ShowBanner("b");
    network->ShowBanner("unknown"); // no such banner: ignored
    ASSERT_EQ(network->Banners().size(), 1u);
    // A copy of the state at this moment. Later checks call Banners() again to see changes.
    BannerState banner = network->Banners()[0];
    EXPECT_EQ(banner.Unit, "b");
    EXPECT_EQ(banner.Placement, "banner_android");
    EXPECT_EQ(banner.BackgroundColor, engine::Color::White());
    EXPECT_TRUE(banner.Visible);
    EXPECT_FALSE(banner.Loaded);
    RunFor(1);
    EXPECT_TRUE(network->Banners()[0].Loaded);
    network->HideBanner("b");
    EXPECT_FALSE(network->Banners()[0].Visible);
    network->DestroyBanner("b");
    EXPECT_TRUE(network->Banners().empty());
    // Holds although the banner did load, because the recorder listens only for banner failures.
    EXPECT_TRUE(Notes().empty());

    AdNetworkSettings noBanners = Certain();
    // Refuses banners on its own: the fill rate is still 1, yet the load ends in no fill.
    noBanners.BannerFills = false;
    MakeInitialised(noBanners);
    network->CreateBanner("gone");
    network->DestroyBanner("gone"); // destroyed before its load ends: no notification
    network->CreateBanner("b");
    network->CreateBanner("b"); // created again: only the second load reports
    // Long enough for the destroyed banner's load and the replaced one to have reported, had they
    // not been cancelled.
    RunFor(2);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"banner load failed b " + std::to_string(Code(eAdErrorCode::NoFill))}));
    EXPECT_FALSE(network->Banners()[0].Loaded);
}

TEST_F(AdNetworkTest, TheDebuggerReportsItOpenedAndShowsTheUnits) {
    MakeInitialised(Certain());
    network->LoadInterstitial("i");
    network->CreateBanner("b");
    EXPECT_FALSE(network->Debugger().IsOpen);
    network->ShowDebugger();
    EXPECT_NE(Log().find("debugger opened"), std::string::npos);
    // A snapshot, which is why it is fetched again after the loads have finished.
    DebuggerScreen screen = network->Debugger();
    EXPECT_TRUE(screen.IsOpen);
    EXPECT_EQ(screen.Status, "initialised");
    EXPECT_EQ(screen.Settings.LoadLatencySeconds, 1);
    ASSERT_EQ(screen.Units.size(), 2u);
    // The interstitial is listed before the banner. Finished units use different words: "ready"
    // for an interstitial, "loaded" for a banner.
    EXPECT_EQ(screen.Units[0].Kind + " " + screen.Units[0].Unit + " " + screen.Units[0].State, "interstitial i loading");
    EXPECT_EQ(screen.Units[1].Kind + " " + screen.Units[1].Unit + " " + screen.Units[1].State, "banner b loading");
    RunFor(1);
    screen = network->Debugger();
    EXPECT_EQ(screen.Units[0].State, "ready");
    EXPECT_EQ(screen.Units[1].State, "loaded");
    network->CloseDebugger();
    EXPECT_FALSE(network->Debugger().IsOpen);
}

TEST(AdNetworkSettingsTest, ReadsTextAndJson) {
    // The plain "latency" key sets the init, load and show latencies together but leaves the
    // advert's length at its default.
    AdNetworkSettings s = AdNetworkSettings::FromText("fill=0,latency=0.5");
    EXPECT_EQ(s.FillRate, 0);
    EXPECT_EQ(s.InitLatencySeconds, 0.5);
    EXPECT_EQ(s.LoadLatencySeconds, 0.5);
    EXPECT_EQ(s.ShowLatencySeconds, 0.5);
    EXPECT_EQ(s.AdvertLengthSeconds, AdNetworkSettings().AdvertLengthSeconds);

    // A specific latency wins over "latency", in either order.
    for (const char* text : {"latency=0.5,load_latency=2", "load_latency=2, latency=0.5"}) {
        s = AdNetworkSettings::FromText(text);
        EXPECT_EQ(s.LoadLatencySeconds, 2) << text;
        EXPECT_EQ(s.ShowLatencySeconds, 0.5) << text;
    }
    // Spaces around keys, values and commas are ignored.
    s = AdNetworkSettings::FromText(" network_error = 0.25 , display_failure=1,length=3, banner=false, init_latency=0 ");
    EXPECT_EQ(s.NetworkErrorRate, 0.25);
    EXPECT_EQ(s.DisplayFailureRate, 1);
    EXPECT_EQ(s.AdvertLengthSeconds, 3);
    EXPECT_FALSE(s.BannerFills);
    EXPECT_EQ(s.InitLatencySeconds, 0);

    // JSON follows the same precedence as text: show_latency keeps its own 0.1, while the load
    // latency takes the general 1.
    s = AdNetworkSettings::FromJson(
        nlohmann::json::parse(R"({"fill": 0.3, "show_latency": 0.1, "latency": 1, "banner": false, "length": 7})"));
    EXPECT_EQ(s.FillRate, 0.3);
    EXPECT_EQ(s.ShowLatencySeconds, 0.1);
    EXPECT_EQ(s.LoadLatencySeconds, 1);
    EXPECT_FALSE(s.BannerFills);

    // The command line's text goes over the file's values.
    s = AdNetworkSettings::FromText("fill=1", s);
    EXPECT_EQ(s.FillRate, 1);
    EXPECT_EQ(s.AdvertLengthSeconds, 7);
    // Blank text counts as no settings at all and returns the base values unchanged.
    EXPECT_EQ(AdNetworkSettings::FromText("  ", s).AdvertLengthSeconds, 7);
}

TEST(AdNetworkSettingsTest, BadKeysAndValuesNameTheKey) {
    struct Case {
        std::string Input;
        bool Json;
        // Every one of these pieces must appear in the error message, normally the quoted key and
        // the reason.
        std::vector<std::string> Mentions;
    };
    // The flag selects the JSON reader instead of the text one. A trailing comma, as in "fill=0,",
    // counts as one more entry with an empty key, so the message quotes "".
    const std::vector<Case> cases{
        {"fil=0", false, {"\"fil\"", "unknown key"}},
        {"fill=abc", false, {"\"fill\"", "not a number"}},
        {"fill=nan", false, {"\"fill\"", "not a number"}},
        {"fill=1.5", false, {"\"fill\"", "between 0 and 1"}},
        {"network_error=-0.1", false, {"\"network_error\"", "between 0 and 1"}},
        {"latency=-1", false, {"\"latency\"", "negative"}},
        {"length=0", false, {"\"length\"", "more than 0"}},
        {"banner=maybe", false, {"\"banner\"", "true or false"}},
        {"fill=0,fill=1", false, {"\"fill\"", "given twice"}},
        {"fill", false, {"\"fill\"", "KEY=VALUE"}},
        {"fill=0,", false, {"\"\"", "KEY=VALUE"}},
        {R"({"fill": "0.5"})", true, {"\"fill\"", "not a number"}},
        {R"({"banner": 1})", true, {"\"banner\"", "true or false"}},
        {R"({"speed": 1})", true, {"\"speed\"", "unknown key"}},
        {R"([1, 2])", true, {"not an object"}},
        // Times long enough to hold a run up for good.
        {"latency=3600", false, {"\"latency\"", "more than 60 seconds"}},
        {"init_latency=1e300", false, {"\"init_latency\"", "more than 60 seconds"}},
        {"length=86400", false, {"\"length\"", "more than 300 seconds"}},
        {R"({"show_latency": 1e308})", true, {"\"show_latency\"", "more than 60 seconds"}},
        // Bytes that are not UTF-8, and long texts, come back as short escaped quotes.
        {"fill=\xff\xfe", false, {"\"fill\"", "\"\\xFF\\xFE\" is not a number"}},
        {"\xc3=1", false, {"\"\\xC3\"", "unknown key"}},
        {"banner=" + std::string(5000, 'y'), false, {"\"" + std::string(32, 'y') + "...\" is not true or false"}},
        {"fill=\n\x1b[2J", false, {"\"\\n\\x1B[2J\" is not a number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        // Only invalid_argument is caught. Any other exception type escapes and fails the test, so
        // the readers must turn bad input into this one type.
        try {
            if (c.Json) AdNetworkSettings::FromJson(nlohmann::json::parse(c.Input));
            else AdNetworkSettings::FromText(c.Input);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            for (const std::string& part : c.Mentions) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
            // Keeps messages short whatever the input: the 5000-character value is quoted as 32
            // characters and three dots.
            EXPECT_LT(std::string(e.what()).size(), 200u);
        }
    }
}

TEST(AdNetworkSettingsTest, DeeplyNestedValuesAreRefusedWithoutPrintingThem) {
    // Printing a value this deep takes a stack frame per level.
    const nlohmann::json deep = nlohmann::json::parse("{\"fill\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
    try {
        AdNetworkSettings::FromJson(deep);
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        // The message names the kind of value instead of quoting it, so its cost does not depend
        // on the 200000 levels of nesting.
        EXPECT_NE(std::string(e.what()).find("an array is not a number"), std::string::npos) << e.what();
    }
}

} // namespace
