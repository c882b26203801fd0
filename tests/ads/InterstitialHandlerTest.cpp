#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsManagerFixture.h"
#include "frame/DateTimeText.h"

namespace {

// Level ends through the pacing of a started ads manager whose adapter has an interstitial loaded
// unless the test says otherwise. A shown interstitial is a "ShowInterstitial:None" at the adapter.
class InterstitialHandlerTest : public AdsManagerFixture {
protected:
    void Start(int i_CompleteCounter, int i_FailedCounter) {
        SetRemote("IsInterstitialEnabled", 1);
        SetRemote("InterstitialLevelCompleteCounter", i_CompleteCounter);
        SetRemote("InterstitialLevelFailedCounter", i_FailedCounter);
        MakeManager();
        manager->InitMediation();
        adapter->InterstitialAvailable = true;
    }
    InterstitialHandler& Pacing() { return manager->InterstitialHandler; }
    int Shown() const { return adapter->Count("ShowInterstitial:None"); }

    // Plays level ends ('C' completed, 'F' failed) and returns the 1-based ends that showed one.
    std::vector<int> Play(const std::string& i_Ends) {
        std::vector<int> showed;
        for (std::size_t i = 0; i < i_Ends.size(); ++i) {
            const int before = Shown();
            Pacing().TryShowInterstitial(i_Ends[i] == 'C' ? InterstitialType::LevelCompleted
                                                          : InterstitialType::LevelFailed);
            if (Shown() > before) showed.push_back(static_cast<int>(i) + 1);
        }
        return showed;
    }
    void StampLastRewardVideo(double i_SecondsAgo) {
        storage->SetLastRewardVideoTimeStamp(k_Now.AddSeconds(-i_SecondsAgo));
    }
};

TEST_F(InterstitialHandlerTest, CounterModeShowsOnEveryNthEndOfEachTypeCountedSeparately) {
    struct Case {
        int Complete, Failed;
        std::string Ends;
        std::vector<int> Showed;
    };
    const Case cases[] = {
        {3, 0, "CCCCCCC", {3, 6}},
        {1, 0, "CCC", {1, 2, 3}},
        {2, 3, "FFCFC", {4, 5}},
        {0, 2, "CFCFCF", {4}},
        {0, 0, "CFCFCF", {}}, // a remote counter of 0 switches its type off
    };
    for (const Case& c : cases) {
        Fresh();
        Start(c.Complete, c.Failed);
        EXPECT_EQ(Play(c.Ends), c.Showed) << c.Complete << "/" << c.Failed << " " << c.Ends;
    }
}

TEST_F(InterstitialHandlerTest, NothingLoadedAtZeroKeepsTheInterstitialPendingForTheNextEnd) {
    Start(3, 0);
    adapter->InterstitialAvailable = false;
    EXPECT_EQ(Play("CCC"), std::vector<int>{});
    EXPECT_EQ(Pacing().GetInterstitialCounter(InterstitialType::LevelCompleted), 0);
    // Still nothing loaded: the pending one waits and the counter does not move.
    EXPECT_EQ(Play("C"), std::vector<int>{});
    EXPECT_EQ(Pacing().GetInterstitialCounter(InterstitialType::LevelCompleted), 0);
    adapter->InterstitialAvailable = true;
    // A failed level serves it; the next completion takes the counter from 0 to -1, which reloads 3.
    EXPECT_EQ(Play("FCCCC"), (std::vector<int>{1, 5}));
}

TEST_F(InterstitialHandlerTest, LevelsBelowTheMinimumAreNotCounted) {
    Start(2, 0);
    SetRemote("InterstitialMinLevel", 5);
    storage->SetCurrentLevel(4);
    EXPECT_EQ(Play("CCC"), std::vector<int>{});
    storage->SetCurrentLevel(5);
    EXPECT_EQ(Play("CC"), std::vector<int>{2});
}

TEST_F(InterstitialHandlerTest, InterstitialsSwitchedOffRemotelyAreNeitherShownNorCounted) {
    Start(1, 1);
    SetRemote("IsInterstitialEnabled", 0);
    EXPECT_EQ(Play("CFCF"), std::vector<int>{});
    Pacing().TryShowInterstitial(InterstitialType::TimeBased);
    EXPECT_EQ(Shown(), 0);
    SetRemote("IsInterstitialEnabled", 1);
    EXPECT_EQ(Play("C"), std::vector<int>{1});
}

TEST_F(InterstitialHandlerTest, ARewardedVideoCoolDownTurnsAnEarnedInterstitialIntoAPendingOne) {
    Start(1, 0);
    SetRemote("RewardVideoCoolDown", 60);
    StampLastRewardVideo(10);
    EXPECT_EQ(Play("C"), std::vector<int>{});
    EXPECT_EQ(Pacing().RewardVideoCoolDownTimeCounter(), 50);
    world->Wall().Advance(49);
    EXPECT_EQ(Play("F"), std::vector<int>{}) << "one second of the cool-down left";
    world->Wall().Advance(1);
    EXPECT_EQ(Play("F"), std::vector<int>{1});
    EXPECT_EQ(Play("C"), std::vector<int>{1}) << "the counter was reset when the interstitial became pending";
}

TEST_F(InterstitialHandlerTest, TimeBasedModeWaitsForBothCoolDowns) {
    struct Case {
        int InterstitialCoolDown, RewardVideoCoolDown;
        double SinceInterstitial, SinceRewardVideo; // seconds; a negative time lies in the future
        bool Loaded, Shows;
    };
    const Case cases[] = {
        {30, 0, 20, 1000, true, false},
        {30, 0, 31, 1000, true, true},
        {0, 60, 1000, 10, true, false},
        {0, 60, 0, 61, true, true},
        {30, 60, 31, 10, true, false},
        // Device clock set back before the last interstitial: its cool-down counts as passed.
        {30, 0, -300, 1000, true, true},
        // No loaded check: the request goes on and produces whatever the adapter can show.
        {30, 0, 31, 1000, false, true},
    };
    for (const Case& c : cases) {
        Fresh();
        Start(0, 0);
        adapter->InterstitialAvailable = c.Loaded;
        SetRemote("InterstitialCoolDown", c.InterstitialCoolDown);
        SetRemote("RewardVideoCoolDown", c.RewardVideoCoolDown);
        storage->SetLastInterstitialTimeStamp(k_Now.AddSeconds(-c.SinceInterstitial));
        StampLastRewardVideo(c.SinceRewardVideo);
        Pacing().TryShowInterstitial(InterstitialType::TimeBased);
        EXPECT_EQ(Shown(), c.Shows ? 1 : 0) << c.InterstitialCoolDown << " " << c.RewardVideoCoolDown << " "
                                            << c.SinceInterstitial << " " << c.SinceRewardVideo << " " << c.Loaded;
    }
}

TEST_F(InterstitialHandlerTest, AFreshInstallCountsBothCoolDownsAsLongPassed) {
    Start(0, 0);
    SetRemote("InterstitialCoolDown", 30);
    SetRemote("RewardVideoCoolDown", 60);
    EXPECT_TRUE(Pacing().IsInterstitialCoolDownSatisfied());
    EXPECT_TRUE(Pacing().IsRewardVideoCoolDownSatisfied());
    Pacing().TryShowInterstitial(InterstitialType::TimeBased);
    EXPECT_EQ(Shown(), 1);
}

} // namespace
