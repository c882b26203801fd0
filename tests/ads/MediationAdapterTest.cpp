/*
 * Drives a mediation adapter through simulated time and compares the order of the recorded
 * callbacks with the expected one. A test usually adjusts settings, calls Build to create the
 * scene objects, starts the SDK through Start, Init or the ads manager, and then steps the world
 * until a certain line turns up. The request sets made by the fixture write into lines through
 * Recorder and Record, as does the mute listener. The network raises its events on a thread of its
 * own, so tests that subscribe to it directly protect what they note with a mutex or an atomic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/AdsDebugButtons.h"
#include "ads/AdsManager.h"
#include "ads/FullScreenAdAudio.h"
#include "ads/MediationAdapter.h"
#include "ads/MediationBanner.h"
#include "ads/MediationInterstitial.h"
#include "ads/MediationRewardVideo.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"
#include "sdk/ads/AdNetwork.h"

namespace {

using Lines = std::vector<std::string>;
using sdk::ads::AdNetwork;

// The chunk is repeated until the key is at least k_SdkKeyLength long, then the surplus is cut
// off, so the length is exact even when it is no multiple of the chunk.
const std::string k_Key = [] {
    std::string key;
    while (key.size() < AdNetwork::k_SdkKeyLength) key += "Vb3_hR8-Lq";
    key.resize(AdNetwork::k_SdkKeyLength);
    return key;
}();
const std::string k_BannerUnit = "banner-unit";
const std::string k_InterstitialUnit = "interstitial-unit";
const std::string k_VideoUnit = "video-unit";

// Recorder turns a callback's extra arguments into text through these overloads. An event with
// another kind of extra needs its own overload before Recorder can serve it.
std::string Text(bool i_Value) { return i_Value ? "true" : "false"; }
std::string Text(const IAdNetworkError& i_Error) { return i_Error.ToString(); }

// The adapter over a real ad network whose outcomes are certain unless a test says otherwise, in
// a world stepped by 10 ms frames. Every callback, every mute and unmute, and the adapter's
// notifications are recorded in order as "<what>[:<placement>[:<extra>]]"; each must arrive on
// the test's (main) thread.
class MediationAdapterTest : public ::testing::Test {
protected:
    static constexpr float k_Frame = 0.01f;

    // Settings are rebuilt from their defaults here, so a test changes them after SetUp or Fresh
    // and before Build. Rates of 0 and 1 take chance out of the outcomes, and the latencies are
    // the numbers that the waits in the tests are reckoned from.
    void SetUp() override {
        world = std::make_unique<engine::World>();
        world->MakeCurrent();
        world->Wall().SetFixed(engine::DateTime::FromCivil(2026, 12, 23, 9, 0, 0));
        StorageManager::Instance();
        ZorvikSDKSlim::RemoteSettingsManager::Instance();
        settings = AdsMediationEditor();
        settings.MediationSDKKey = k_Key;
        settings.MediationBannerAdUnitIdAndroid = settings.MediationBannerAdUnitIdIOS = k_BannerUnit;
        settings.MediationInterstitialAdUnitIdAndroid = settings.MediationInterstitialAdUnitIdIOS = k_InterstitialUnit;
        settings.MediationRewardVideoAdUnitIdAndroid = settings.MediationRewardVideoAdUnitIdIOS = k_VideoUnit;
        settings.AdNetwork.FillRate = 1;
        settings.AdNetwork.NetworkErrorRate = 0;
        settings.AdNetwork.DisplayFailureRate = 0;
        settings.AdNetwork.InitLatencySeconds = 0.5;
        settings.AdNetwork.LoadLatencySeconds = 1;
        settings.AdNetwork.ShowLatencySeconds = 0.25;
        settings.AdNetwork.AdvertLengthSeconds = 1.5;
        lines.clear();
        Listen(FullScreenAdAudio::OnMuteChanged, [this](bool i_Mute) { Record(i_Mute ? "mute" : "unmute"); });
    }
    // The listeners go before the world does: one of the lists belongs to the adapter, and
    // unsubscribing after the world is destroyed would touch a dead object. Clearing m_Cleanup
    // keeps a second call, after Fresh, from running the same undo twice.
    void TearDown() override {
        for (auto& undo : m_Cleanup) undo();
        m_Cleanup.clear();
        world.reset();
        EXPECT_EQ(offMainThread, 0) << "callbacks that ran off the main thread";
    }
    // For table tests that need a new world for each case. The adapter, manager and network
    // pointers still refer to the old world afterwards, so Build has to follow before they are
    // used. offMainThread is not reset and keeps adding up over the cases.
    void Fresh() {
        TearDown();
        SetUp();
    }

    // The adapter with its three kinds on children, under an ads manager if asked; the scene's
    // objects come to life together, as a loaded scene's do.
    MediationAdapter& Build(bool i_UnderAdsManager = false) {
        world->BeginBatch();
        engine::SceneObject* parent = nullptr;
        if (i_UnderAdsManager) {
            parent = &world->CreateObject("AdsManager");
            manager = &parent->AddComponent<AdsManager>();
        }
        engine::SceneObject& object = world->CreateObject("MediationAdapter", parent);
        adapter = &object.AddComponent<MediationAdapter>();
        // Set inside the batch, so the source is in place by the time the adapter comes to life at
        // EndBatch. It hands out the address of the fixture's own settings, which therefore have
        // to outlive the adapter.
        adapter->SettingsSource = [this] { return &settings; };
        world->CreateObject("Banner", &object).AddComponent<MediationBanner>();
        world->CreateObject("Interstitial", &object).AddComponent<MediationInterstitial>();
        world->CreateObject("RewardVideo", &object).AddComponent<MediationRewardVideo>();
        world->EndBatch();
        network = adapter->Network();
        return *adapter;
    }

    // Starts the SDK and waits until it has initialised and the first rewarded video is loaded.
    void Start() {
        adapter->Init([this] { Record("initialised"); });
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the failure already noted.
        ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardVideoAvailable(); }));
    }

    // Steps whole frames while the summed time is short of i_Seconds by more than 1e-9, so it may
    // run over by a frame. Zero seconds takes no step at all.
    void Run(double i_Seconds) {
        for (double t = 0; t < i_Seconds - 1e-9; t += k_Frame) world->Step(k_Frame);
    }
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step. The limit counts simulated seconds, not real ones. The result is
    // false when time runs out.
    bool RunUntil(const std::function<bool()>& i_Done, double i_MaxSeconds = 10) {
        for (double t = 0; t < i_MaxSeconds; t += k_Frame) {
            if (i_Done()) return true;
            world->Step(k_Frame);
        }
        return i_Done();
    }
    // Matches whole lines only: "close:Shield" is not found when the line is "close:Shield:false".
    bool Has(const std::string& i_Line) const { return std::find(lines.begin(), lines.end(), i_Line) != lines.end(); }
    double Now() const { return world->Time().RealTime(); }

    // A call from another thread is counted rather than failed on the spot, and TearDown checks
    // the count. There is no lock around lines, because everything recorded is expected on the
    // main thread.
    void Record(const std::string& i_Line) {
        if (std::this_thread::get_id() != m_MainThread) ++offMainThread;
        lines.push_back(i_Line);
    }
    // A callback of any of the sets' signatures that records "<name>:<placement>[:<extra>]".
    auto Recorder(const std::string& i_Name) {
        // The generic lambda fits the signature of any event whose first argument is the
        // placement. The fold appends one ":<text>" per extra argument: "close" with "Revive" and
        // true becomes "close:Revive:true", and without extras the line ends at the placement.
        return [this, i_Name](const std::string& i_Placement, const auto&... i_Extra) {
            std::string line = i_Name + ":" + i_Placement;
            ((line += ":" + Text(i_Extra)), ...);
            Record(line);
        };
    }
    // Returns a new set per call, so two requests for the same placement stay distinct objects.
    // Recorder accepts any extras, so callbacks passed in the wrong order would still compile and
    // merely record under the wrong name: here it is success, open, close, fail.
    std::shared_ptr<RewardVideoEvents> VideoRequest(const std::string& i_Placement) {
        auto set = std::make_shared<RewardVideoEvents>();
        set->ResetCallbacks(m_NoVideoListeners, Recorder("success"), Recorder("open"), Recorder("close"),
                            Recorder("fail"), i_Placement);
        return set;
    }
    std::shared_ptr<InterstitialEvents> InterstitialRequest(const std::string& i_Placement) {
        auto set = std::make_shared<InterstitialEvents>();
        set->ResetCallbacks(m_NoInterstitialListeners, Recorder("shown"), Recorder("open"), Recorder("close"),
                            Recorder("shownfail"), i_Placement);
        return set;
    }
    // The order of the callbacks differs from that of the other two kinds: shown, hidden, failed,
    // destroyed.
    std::shared_ptr<BannerEvents> BannerRequest(const std::string& i_Placement) {
        auto set = std::make_shared<BannerEvents>();
        set->ResetCallbacks(m_NoBannerListeners, Recorder("shown"), Recorder("hidden"), Recorder("failed"),
                            Recorder("destroyed"), i_Placement);
        return set;
    }

    // The state the network's debugging screen gives a unit, or empty when it never loaded.
    std::string UnitState(const std::string& i_Unit) const {
        // An empty result means the unit is not in the debugger's list, which the tests use to
        // show that no load has been started for it.
        for (const auto& line : network->Debugger().Units)
            if (line.Unit == i_Unit) return line.State;
        return {};
    }

    // Adds a listener to a list that outlives the test, for the length of the test.
    template <class List, class Handler>
    void Listen(List& io_List, Handler i_Handler) {
        // The undo keeps a reference to the list, so the list has to live until TearDown has run
        // the cleanup. Lists that are static members of AdsManager would otherwise carry a handler
        // with a dangling this into the next test.
        const auto token = io_List.Subscribe(std::move(i_Handler));
        m_Cleanup.push_back([&io_List, token] { io_List.Unsubscribe(token); });
    }

    std::unique_ptr<engine::World> world;
    AdsMediationEditor settings;
    // Stays null unless Build is asked for an ads manager. Like adapter, it points to a component
    // the world owns.
    AdsManager* manager = nullptr;
    MediationAdapter* adapter = nullptr;
    AdNetwork* network = nullptr;
    Lines lines;
    int offMainThread = 0;

private:
    // Taken when the fixture is constructed, which gtest does on the thread that then runs the
    // test body.
    std::thread::id m_MainThread = std::this_thread::get_id();
    RewardVideoEvents m_NoVideoListeners;
    InterstitialEvents m_NoInterstitialListeners;
    BannerEvents m_NoBannerListeners;
    std::vector<std::function<void()>> m_Cleanup;
};

TEST_F(MediationAdapterTest, InitStartsTheSdkThenInitialisesTheKindsAndLoadsOnlyTheRewardedVideo) {
    // The sink may be called from the network's thread as well as from this one, hence the mutex
    // around the shared string.
    std::string log;
    std::mutex logMutex;
    engine::Log::SetSink([&](engine::Log::Level, std::string_view i_Line) {
        std::lock_guard lock(logMutex);
        log += std::string(i_Line) + "\n";
    });
    Build();
    adapter->Init([this] { Record("initialised"); });
    // Init only begins the start-up: with a latency of 0.5 s the network cannot be ready before a
    // frame has been stepped.
    EXPECT_FALSE(network->IsInitialized());
    ASSERT_TRUE(RunUntil([&] { return Has("initialised"); }));
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(UnitState(k_VideoUnit), "loading");
    EXPECT_EQ(UnitState(k_InterstitialUnit), "") << "the interstitial waits for the first LoadInterstitial";
    ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardVideoAvailable(); }));
    EXPECT_FALSE(adapter->IsInterstitialAvailable());
    adapter->ShowMediationDebugger();
    EXPECT_TRUE(network->Debugger().IsOpen);
    EXPECT_EQ(lines, Lines{"initialised"});
    // The sink refers to locals of this test, so it is removed before they go out of scope and
    // before the log is read without the lock.
    engine::Log::SetSink({});
    // Looks for every run of six neighbouring characters of the key, so a shortened or partly
    // masked key in the log is caught too. Adding on the left side avoids an unsigned underflow
    // for a key shorter than six.
    for (std::size_t i = 0; i + 6 <= k_Key.size(); ++i)
        EXPECT_EQ(log.find(k_Key.substr(i, 6)), std::string::npos) << "the log shows part of the SDK key";
}

TEST_F(MediationAdapterTest, AFrameDoesNotWaitForTheNetworksThread) {
    Build();
    // A slow listener on the network's thread: it waits until the test lets it go, which the
    // test does only once the frame that handed the notification over has returned. Were the
    // frame to wait for the network, the listener would give up instead.
    std::promise<void> letGo;
    std::shared_future<void> go = letGo.get_future().share();
    std::atomic<bool> letGoInTime{false};
    network->OnInitialized.Subscribe([go, &letGoInTime](const sdk::ads::SdkConfiguration&) {
        // wait_for measures real time while the test steps simulated time. The three seconds
        // therefore run out only if the test's thread is held up and cannot reach letGo.
        letGoInTime = go.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    });
    // Read before Init, so the loop ends with the first frame that reaches the moment the SDK is
    // due, and the network's listener can already be waiting by then.
    const double due = Now() + settings.AdNetwork.InitLatencySeconds;
    adapter->Init([this] { Record("initialised"); });
    while (Now() < due) world->Step(k_Frame);
    letGo.set_value();
    // What the network raised reaches the main thread in the next frame all the same.
    EXPECT_TRUE(lines.empty());
    world->Step(k_Frame);
    EXPECT_TRUE(letGoInTime) << "the frame waited for the network's listeners";
    EXPECT_EQ(lines, Lines{"initialised"});
}

TEST_F(MediationAdapterTest, SetRefsFindsTheKindsAmongTheChildrenInactiveOnesIncluded) {
    world->BeginBatch();
    engine::SceneObject& object = world->CreateObject("MediationAdapter");
    adapter = &object.AddComponent<MediationAdapter>();
    engine::SceneObject& holder = world->CreateObject("Kinds", &object);
    // Video is itself active but hangs below the inactive holder, so the search has to go deeper
    // than the direct children as well as past inactive objects.
    holder.SetActive(false);
    MediationInterstitial& interstitial = holder.AddComponent<MediationInterstitial>();
    MediationRewardVideo& video = world->CreateObject("Video", &holder).AddComponent<MediationRewardVideo>();
    world->EndBatch();
    EXPECT_EQ(adapter->Interstitial(), &interstitial);
    EXPECT_EQ(adapter->RewardVideo(), &video);
    EXPECT_EQ(adapter->Banner(), nullptr);
    adapter->ShowBanner(BannerRequest("Menu")); // a missing kind drops its requests
    EXPECT_TRUE(lines.empty());
}

TEST_F(MediationAdapterTest, ARewardedVideoWatchedToTheEndReachesTheCallbacksOnTheMainThread) {
    Build();
    Start();
    // Guards networkThread and hiddenAt, which the network's thread writes and the test reads
    // after the wait.
    std::mutex notesMutex;
    std::thread::id networkThread;
    double hiddenAt = -1;
    network->RewardedVideos.OnHidden.Subscribe([&](const std::string&) {
        std::lock_guard lock(notesMutex);
        networkThread = std::this_thread::get_id();
        hiddenAt = Now();
    });
    double closedAt = -1;
    std::string unitAtClose;
    auto request = VideoRequest("Revive");
    // Added beside the recorder of the same set, to capture the state of the unit at the moment
    // the close callbacks run.
    request->CloseEvent.Subscribe([&](const std::string&, bool) {
        closedAt = Now();
        unitAtClose = UnitState(k_VideoUnit);
    });
    lines.clear();
    adapter->ShowRewardVideo(request);
    // "unmute" is the last line of a show, so waiting for it guarantees that the earlier ones have
    // been recorded.
    ASSERT_TRUE(RunUntil([&] { return Has("unmute"); }));
    EXPECT_EQ(lines, (Lines{"mute", "open:Revive", "success:Revive", "close:Revive:true", "unmute"}));
    {
        std::lock_guard lock(notesMutex);
        EXPECT_NE(networkThread, std::this_thread::get_id()) << "the network raised on its own thread";
        // The lower bound allows for rounding in the summed clock. The upper bound leaves three
        // frames for handing the event to the main thread and for the delay to be noticed.
        EXPECT_GE(closedAt - hiddenAt, MediationRewardVideo::k_CloseDelaySeconds - 1e-6);
        EXPECT_LT(closedAt - hiddenAt, MediationRewardVideo::k_CloseDelaySeconds + 3 * k_Frame);
    }
    EXPECT_EQ(unitAtClose, "loading") << "the next load starts before the close callbacks";
    EXPECT_TRUE(RunUntil([&] { return adapter->IsRewardVideoAvailable(); }));
}

TEST_F(MediationAdapterTest, AClosedVideoGrantsNothingAndItsFlagDoesNotReachTheNextVideo) {
    Build();
    Start();
    lines.clear();
    adapter->ShowRewardVideo(VideoRequest("Shield"));
    ASSERT_TRUE(RunUntil([&] { return Has("open:Shield"); }));
    ASSERT_TRUE(network->Close());
    ASSERT_TRUE(RunUntil([&] { return Has("unmute"); }));
    // Nothing more comes at the video's planned end, and a reward the SDK reports after the
    // video went away belongs to no video.
    Run(3);
    // Calls the handler directly while no video is on screen. If it left its reward flag set, the
    // second "Shield" video below would be rewarded although it is closed early.
    adapter->MediationRewardVideo->OnRewardedAdReceivedRewardEvent(k_VideoUnit);
    Run(0.5);
    EXPECT_EQ(lines, (Lines{"mute", "open:Shield", "close:Shield:false", "unmute"}));

    ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardVideoAvailable(); }));
    lines.clear();
    adapter->ShowRewardVideo(VideoRequest("Shield"));
    ASSERT_TRUE(RunUntil([&] { return Has("open:Shield"); }));
    network->Close();
    ASSERT_TRUE(RunUntil([&] { return Has("unmute"); }));
    EXPECT_EQ(lines, (Lines{"mute", "open:Shield", "close:Shield:false", "unmute"}));
}

TEST_F(MediationAdapterTest, ThroughTheAdsManagerALaterRequestCannotTakeOverAVideoOnItsWay) {
    Build(true);
    // The manager starts mediation itself, on its timeout. With 5 s for that, as the slow start
    // test reckons, plus 0.5 s to initialise and 1 s to load, the video is ready after about 6.5
    // s, inside the limit of 8.
    ASSERT_TRUE(RunUntil([&] { return manager->IsRewardVideoLoaded(); }, 8));
    Lines granted;
    manager->ShowRewardVideo([&](const std::string& i_P) { granted.push_back("revive:" + i_P); }, "Revive");
    // One 10 ms frame is well short of the show latency of 0.25 s, so the second request falls
    // between the show call and the display.
    world->Step(k_Frame); // the video is on its way, not yet displayed
    manager->ShowRewardVideo([&](const std::string& i_P) { granted.push_back("bullet:" + i_P); }, "ExtraBulle");
    Run(4);
    EXPECT_EQ(granted, Lines{"revive:Revive"});
    EXPECT_EQ(StorageManager::Instance()->TotalVideosWatched(), 1);
}

TEST_F(MediationAdapterTest, AVideoClosesIntoItsOwnSetWhenTheNextIsShownWithinTheCloseDelay) {
    // Without latency the next video can be loaded and displayed while the close of the first is
    // still held back by the close delay.
    settings.AdNetwork.LoadLatencySeconds = 0;
    settings.AdNetwork.ShowLatencySeconds = 0;
    Build();
    Start();
    lines.clear();
    adapter->ShowRewardVideo(VideoRequest("Revive"));
    ASSERT_TRUE(RunUntil([&] { return Has("success:Revive"); }));
    // The next video is ready and shown a frame after the first is hidden, before its close.
    ASSERT_TRUE(RunUntil([&] { return !network->CurrentAdvert() && adapter->IsRewardVideoAvailable(); }));
    // Checks that the overlap really exists. Had the first close already come, the rest would pass
    // without testing anything.
    ASSERT_FALSE(Has("close:Revive:true"));
    adapter->ShowRewardVideo(VideoRequest("Shield"));
    ASSERT_TRUE(RunUntil([&] { return Has("open:Shield"); }));
    network->Close();
    ASSERT_TRUE(RunUntil([&] { return Has("close:Shield:false"); }));
    // The late close still carries "Revive" and true, although "Shield" is on screen by then and
    // ends with false. Both shows get their own mute and unmute.
    EXPECT_EQ(lines, (Lines{"mute", "open:Revive", "success:Revive", "mute", "open:Shield", "close:Revive:true",
                            "unmute", "close:Shield:false", "unmute"}));
}

TEST_F(MediationAdapterTest, AWithdrawnVideoRunsNoCallbackAndOneOnScreenPlaysOn) {
    Build();
    Start();
    lines.clear();
    const auto withdrawn = VideoRequest("Revive");
    adapter->ShowRewardVideo(withdrawn);
    // Withdrawal succeeds because no frame has been stepped since the show call, so the video is
    // not displayed yet.
    EXPECT_TRUE(adapter->WithdrawRewardVideo(withdrawn));
    // Longer than the 0.25 s show latency and the 1.5 s advert together, so a video that played
    // regardless would have left lines.
    Run(3);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(adapter->IsRewardVideoAvailable()) << "the video goes back to the unit";

    const auto shown = VideoRequest("Shield");
    adapter->ShowRewardVideo(shown);
    ASSERT_TRUE(RunUntil([&] { return Has("open:Shield"); }));
    EXPECT_FALSE(adapter->WithdrawRewardVideo(shown));
    // A set that was withdrawn before is no longer pending, so a second attempt returns false.
    EXPECT_FALSE(adapter->WithdrawRewardVideo(withdrawn));
    ASSERT_TRUE(RunUntil([&] { return Has("unmute"); }));
    EXPECT_EQ(lines, (Lines{"mute", "open:Shield", "success:Shield", "close:Shield:true", "unmute"}));
}

TEST_F(MediationAdapterTest, ARewardedVideoThatFailsToDisplayReportsTheErrorAndLoadsAgain) {
    settings.AdNetwork.DisplayFailureRate = 1;
    Build();
    Start();
    lines.clear();
    adapter->ShowRewardVideo(VideoRequest("ClaimX3"));
    ASSERT_TRUE(RunUntil([&] { return Has("unmute"); }));
    // No "open" and no "mute" precede the failure, yet "unmute" still follows it.
    EXPECT_EQ(lines, (Lines{"fail:ClaimX3:6 : " + k_VideoUnit, "unmute"}));
    EXPECT_EQ(UnitState(k_VideoUnit), "loading");
    EXPECT_TRUE(RunUntil([&] { return adapter->IsRewardVideoAvailable(); }));
}

TEST_F(MediationAdapterTest, ARewardedRequestWithNothingReadyIsForgotten) {
    Build();
    // An empty callback records no "initialised" line, which is why the final comparison expects
    // "unmute" alone.
    adapter->Init({});
    ASSERT_TRUE(RunUntil([&] { return UnitState(k_VideoUnit) == "loading"; }));
    adapter->ShowRewardVideo(VideoRequest("HappyWheel"));
    ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardVideoAvailable(); }));
    // Gives a remembered request time to start once the video has become available; no advert may
    // be on screen afterwards.
    Run(3);
    EXPECT_FALSE(network->CurrentAdvert());
    // The request's set was not kept: a simulated outcome reaches a set of its own.
    adapter->RewardVideo()->SimulateShownSuccessAndClose();
    Run(0.2);
    EXPECT_EQ(lines, Lines{"unmute"});
}

TEST_F(MediationAdapterTest, PlacementsReachTheSdkWithTheFallbacksOfTheirKind) {
    struct Case {
        const char* Kind;
        std::string Placement, AtSdk;
    };
    // A rewarded video passes "None" on unchanged, while the other two kinds replace it with a
    // name of their own. A real placement name passes through for all three.
    const Case cases[] = {
        {"video", "None", "None"},
        {"video", "Revive", "Revive"},
        {"interstitial", "None", "interstitial_android"},
        {"interstitial", "Level", "Level"},
        {"banner", "None", "banner_android"},
        {"banner", "Menu", "Menu"},
    };
    for (const Case& c : cases) {
        Fresh();
        Build();
        Start();
        std::string atSdk;
        if (std::string(c.Kind) == "banner") {
            adapter->ShowBanner(BannerRequest(c.Placement));
            // The banner exists as soon as ShowBanner returns, without a frame, whereas the
            // full-screen kinds below have to be waited for.
            ASSERT_EQ(network->Banners().size(), 1u);
            atSdk = network->Banners()[0].Placement;
        } else {
            if (std::string(c.Kind) == "video") adapter->ShowRewardVideo(VideoRequest(c.Placement));
            else {
                // Start loads only the rewarded video, so the interstitial needs a load of its own
                // before it can be shown.
                adapter->LoadInterstitial();
                ASSERT_TRUE(RunUntil([&] { return adapter->IsInterstitialAvailable(); }));
                adapter->ShowInterstitial(InterstitialRequest(c.Placement));
            }
            ASSERT_TRUE(RunUntil([&] { return network->CurrentAdvert().has_value(); }));
            atSdk = network->CurrentAdvert()->Placement;
        }
        EXPECT_EQ(atSdk, c.AtSdk) << c.Kind << " " << c.Placement;
    }
}

TEST_F(MediationAdapterTest, AnInterstitialOpensAtOnceMutesWhileShownAndLoadsAgainWhenHidden) {
    Build();
    Start();
    Listen(adapter->OnInterstitialAdReadyEvent, [this] { Record("ready"); });
    lines.clear();
    // Nothing loaded yet: the show starts a load and raises nothing.
    adapter->ShowInterstitial(InterstitialRequest("Level"));
    EXPECT_EQ(UnitState(k_InterstitialUnit), "loading");
    ASSERT_TRUE(RunUntil([&] { return Has("ready"); }));
    EXPECT_EQ(lines, Lines{"ready"});

    std::string unitAtClose;
    auto request = InterstitialRequest("Level");
    // Reads the unit during the close callbacks: "loading" there means the next load was started
    // before they ran.
    request->CloseEvent.Subscribe([&](const std::string&) { unitAtClose = UnitState(k_InterstitialUnit); });
    adapter->ShowInterstitial(request);
    // No frame has been stepped since the show call, so "open" must have been raised inside it;
    // "shown" and "mute" follow only with the display.
    EXPECT_EQ(lines, (Lines{"ready", "open:Level"})) << "open is raised with the show call";
    ASSERT_TRUE(RunUntil([&] { return Has("unmute"); }));
    EXPECT_EQ(lines, (Lines{"ready", "open:Level", "shown:Level", "mute", "close:Level", "unmute"}));
    EXPECT_EQ(unitAtClose, "loading");
    // The last line is "unmute" when this wait begins, so the earlier "ready" cannot satisfy it
    // and only the reload can.
    ASSERT_TRUE(RunUntil([&] { return lines.back() == "ready"; }));
}

TEST_F(MediationAdapterTest, AnInterstitialThatFailsToDisplayReportsTheErrorAfterOpenAndLoadsAgain) {
    settings.AdNetwork.DisplayFailureRate = 1;
    Build();
    Start();
    adapter->LoadInterstitial();
    ASSERT_TRUE(RunUntil([&] { return adapter->IsInterstitialAvailable(); }));
    lines.clear();
    adapter->ShowInterstitial(InterstitialRequest("Level"));
    ASSERT_TRUE(RunUntil([&] { return lines.size() == 2; }));
    // Leaves time for stray lines after the expected two. Unlike a rewarded video, a failed
    // interstitial raises no "unmute".
    Run(0.2);
    EXPECT_EQ(lines, (Lines{"open:Level", "shownfail:Level:6 : " + k_InterstitialUnit}));
    EXPECT_EQ(UnitState(k_InterstitialUnit), "loading");
}

TEST_F(MediationAdapterTest, TheBannerIsCreatedOnceShownHiddenAndCreatedAgainAfterADestroy) {
    Build();
    Start();
    auto request = BannerRequest("Menu");
    adapter->ShowBanner(request);
    // The lines are not cleared after Start, so "initialised" heads the lists in this test.
    EXPECT_EQ(lines, (Lines{"initialised", "shown:Menu"}));
    ASSERT_EQ(network->Banners().size(), 1u);
    // This is a copy of the state at this moment, so later checks read the banner from the network
    // again.
    sdk::ads::BannerState banner = network->Banners()[0];
    EXPECT_EQ(banner.Unit, k_BannerUnit);
    EXPECT_EQ(banner.BackgroundColor, engine::Color::White());
    EXPECT_TRUE(banner.Visible);
    ASSERT_TRUE(RunUntil([&] { return network->Banners()[0].Loaded; }));

    adapter->HideBanner();
    EXPECT_FALSE(network->Banners()[0].Visible);
    adapter->ShowBanner(request);
    EXPECT_TRUE(network->Banners()[0].Visible);
    EXPECT_TRUE(network->Banners()[0].Loaded) << "a second show only shows the banner";
    adapter->DestroyBanner();
    EXPECT_TRUE(network->Banners().empty());
    // Destroying raises "destroyed" first and then "hidden" as well.
    EXPECT_EQ(lines,
              (Lines{"initialised", "shown:Menu", "hidden:Menu", "shown:Menu", "destroyed:Menu", "hidden:Menu"}));
    adapter->ShowBanner(request);
    ASSERT_EQ(network->Banners().size(), 1u);
    // With a load latency of 1 s a new banner cannot be loaded yet, so an unloaded one proves it
    // is not the old banner shown again.
    EXPECT_FALSE(network->Banners()[0].Loaded) << "created again";
}

TEST_F(MediationAdapterTest, ABannerThatFailsToLoadReportsTheErrorOnTheMainThread) {
    // This switch is separate from FillRate, which stays at 1, so Start can still load its
    // rewarded video.
    settings.AdNetwork.BannerFills = false;
    Build();
    Start();
    lines.clear();
    adapter->ShowBanner(BannerRequest("Menu"));
    ASSERT_TRUE(RunUntil([&] { return lines.size() == 2; }));
    EXPECT_EQ(lines, (Lines{"shown:Menu", "failed:Menu:1 : " + k_BannerUnit}));
}

TEST_F(MediationAdapterTest, SimulatedOutcomesReachTheGlobalListenersWithoutARequest) {
    Build();
    Start();
    Listen(AdsManager::BannerEventsGlobal.FailedEvent, Recorder("failed"));
    Listen(AdsManager::InterstitialEventsGlobal.ShownEvent, Recorder("shown"));
    Listen(AdsManager::InterstitialEventsGlobal.CloseEvent, Recorder("close"));
    Listen(AdsManager::RewardVideoEventsGlobal.SuccessEvent, Recorder("success"));
    Listen(AdsManager::RewardVideoEventsGlobal.CloseEvent, Recorder("close"));
    // A simulated failed load raises nothing and is retried like a real one: the interstitial,
    // never loaded so far, starts loading after the first retry delay.
    lines.clear();
    adapter->Interstitial()->SimulateFailedInterstitialLoad();
    adapter->RewardVideo()->SimulateFailedRewardVideoLoad();
    // The first retry delay is 2 s: after 1.9 s nothing may have started, and 0.2 s later, at 2.1
    // s, the load must be under way.
    Run(1.9);
    EXPECT_EQ(UnitState(k_InterstitialUnit), "");
    Run(0.2);
    EXPECT_EQ(UnitState(k_InterstitialUnit), "loading");
    EXPECT_TRUE(lines.empty());

    adapter->Banner()->SimulateFailedBannerLoad();
    // Raised within the call itself, with no frame in between. Without a request the placement is
    // "None".
    EXPECT_EQ(lines, Lines{"failed:None:100 : " + k_BannerUnit});

    lines.clear();
    adapter->Interstitial()->SimulateShownSuccessAndClose();
    Run(0.1);
    EXPECT_EQ(lines, (Lines{"shown:None", "mute", "close:None", "unmute"}));

    lines.clear();
    adapter->RewardVideo()->SimulateShownSuccessAndClose();
    Run(0.1);
    // A simulated video raises no "mute", unlike the simulated interstitial above, but it does end
    // with "unmute".
    EXPECT_EQ(lines, (Lines{"success:None", "close:None:true", "unmute"}));
}

TEST_F(MediationAdapterTest, TheDebugPanelSimulatesThroughTheAdsManagersAdapter) {
    Build(true);
    // Nothing here calls Init or waits for the SDK, so the panel has to reach the adapter through
    // the manager as soon as both exist.
    AdsDebugButtons& panel = world->CreateObject("AdsDebugButtons").AddComponent<AdsDebugButtons>();
    Listen(AdsManager::BannerEventsGlobal.FailedEvent, Recorder("failed"));
    lines.clear();
    panel.SimulateFailedBannerLoad();
    EXPECT_EQ(lines, Lines{"failed:None:100 : " + k_BannerUnit});
    panel.SimulateFailedInterstitialLoad();
    Run(2.1);
    EXPECT_EQ(UnitState(k_InterstitialUnit), "loading");
}

TEST_F(MediationAdapterTest, ASlowSdkStartStillGetsTheBannerAndTheFirstInterstitial) {
    settings.AdNetwork.InitLatencySeconds = 3; // well past BannerDelayStart
    // Stored before Build, so the values are there when the manager comes to life.
    world->Store().SetInt("IsBannerEnabled", 1);
    world->Store().SetInt("IsInterstitialEnabled", 1);
    Build(true);
    // Mediation starts on the ads manager's timeout; the SDK reports ready 3 s later.
    Run(5 + 3 + 2);
    ASSERT_TRUE(network->IsInitialized());
    ASSERT_EQ(network->Banners().size(), 1u);
    EXPECT_TRUE(network->Banners()[0].Loaded) << UnitState(k_BannerUnit);
    EXPECT_TRUE(network->Banners()[0].Visible);
    EXPECT_TRUE(manager->IsInterstitialLoaded()) << UnitState(k_InterstitialUnit);
}

TEST_F(MediationAdapterTest, FailedLoadsAreRetriedAfterAGrowingDelay) {
    settings.AdNetwork.FillRate = 0;
    Build();
    std::mutex notesMutex;
    std::vector<double> videoFailures, interstitialFailures;
    network->RewardedVideos.OnLoadFailed.Subscribe([&](const std::string&, const sdk::ads::AdError&) {
        std::lock_guard lock(notesMutex);
        videoFailures.push_back(Now());
    });
    network->Interstitials.OnLoadFailed.Subscribe([&](const std::string&, const sdk::ads::AdError&) {
        std::lock_guard lock(notesMutex);
        interstitialFailures.push_back(Now());
    });
    adapter->Init({});
    ASSERT_TRUE(RunUntil([&] { return network->IsInitialized(); }));
    adapter->LoadInterstitial();
    // Initialisation ends at about 0.5 s, so the loads fail at about 1.5, 4.5, 9.5 and 18.5 s.
    // That puts four failures within these 20 s, and the next retry, after a longer wait, falls
    // outside.
    Run(20);
    std::lock_guard lock(notesMutex);
    for (const auto* failures : {&videoFailures, &interstitialFailures}) {
        // Each gap is the retry delay (2, 4, 8 s) plus the load latency and a few frames.
        ASSERT_EQ(failures->size(), 4u);
        for (std::size_t i = 1; i < failures->size(); ++i) {
            // Gives 2 + 1 = 3 s for the first gap, then 4 + 1 = 5 s and 8 + 1 = 9 s.
            const double expected = std::pow(2.0, static_cast<double>(i)) + settings.AdNetwork.LoadLatencySeconds;
            EXPECT_NEAR((*failures)[i] - (*failures)[i - 1], expected, 3 * k_Frame) << i;
        }
    }
}

TEST_F(MediationAdapterTest, ThroughTheAdsManagerOnlyAVideoWatchedToTheEndGrantsItsReward) {
    struct Case {
        const char* Name;
        double DisplayFailureRate;
        bool CloseEarly, Granted;
    };
    const Case cases[] = {
        {"watched to the end", 0, false, true},
        {"closed early", 0, true, false},
        {"failed to display", 1, false, false},
    };
    for (const Case& c : cases) {
        Fresh();
        settings.AdNetwork.DisplayFailureRate = c.DisplayFailureRate;
        Build(true);
        // The cast turns the adapter pointer into one to its interface base, so both sides are
        // compared as the same type. It shows that the manager picked up the adapter below it.
        ASSERT_EQ(manager->IMediationNetwork, static_cast<IMediationNetwork*>(adapter));
        // Mediation starts on the ads manager's timeout and loads the first video.
        ASSERT_TRUE(RunUntil([&] { return manager->IsRewardVideoLoaded(); }, 8)) << c.Name;
        int granted = 0;
        // Adds 1 only when the callback arrives with the placement that was requested, so a reward
        // under another name, or one granted twice, fails the check.
        manager->ShowRewardVideo([&](const std::string& i_Placement) { granted += i_Placement == "Revive"; }, "Revive");
        if (c.CloseEarly) {
            // Closing has to wait until the advert is on screen, because until then the network
            // has nothing to close.
            ASSERT_TRUE(RunUntil([&] { return network->CurrentAdvert().has_value(); })) << c.Name;
            network->Close();
        }
        Run(4);
        EXPECT_EQ(granted, c.Granted ? 1 : 0) << c.Name;
        // The stored total has to agree with the callback: a video that was closed early or never
        // displayed is not counted as watched.
        EXPECT_EQ(StorageManager::Instance()->TotalVideosWatched(), c.Granted ? 1 : 0) << c.Name;
    }
}

} // namespace
