// The shield drone, once it has flown in beside the player, stands out from the table behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/ShippedStartScene.h"
#include "app/SceneCamera.h"
#include "duel/Drone.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/log/Log.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareRenderer.h"
#include "ui/UiManager.h"

namespace {

// Relative luminance of a pixel, 0 to 1.
double Luminance(const engine::PixelBuffer::Rgba& i_Pixel) {
    return (0.2126 * i_Pixel[0] + 0.7152 * i_Pixel[1] + 0.0722 * i_Pixel[2]) / 255.0;
}

// Mean luminance of the square of i_Half pixels around a point.
double MeanAround(const engine::PixelBuffer& i_Frame, int i_X, int i_Y, int i_Half) {
    double sum = 0.0;
    int count = 0;
    for (int y = i_Y - i_Half; y <= i_Y + i_Half; ++y)
        for (int x = i_X - i_Half; x <= i_X + i_Half; ++x) {
            sum += Luminance(i_Frame.Pixel(x, y));
            ++count;
        }
    return sum / count;
}

TEST(ShieldDroneTest, TheDroneIsDrawnClearlyLighterThanTheTableBehindIt) {
    auto world = shipped::StartScene(31, "Tester");
    shipped::Run(*world, 0.5f);
    UiManager::Instance->SelectedPVPMode();
    UiManager::Instance->StartGame();
    shipped::Run(*world, 0.5f);
    GameManager& game = *GameManager::Instance();
    ASSERT_FALSE(game.PlayerList.empty());
    Drone& drone = *game.PlayerList[0]->Drone;

    engine::SoftwareRenderer renderer(540, 960);
    // Only the table: no screens over it.
    UiManager::Instance->DisableAllCanvases();
    renderer.SetSceneView(SceneCamera::ViewOf(*world));
    const engine::PixelBuffer without = renderer.Render(*world);

    drone.Object().SetActive(true);
    shipped::Run(*world, drone.Duration + 0.2f);
    const engine::Vec3 at = engine::SceneDrawer::Project(*SceneCamera::ViewOf(*world), without, drone.DroneMesh->Position());
    const engine::PixelBuffer& with = renderer.Render(*world);
    const int x = static_cast<int>(std::lround(at.x));
    const int y = static_cast<int>(std::lround(at.y));
    const double behind = MeanAround(without, x, y, 3);
    const double hull = MeanAround(with, x, y, 3);
    // Lighter than the felt by a quarter of the whole range, where it is drawn.
    EXPECT_GE(hull - behind, 0.25) << "hull " << hull << ", behind " << behind;
    world.reset();
    engine::Log::SetEnabled(true);
}

} // namespace
