/*
 * Tests the ads debug panel: how many taps reveal it, and which adapter calls its buttons lead to.
 * MakePanel() builds the panel in the fixture's world and Tap() plays repeated taps; the button
 * test also needs the ads manager, whose fake adapter records the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsManagerFixture.h"
#include "ads/AdsDebugButtons.h"

namespace {

class AdsDebugButtonsTest : public AdsManagerFixture {
protected:
    AdsDebugButtons& MakePanel(int i_ClickCounter, int i_ClickCounterDefault) {
        // Both counters are assigned inside the batch, so they are in place when it closes.
        world->BeginBatch();
        panel = &world->CreateObject("AdsDebugButtons").AddComponent<AdsDebugButtons>();
        panel->ClickCounter = i_ClickCounter;
        panel->ClickCounterDefault = i_ClickCounterDefault;
        world->EndBatch();
        return *panel;
    }
    // The taps after which the panel was revealed, hiding it again after each reveal.
    std::vector<int> Tap(int i_Times) {
        std::vector<int> revealed;
        for (int i = 1; i <= i_Times; ++i) {
            panel->ShowTestSuite();
            if (panel->Object().ActiveSelf()) {
                revealed.push_back(i);
                // Without hiding it again, the panel would stay active and each later tap would be
                // recorded as a reveal.
                panel->Object().SetActive(false);
            }
        }
        return revealed;
    }
    AdsDebugButtons* panel = nullptr;
};

TEST_F(AdsDebugButtonsTest, ThePanelHidesAtCreationAndShowsAfterItsCountOfSecretTaps) {
    struct Case {
        int ClickCounter, ClickCounterDefault, TestSuite;
        std::vector<int> Revealed;
    };
    // With a default of 3 the count is 3 from the start, so ten taps reveal at 3, 6 and 9; with -1
    // the counter's own 5 applies.
    const Case cases[] = {
        {5, -1, 1, {5, 10}}, // the construction values: five taps each time
        {5, 3, 1, {3, 6, 9}},
        {5, -1, 0, {}},      // the test suite is off remotely
    };
    for (const Case& c : cases) {
        // Fresh() replaces the store, so the remote value must be set after it. It also destroys
        // the previous row's panel; MakePanel() then renews the pointer.
        Fresh();
        SetRemote("IsTestSuiteEnabled", c.TestSuite);
        MakePanel(c.ClickCounter, c.ClickCounterDefault);
        EXPECT_FALSE(panel->Object().ActiveSelf());
        EXPECT_EQ(Tap(10), c.Revealed) << c.ClickCounter << " " << c.ClickCounterDefault << " " << c.TestSuite;
    }
}

TEST_F(AdsDebugButtonsTest, TheButtonsGoThroughTheAdsManager) {
    SetRemote("IsBannerEnabled", 1);
    SetRemote("IsInterstitialEnabled", 1);
    MakeManager();
    MakePanel(5, -1);
    panel->ShowBanner();
    panel->HideBanner();
    panel->DestroyBanner();
    panel->LoadInterstitial();
    panel->ShowInterstitial();
    panel->ShowRewardVideo();
    panel->ShowMediationDebugger();
    // The whole list is compared, so an additional or reordered call fails too.
    EXPECT_EQ(adapter->Calls,
              (std::vector<std::string>{"ShowBanner:None", "HideBanner", "DestroyBanner", "LoadInterstitial",
                                        "ShowInterstitial:None", "ShowRewardVideo:TestPlacement",
                                        "ShowMediationDebugger"}));
}

} // namespace
