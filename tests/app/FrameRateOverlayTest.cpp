// The start scene's frame-rate read-out: hidden until asked for, then showing the frame rate.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/ShippedStartScene.h"
#include "content/StartScene.h"
#include "engine/log/Log.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiScreen.h"
#include "ui/Fps.h"

namespace {

TEST(FrameRateOverlayTest, HiddenAtFirstThenShowsTheRateOfTheFrames) {
    std::unique_ptr<engine::World> world = shipped::StartScene(3, "Tester");
    shipped::Run(*world, 0.5f);
    engine::SceneObject* screen = nullptr;
    // The screen looked for is still inactive here, so the search has to return inactive screens
    // as well.
    for (engine::UiScreen* root : world->FindComponents<engine::UiScreen>(true))
        if (root->Object().Name() == StartScene::k_FrameRateScreen) screen = &root->Object();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->ActiveSelf());

    // The label is read only after a second of frames with the screen active, so the rate has
    // frames to be worked out from.
    screen->SetActive(true);
    shipped::Run(*world, 1.0f);
    const Fps* fps = screen->GetComponentInChildren<Fps>();
    ASSERT_NE(fps, nullptr);
    const engine::UiLabel* label = fps->Object().GetComponent<engine::UiLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "FPS :60");
    // Destroying the world by hand puts its teardown before logging is switched on again; left to
    // the end of the scope it would come after.
    world.reset();
    engine::Log::SetEnabled(true);
}

} // namespace
