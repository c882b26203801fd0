/*
 * Runs AdsManager against a recording adapter and checks which requests get through, in which
 * order and after how much time. A typical test sets remote values, builds the manager, moves the
 * world's clock with Run and compares adapter->Calls with a complete expected list. Because whole
 * lists are compared, an extra or reordered call fails a test as surely as a lost one. The tests
 * on counting and banner notifications skip the adapter: they build an event set, tie it to the
 * manager's global one with ResetCallbacks and fire it by hand. Remote settings and several
 * notifications are static, so table tests call Fresh before each row.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "AdsManagerFixture.h"
#include "frame/DateTimeText.h"

namespace {

using Calls = std::vector<std::string>;
using ZorvikSDKSlim::RemoteSettingsManager;

class AdsManagerTest : public AdsManagerFixture {
protected:
    // Sends one request of each kind through the manager, then the operations without a switch.
    void RequestEverything() {
        // This request names a placement and the next two do not, so the adapter records
        // "ShowRewardVideo:Revive" but "ShowInterstitial:None" and "ShowBanner:None".
        manager->ShowRewardVideo([](const std::string&) {}, "Revive");
        manager->ShowInterstitial();
        manager->ShowBanner();
        // Loading obeys the interstitial switch as well: the row {1, 1, 0, 1} expects neither
        // "ShowInterstitial:None" nor "LoadInterstitial".
        manager->LoadInterstitial();
        manager->HideBanner();
        manager->DestroyBanner();
        manager->ShowMediationDebugPanel();
    }
};

TEST_F(AdsManagerTest, RemoteSwitchesDecideWhichRequestsReachTheAdapter) {
    struct Case {
        int Ads, Banner, Interstitial, Rewarded;
        Calls Expected;
    };
    // These end every expected list because RequestEverything sends them last and no switch holds
    // them back, not even adverts being off.
    const Calls k_Always{"HideBanner", "DestroyBanner", "ShowMediationDebugger"};
    // Takes the list by value and appends the common ending, so with({}) yields just the three
    // calls of k_Always.
    const auto with = [&](Calls i_Calls) {
        i_Calls.insert(i_Calls.end(), k_Always.begin(), k_Always.end());
        return i_Calls;
    };
    const Case cases[] = {
        {1, 1, 1, 1, with({"ShowRewardVideo:Revive", "ShowInterstitial:None", "ShowBanner:None", "LoadInterstitial"})},
        {0, 1, 1, 1, with({})},
        {1, 0, 1, 1, with({"ShowRewardVideo:Revive", "ShowInterstitial:None", "LoadInterstitial"})},
        {1, 1, 0, 1, with({"ShowRewardVideo:Revive", "ShowBanner:None"})},
        {1, 1, 1, 0, with({"ShowInterstitial:None", "ShowBanner:None", "LoadInterstitial"})},
        // Defaults of a fresh install: adverts and rewarded videos on, banners and interstitials off.
        {-1, -1, -1, -1, with({"ShowRewardVideo:Revive"})},
    };
    for (const Case& c : cases) {
        Fresh();
        // A negative Ads leaves all four settings unset, so the defaults apply. The other three
        // columns are not tested for this, so a row cannot leave out a single setting.
        if (c.Ads >= 0) {
            SetRemote("IsAdsEnabled", c.Ads);
            SetRemote("IsBannerEnabled", c.Banner);
            SetRemote("IsInterstitialEnabled", c.Interstitial);
            SetRemote("IsRewardVideosEnabled", c.Rewarded);
        }
        MakeManager();
        RequestEverything();
        // The four switches are printed as one run of digits, so a failure of the row with banners
        // off shows "1011".
        EXPECT_EQ(adapter->Calls, c.Expected) << c.Ads << c.Banner << c.Interstitial << c.Rewarded;
    }
}

TEST_F(AdsManagerTest, LoadedNeedsTheSwitchTheStartAndTheAdapter) {
    struct Case {
        int Ads;
        bool Started, Available, EditorAlways, Loaded;
    };
    // The first row meets all three conditions and the next three drop one each. In the last row
    // nothing is met, yet AdsAlwaysAvailableInEditor alone makes both queries answer true.
    const Case cases[] = {
        {1, true, true, false, true},  {0, true, true, false, false}, {1, false, true, false, false},
        {1, true, false, false, false}, {0, false, false, true, true},
    };
    for (const Case& c : cases) {
        Fresh();
        SetRemote("IsAdsEnabled", c.Ads);
        MakeManager();
        // Setting the flag by hand avoids running the five-second wait in every row.
        if (c.Started) manager->IsInit = true;
        // Both kinds get the same availability, so one expected value serves both queries below.
        adapter->InterstitialAvailable = adapter->RewardVideoAvailable = c.Available;
        // This has to follow MakeManager, since creating the manager turns the switch off and an
        // earlier value would be lost.
        manager->AdsAlwaysAvailableInEditor = c.EditorAlways;
        EXPECT_EQ(manager->IsInterstitialLoaded(), c.Loaded) << c.Ads << c.Started << c.Available << c.EditorAlways;
        EXPECT_EQ(manager->IsRewardVideoLoaded(), c.Loaded) << c.Ads << c.Started << c.Available << c.EditorAlways;
    }
}

TEST_F(AdsManagerTest, CreationForcesTheEditorSwitchOffAndFindsTheAdapterAmongItsChildren) {
    // The manager is added before its child exists and its switch is set after that. The batch
    // keeps both steps ahead of the manager's own setup, whose results are checked after EndBatch.
    world->BeginBatch();
    engine::SceneObject& object = world->CreateObject("AdsManager");
    manager = &object.AddComponent<AdsManager>();
    manager->AdsAlwaysAvailableInEditor = true;
    engine::SceneObject& child = world->CreateObject("MediationAdapter", &object);
    // An inactive child proves that the search for the adapter does not skip objects that are
    // switched off.
    child.SetActive(false);
    adapter = &child.AddComponent<FakeMediationNetwork>();
    world->EndBatch();
    EXPECT_FALSE(manager->AdsAlwaysAvailableInEditor);
    // The fake has two base classes, so the cast selects the IMediationNetwork part, which is what
    // the manager holds.
    EXPECT_EQ(manager->IMediationNetwork, static_cast<IMediationNetwork*>(adapter));
}


TEST_F(AdsManagerTest, FreshInstallStartsMediationFiveSecondsAfterCreation) {
    MakeManager();
    // 4.95 seconds must not be enough; the 0.05 that follow complete the five.
    Run(4.95);
    EXPECT_FALSE(manager->IsInit);
    EXPECT_EQ(adapter->Count("Init"), 0);
    Run(0.05);
    EXPECT_TRUE(manager->IsInit);
    EXPECT_EQ(adapter->Calls, Calls{"Init"});
    // "LateStart" follows, but banners and interstitials are off on a fresh install.
    EXPECT_TRUE(manager->IsCallPending(AdsManager::k_LateStartCall));
    // The adapter's ready callback is not called in this test, so the late start stops being
    // pending through time alone.
    Run(1);
    EXPECT_FALSE(manager->IsCallPending(AdsManager::k_LateStartCall));
    EXPECT_EQ(adapter->Calls, Calls{"Init"});
    manager->ShowRewardVideo({}, "ExtraCash");
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(adapter->Calls, (Calls{"Init", "ShowRewardVideo:ExtraCash"}));
}

// Here the SDK is ready before the delay ends, so the delay decides the moment. The third field
// affects the banner alone: the second row still loads its interstitial.
TEST_F(AdsManagerTest, LateStartShowsTheBannerAndLoadsTheFirstInterstitial) {
    struct Case {
        int Banner, Interstitial;
        bool AutoShowBanner;
        Calls Expected;
    };
    const Case cases[] = {
        {1, 1, true, {"Init", "ShowBanner:None", "LoadInterstitial"}},
        {1, 1, false, {"Init", "LoadInterstitial"}},
        {1, 0, true, {"Init", "ShowBanner:None"}},
        {0, 1, true, {"Init", "LoadInterstitial"}},
    };
    for (const Case& c : cases) {
        Fresh();
        SetRemote("IsBannerEnabled", c.Banner);
        SetRemote("IsInterstitialEnabled", c.Interstitial);
        MakeManager();
        manager->AutoShowBanner = c.AutoShowBanner;
        Run(5);
        EXPECT_EQ(adapter->Calls, Calls{"Init"});
        adapter->InitializedCallback(); // the SDK is ready at once
        // Counted from Init, 0.70 seconds is too early and 0.75 is enough, so the delay must end
        // between the two.
        Run(0.70);
        EXPECT_EQ(adapter->Calls, Calls{"Init"}) << "before BannerDelayStart";
        Run(0.05);
        EXPECT_EQ(adapter->Calls, c.Expected) << c.Banner << c.Interstitial << c.AutoShowBanner;
    }
}

// The opposite order to the test before: the delay ends first and readiness comes last. The late
// start needs both, and whichever comes second sets it off.
TEST_F(AdsManagerTest, LateStartWaitsForTheSdkToReportReady) {
    SetRemote("IsBannerEnabled", 1);
    SetRemote("IsInterstitialEnabled", 1);
    MakeManager();
    Run(5);
    Run(3); // BannerDelayStart has long passed, but the SDK is still starting
    EXPECT_EQ(adapter->Calls, Calls{"Init"});
    // The requests are made inside this call; no Run is needed before they can be checked.
    adapter->InitializedCallback();
    EXPECT_EQ(adapter->Calls, (Calls{"Init", "ShowBanner:None", "LoadInterstitial"}));
    Run(3);
    EXPECT_EQ(adapter->Calls.size(), 3u) << "once per run";
}

TEST_F(AdsManagerTest, TheUpdateNotificationStartsMediationAtOnceAndOnlyOnce) {
    MakeManager();
    Run(1);
    // One second in, the notification does the work that the timeout would have done at five
    // seconds.
    RemoteSettingsManager::OnRemoteConfigUpdated.Raise(true);
    EXPECT_TRUE(manager->IsInit);
    EXPECT_EQ(adapter->Calls, Calls{"Init"});
    // The notification must also withdraw the timeout, which would otherwise come due during the
    // Run(10) below.
    EXPECT_FALSE(manager->IsCallPending(AdsManager::k_RemoteConfigTimeoutCall));
    // A second notification, this time carrying false, must not lead to another Init either.
    RemoteSettingsManager::OnRemoteConfigUpdated.Raise(false);
    Run(10);
    EXPECT_EQ(adapter->Count("Init"), 1);
    // The adapter's initialised callback reaches the static notification.
    int initialised = 0;
    // The notification is static and the handler refers to a local variable, so it has to be
    // unsubscribed before the test returns.
    const auto token = AdsManager::OnAdsMediationInitialized.Subscribe([&] { ++initialised; });
    adapter->InitializedCallback();
    AdsManager::OnAdsMediationInitialized.Unsubscribe(token);
    EXPECT_EQ(initialised, 1);
}

TEST_F(AdsManagerTest, AdvertsSwitchedOffRemotelyNeverStartMediation) {
    SetRemote("IsAdsEnabled", 0);
    MakeManager();
    RemoteSettingsManager::OnRemoteConfigUpdated.Raise(true);
    // Ten seconds take the clock well past the five-second timeout, so the timer has no later
    // chance to start mediation.
    Run(10);
    EXPECT_FALSE(manager->IsInit);
    EXPECT_TRUE(adapter->Calls.empty());
    // Switching adverts on later does not start them during this run: both chances have passed.
    SetRemote("IsAdsEnabled", 1);
    Run(10);
    EXPECT_FALSE(manager->IsInit);
}

TEST_F(AdsManagerTest, PlacementsTravelWithTheRequestAndNoneKeepsThePreviousOne) {
    SetRemote("IsBannerEnabled", 1);
    SetRemote("IsInterstitialEnabled", 1);
    MakeManager();
    for (const char* placement : {"Revive", "ExtraCash", "TryOnce", "ExtraBulle", "Shield", "ClaimX3", "ADChest",
                                  "ADChestTournament", "HappyWheel", "TestPlacement"}) {
        manager->ShowRewardVideo({}, placement);
        EXPECT_EQ(adapter->Calls.back(), std::string("ShowRewardVideo:") + placement);
    }
    manager->ShowRewardVideo({}, "Revive");
    // With no placement given, the request repeats the last one of its own kind. The kinds do not
    // share it: in RemoteSwitchesDecideWhichRequestsReachTheAdapter an interstitial asked for
    // right after a "Revive" video is still recorded with "None".
    manager->ShowRewardVideo();
    EXPECT_EQ(adapter->Calls.back(), "ShowRewardVideo:Revive");
    manager->ShowInterstitial({}, "Level");
    manager->ShowInterstitial();
    EXPECT_EQ(adapter->Calls.back(), "ShowInterstitial:Level");
    manager->ShowBanner({}, "Menu");
    manager->ShowBanner();
    EXPECT_EQ(adapter->Calls.back(), "ShowBanner:Menu");
}

TEST_F(AdsManagerTest, EachRewardedRequestKeepsItsOwnCallbacksAndGlobalListenersRunFirst) {
    MakeManager();
    std::vector<std::string> seen;
    Listen(AdsManager::RewardVideoEventsGlobal.SuccessEvent,
           [&](const std::string& i_P) { seen.push_back("global:" + i_P); });
    manager->ShowRewardVideo([&](const std::string& i_P) { seen.push_back("first:" + i_P); }, "Revive");
    // The copied pointer keeps the first callback set reachable, because the next request replaces
    // LastRewardVideo in the adapter.
    const std::shared_ptr<RewardVideoEvents> first = adapter->LastRewardVideo;
    manager->ShowRewardVideo([&](const std::string& i_P) { seen.push_back("second:" + i_P); }, "Shield");
    const std::shared_ptr<RewardVideoEvents> second = adapter->LastRewardVideo;
    ASSERT_TRUE(first && second);
    // The first video, still on its way when the second request came, grants the first reward.
    first->OnSuccess();
    // The order matters: the global listener comes before the caller's own callback, and both
    // receive the placement of their own request.
    EXPECT_EQ(seen, (std::vector<std::string>{"global:Revive", "first:Revive"}));
    seen.clear();
    second->OnSuccess();
    EXPECT_EQ(seen, (std::vector<std::string>{"global:Shield", "second:Shield"}));
    // Only the success callback was given: closing or failing the video runs no caller code.
    seen.clear();
    second->OnClosed(false);
    second->OnFailed(IAdNetworkError(6, "unit"));
    EXPECT_TRUE(seen.empty());
}

TEST_F(AdsManagerTest, WatchedAdvertsAreCountedWithTheirTime) {
    MakeManager();
    // The wall clock is not moved before the videos close, so their stamp is the fixture's k_Now.
    const std::string k_Stamp = ZorvikSDKSlim::DateTimeText::FormatSortable(k_Now);
    RewardVideoEvents video;
    // The four empty arguments are the caller's callbacks; the counting under test comes from the
    // manager's listeners on the global set.
    video.ResetCallbacks(AdsManager::RewardVideoEventsGlobal, {}, {}, {}, {}, "Revive");
    // False means the video was not watched to its end: neither counter moves and the stored time
    // stays at its 1970 default.
    video.OnClosed(false);
    EXPECT_EQ(storage->TotalVideosWatched(), 0);
    EXPECT_EQ(storage->TotalVideosWatchedInDay(), 0);
    EXPECT_EQ(storage->LastRewardVideoTimeStampString(), "1970-01-01 00:00:00");
    video.OnClosed(true);
    video.OnClosed(true);
    EXPECT_EQ(storage->TotalVideosWatched(), 2);
    EXPECT_EQ(storage->TotalVideosWatchedInDay(), 2);
    EXPECT_EQ(storage->LastRewardVideoTimeStampString(), k_Stamp);
    EXPECT_EQ(storage->TotalInterstitialsWatched(), 0);

    // The 90 seconds set the interstitial's stamp apart from the videos' stamp, so writing the
    // wrong time would show.
    world->Wall().Advance(90);
    InterstitialEvents interstitial;
    interstitial.ResetCallbacks(AdsManager::InterstitialEventsGlobal);
    // Opening and closing an interstitial count nothing; the count and the time change with
    // OnShownSuccess.
    interstitial.OnOpened();
    interstitial.OnClosed();
    EXPECT_EQ(storage->TotalInterstitialsWatched(), 0);
    interstitial.OnShownSuccess();
    EXPECT_EQ(storage->TotalInterstitialsWatched(), 1);
    EXPECT_EQ(storage->TotalInterstitialViewedInDay(), 1);
    EXPECT_EQ(storage->LastInterstitialTimeStampString(),
              ZorvikSDKSlim::DateTimeText::FormatSortable(k_Now.AddSeconds(90)));
    EXPECT_EQ(storage->TotalVideosWatched(), 2);
}

TEST_F(AdsManagerTest, AdvertCountsStopAtTheLargestValue) {
    // One more than 2147483647 does not fit an int32_t, and signed overflow is undefined, so each
    // counter has to be held at this value before it is raised.
    constexpr int32_t k_Max = std::numeric_limits<int32_t>::max();
    MakeManager();
    storage->SetTotalVideosWatched(k_Max);
    storage->SetTotalVideosWatchedInDay(k_Max);
    storage->SetTotalInterstitialsWatched(k_Max);
    storage->SetTotalInterstitialViewedInDay(k_Max);
    RewardVideoEvents video;
    video.ResetCallbacks(AdsManager::RewardVideoEventsGlobal, {}, {}, {}, {}, "Revive");
    video.OnClosed(true);
    InterstitialEvents interstitial;
    interstitial.ResetCallbacks(AdsManager::InterstitialEventsGlobal);
    interstitial.OnShownSuccess();
    EXPECT_EQ(storage->TotalVideosWatched(), k_Max);
    EXPECT_EQ(storage->TotalVideosWatchedInDay(), k_Max);
    EXPECT_EQ(storage->TotalInterstitialsWatched(), k_Max);
    EXPECT_EQ(storage->TotalInterstitialViewedInDay(), k_Max);
}

TEST_F(AdsManagerTest, BannerListenersRaiseTheStaticBannerNotifications) {
    MakeManager();
    int shown = 0, hidden = 0;
    Listen(AdsManager::OnBannerShown, [&] { ++shown; });
    Listen(AdsManager::OnBannerHidden, [&] { ++hidden; });
    BannerEvents banner;
    banner.ResetCallbacks(AdsManager::BannerEventsGlobal);
    banner.OnShown();
    banner.OnHidden();
    // Repeats are passed on, not merged: two hides give two notifications. The destruction that
    // follows adds to neither count.
    banner.OnHidden();
    banner.OnDestroyed();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 2);
}

TEST_F(AdsManagerTest, TheSessionStartInterstitialAnswersOnlyTheFirstReadyNotification) {
    SetRemote("IsInterstitialEnabled", 1);
    SetRemote("InterstitalSessionStartEnabled", 1);
    MakeManager();
    // A direct call starts mediation without waiting for the timeout or a settings notification.
    manager->InitMediation();
    adapter->InterstitialReady.Raise();
    adapter->InterstitialReady.Raise();
    EXPECT_EQ(adapter->Count("ShowInterstitial:None"), 1);

    Fresh();
    SetRemote("IsInterstitialEnabled", 1);
    MakeManager();
    // Comparing the number of subscribers before and after shows that nothing was attached, which
    // is stricter than seeing no advert shown. The session start setting is left unset here, so
    // its default counts as off.
    const std::size_t before = adapter->InterstitialReady.Count();
    manager->InitMediation();
    EXPECT_EQ(adapter->InterstitialReady.Count(), before) << "switched off: nothing listens";
}

TEST_F(AdsManagerTest, PauseAndResumeReachTheAdapter) {
    MakeManager();
    world->Pause();
    world->Resume();
    // No time has run, so "Init" is absent and the two pause calls are the whole list.
    EXPECT_EQ(adapter->Calls, (Calls{"Pause:true", "Pause:false"}));
}

TEST_F(AdsManagerTest, AManagerThatIsGoneNoLongerListens) {
    MakeManager();
    world->Destroy(manager->Object());
    // Completes the removal at once, so the instance can be checked without stepping the world.
    // The old manager pointer must not be used again until MakeManager sets a new one.
    world->FlushDestroyed();
    EXPECT_TRUE(AdsManager::IsInstanceNull());
    // A later notification or close finds no trace of it; the next manager counts once.
    RemoteSettingsManager::OnRemoteConfigUpdated.Raise(true);
    MakeManager();
    RewardVideoEvents video;
    video.ResetCallbacks(AdsManager::RewardVideoEventsGlobal);
    video.OnClosed(true);
    // A listener left behind by the first manager could count the same close again and give 2.
    EXPECT_EQ(storage->TotalVideosWatched(), 1);
}

} // namespace
