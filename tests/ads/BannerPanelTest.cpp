/*
 * Checks how high a banner is and how the interface makes room for it. The height comes from
 * BannerHelpManager, and the manager's static shown and hidden notifications drive the panel
 * behind the banner. The panel in turn moves the lower edge of the screens listed in
 * ScreensAboveBanner. The screen's size and density are static, so each fixture test sets them
 * first and resets them afterwards.
 */
#include <gtest/gtest.h>

#include "ads/AdsBannerBgPanel.h"
#include "ads/AdsManager.h"
#include "ads/BannerHelpManager.h"
#include "ads/ScreensAboveBanner.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreenSize.h"

namespace {

TEST(BannerHeightTest, FollowsTheScreensHeightInDensityIndependentUnits) {
    struct Case {
        float Dpi;
        int Height;
        int Pixels;
    };
    // A unit is one pixel at 160 dpi. 1920 pixels at 480 dpi are 640 units, which gives 50 units
    // or 150 pixels; 1000 pixels at 240 dpi are about 667 units, giving 50 units or 75 pixels. A
    // height of 400 units still gives 32, 720 still gives 50 and 721 already gives 90.
    for (const Case c : {Case{480, 1920, 150}, Case{160, 2048, 90}, Case{160, 320, 32}, Case{160, 720, 50},
                         Case{160, 721, 90}, Case{160, 400, 32}, Case{240, 1000, 75}})
        EXPECT_EQ(BannerHelpManager::BannerHeightPixels(c.Dpi, c.Height), c.Pixels) << c.Dpi << " dpi, " << c.Height;
}

class BannerPanelTest : public ::testing::Test {
protected:
    engine::World world;
    engine::UiRect* canvas = nullptr;
    engine::UiRect* screen = nullptr;
    AdsBannerBgPanel* panel = nullptr;
    BannerHelpManager* help = nullptr;
    int updates = 0;

    void SetUp() override {
        world.MakeCurrent();
        engine::UiScreenSize::Set(1080, 1920);
        engine::UiScreenSize::SetDpi(480);
        // The batch lets the flag and the screen list be filled in before the components start.
        world.BeginBatch();
        help = &world.CreateObject("Help").AddComponent<BannerHelpManager>();
        engine::SceneObject& root = world.CreateObject("Canvas");
        canvas = &root.AddComponent<engine::UiRect>();
        canvas->SetAnchorMin({0, 0});
        canvas->SetAnchorMax({1, 1});
        engine::SceneObject& screenObject = world.CreateObject("Screen", &root);
        screen = &screenObject.AddComponent<engine::UiRect>();
        // Stretched over the whole canvas, so OffsetMin().y is the gap below the screen.
        screen->SetAnchorMin({0, 0});
        screen->SetAnchorMax({1, 1});
        engine::SceneObject& band = world.CreateObject("Band", &root);
        engine::UiRect& bandRect = band.AddComponent<engine::UiRect>();
        // Full width but anchored to the bottom edge alone, so SizeDelta().y is the band's height.
        bandRect.SetAnchorMin({0, 0});
        bandRect.SetAnchorMax({1, 0});
        band.AddComponent<engine::UiImage>();
        panel = &root.AddComponent<AdsBannerBgPanel>();
        panel->FollowsBannerNotifications = true;
        root.AddComponent<ScreensAboveBanner>().Screens.emplace_back(screen);
        world.EndBatch();
        AdsBannerBgPanel::StateUpdatedListeners.Subscribe([this](AdsBannerBgPanel&) { ++updates; });
    }
    void TearDown() override { engine::UiScreenSize::Reset(); }
};

TEST_F(BannerPanelTest, ABannerRaisesTheScreensByItsHeightAndTheirEdgeComesBackWhenItGoes) {
    ASSERT_TRUE(panel->BannerBgPanelImage);
    EXPECT_FALSE(panel->BannerBgPanelImage->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(help->GetBannerSize(*canvas), 0.0f);

    AdsManager::OnBannerShown.Raise();
    EXPECT_TRUE(panel->BannerBgPanelImage->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(panel->m_RectTransform->SizeDelta().y, 150.0f);
    EXPECT_FLOAT_EQ(panel->GetHeight(), 150.0f);
    EXPECT_FLOAT_EQ(screen->OffsetMin().y, 150.0f);
    EXPECT_FLOAT_EQ(help->GetBannerSize(*canvas), 150.0f);
    // The size is given in the canvas's own units: 150 pixels at a scale of 0.5 are 300.
    canvas->Object().SetLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_FLOAT_EQ(help->GetBannerSize(*canvas), 300.0f);
    EXPECT_EQ(updates, 1);

    // A new screen size resizes a shown panel on the next frame.
    engine::UiScreenSize::Set(1536, 2048);
    engine::UiScreenSize::SetDpi(160);
    world.Step(1.0f / 60.0f);
    // At 160 dpi the 2048 pixels are 2048 units, above 720, hence 90.
    EXPECT_FLOAT_EQ(panel->m_RectTransform->SizeDelta().y, 90.0f);
    EXPECT_FLOAT_EQ(screen->OffsetMin().y, 90.0f);

    AdsManager::OnBannerHidden.Raise();
    EXPECT_FALSE(panel->BannerBgPanelImage->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(screen->OffsetMin().y, 0.0f);
    EXPECT_FLOAT_EQ(help->GetBannerSize(*canvas), 0.0f);
}

} // namespace
