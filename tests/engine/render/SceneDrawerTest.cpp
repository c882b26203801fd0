/*
 * Draws collider shapes, particles and a UI into a small frame and checks single pixels against
 * positions worked out by hand. The fixture's helpers put shapes into a world, clear the frame to
 * the sky colour and draw through one fixed view; tests then read the shared frame, where sky
 * means that nothing was drawn. Because the scale is 10 pixels a unit, each expected edge follows
 * from a shape's position and size. The last test goes through SoftwareRenderer instead, to check
 * how scene and UI are layered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/ShapeColor.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

using namespace engine;

namespace {

using Rgba = PixelBuffer::Rgba;

constexpr Color k_Sky{0.0f, 0.0f, 0.2f, 1.0f};
constexpr Color k_Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color k_Blue{0.0f, 0.0f, 1.0f, 1.0f};

// A 100 x 100 frame seen from z = -10 looking along +z, 5 units from the middle to the top:
// 10 pixels a unit, world (x, y) at pixel (50 + 10x, 50 - 10y).
class SceneDrawerTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }

    SceneObject& Shape(const char* i_Name, ShapeDesc i_Shape, Vec3 i_Position) {
        SceneObject& object = world.CreateObject(i_Name);
        object.SetPosition(i_Position);
        object.AddComponent<ColliderShape>(i_Shape);
        return object;
    }
    SceneObject& Tinted(const char* i_Name, ShapeDesc i_Shape, Vec3 i_Position, Color i_Color) {
        SceneObject& object = Shape(i_Name, i_Shape, i_Position);
        object.AddComponent<ShapeColor>().Color = i_Color;
        return object;
    }
    // The frame has to be cleared first, since the drawer leaves pixels without a shape as they
    // were and the sky checks depend on that.
    const PixelBuffer& Drawn() {
        frame.Clear(k_Sky);
        SceneDrawer::Draw(world, frame, view);
        return frame;
    }
    bool IsSky(int i_X, int i_Y) const { return frame.Pixel(i_X, i_Y) == PixelBuffer::ToRgba(k_Sky); }

    World world;
    PixelBuffer frame{100, 100};
    SceneView view{{0, 0, -10}, Quat::Identity(), 5.0f};
};

TEST_F(SceneDrawerTest, BoxCoversExactlyItsProjectedSquareInItsShadedColour) {
    // World x from 1 to 3 gives pixels 60 to 80, and y from 0 to 2 gives rows 50 up to 30. The far
    // edges are exclusive, so column 80 and row 50 are sky again.
    Tinted("Box", ShapeDesc::Box({2, 2, 2}), {2, 1, 0}, k_Red);
    Drawn();
    // Columns 60..79, rows 30..49.
    const Rgba inside = frame.Pixel(70, 40);
    EXPECT_GT(inside[0], 0);
    EXPECT_EQ(inside[1], 0);
    EXPECT_EQ(inside[2], 0);
    EXPECT_EQ(frame.Pixel(60, 30), inside);
    EXPECT_EQ(frame.Pixel(79, 49), inside);
    EXPECT_TRUE(IsSky(59, 40));
    EXPECT_TRUE(IsSky(80, 40));
    EXPECT_TRUE(IsSky(70, 29));
    EXPECT_TRUE(IsSky(70, 50));
    EXPECT_TRUE(IsSky(5, 95));
}

TEST_F(SceneDrawerTest, UntintedShapeIsGreyAndScaleAndCameraRotationMoveIt) {
    SceneObject& box = Shape("Box", ShapeDesc::Box({1, 1, 1}), {0, 0, 3});
    box.SetLocalScale({2, 2, 2});
    view.Position = {-10, 0, 3};
    view.Rotation = Quat::LookRotation(Vec3::Right());
    // The box starts on the camera's line of sight, 10 units ahead, and moves along the camera's
    // own right, so the view's rotation must be set before this line. Its middle lands at column
    // 50 + 3 * 10 = 80, and the doubled scale makes it span 70 to 90.
    box.SetPosition(box.Position() + view.Rotation * Vec3::Right() * 3.0f);
    Drawn();
    // 3 units right of the middle, 2 units across.
    const Rgba grey = frame.Pixel(80, 50);
    EXPECT_GT(grey[0], 0);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    EXPECT_EQ(frame.Pixel(71, 41), grey);
    EXPECT_TRUE(IsSky(69, 50));
    EXPECT_TRUE(IsSky(91, 50));
    EXPECT_TRUE(IsSky(50, 50));
}

TEST_F(SceneDrawerTest, BoxSeenAtAnAngleShowsDifferentlyLitFaces) {
    SceneObject& box = Tinted("Box", ShapeDesc::Box({4, 4, 4}), {0, 0, 0}, k_Red);
    box.SetRotation(Quat::Euler({30, 45, 0}));
    Drawn();
    // The top face shows above the middle, a side face below it.
    EXPECT_FALSE(IsSky(50, 30));
    EXPECT_FALSE(IsSky(50, 65));
    EXPECT_NE(frame.Pixel(50, 30), frame.Pixel(50, 65));
    EXPECT_TRUE(IsSky(2, 2));
}

// The far box is created after the near one, so painting in creation order would fail. Row 42 is
// 0.8 units up: beyond the sphere's radius of 0.5 but within the near box, which reaches 1. Row 35
// is 1.5 units up, where only the far box, reaching 2, is left.
TEST_F(SceneDrawerTest, NearerShapeCoversFartherOneWhicheverCameFirst) {
    Tinted("Near", ShapeDesc::Box({2, 2, 2}), {0, 0, 0}, k_Red);
    Tinted("Far", ShapeDesc::Box({4, 4, 2}), {0, 0, 5}, k_Blue);
    Tinted("Nearest", ShapeDesc::Sphere(0.5f), {0, 0, -3}, Color::White());
    Drawn();
    EXPECT_EQ(frame.Pixel(50, 50), PixelBuffer::ToRgba(Color::White()));
    const Rgba near = frame.Pixel(50, 42);
    EXPECT_GT(near[0], 0);
    EXPECT_EQ(near[2], 0);
    const Rgba far = frame.Pixel(50, 35);
    EXPECT_EQ(far[0], 0);
    EXPECT_GT(far[2], 0);
}

TEST_F(SceneDrawerTest, InactiveDisabledTriggerAndBehindCameraShapesAreLeftOut) {
    Shape("Inactive", ShapeDesc::Box({2, 2, 2}), {-3, 3, 0}).SetActive(false);
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& child = world.CreateObject("Child", &parent);
    child.SetPosition({3, 3, 0});
    child.AddComponent<ColliderShape>(ShapeDesc::Box({2, 2, 2}));
    parent.SetActive(false);
    Shape("Disabled", ShapeDesc::Box({2, 2, 2}), {-3, -3, 0}).GetComponent<ColliderShape>()->SetEnabled(false);
    Shape("Trigger", ShapeDesc::Box({2, 2, 2}), {3, -3, 0}).GetComponent<ColliderShape>()->SetTrigger(true);
    // Spans z from -13 to -11, wholly behind the camera at -10.
    Shape("Behind", ShapeDesc::Box({2, 2, 2}), {0, 0, -12});
    Drawn();
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) ASSERT_TRUE(IsSky(x, y)) << x << ", " << y;
}

TEST_F(SceneDrawerTest, SphereIsADiscAndCapsuleHasRoundEnds) {
    Tinted("Ball", ShapeDesc::Sphere(1.0f), {-2, 0, 0}, k_Red);
    Tinted("Pill", ShapeDesc::Capsule(0.5f, 4.0f, ShapeAxis::X), {1, 3, 0}, k_Blue);
    Drawn();
    const Rgba red = PixelBuffer::ToRgba(k_Red);
    // Disc centred on (30, 50), radius 10: its colour in the middle, a darker rim of the same hue
    // at the edge away from the light.
    EXPECT_EQ(frame.Pixel(30, 50), red);
    for (const Rgba rim : {frame.Pixel(21, 50), frame.Pixel(30, 59)}) {
        EXPECT_GT(rim[0], 0);
        EXPECT_LT(rim[0], red[0]);
        EXPECT_EQ(rim[1], 0);
        EXPECT_EQ(rim[2], 0);
    }
    // Eight pixels off in both directions is about 11 from the centre, outside the radius of 10
    // though inside the square around the disc.
    EXPECT_TRUE(IsSky(22, 42));
    EXPECT_TRUE(IsSky(38, 58));
    // From (40, 20) to (80, 20), 10 across: a straight band between round ends.
    const Rgba blue = PixelBuffer::ToRgba(k_Blue);
    // The length of 4 includes the round ends, so the straight band runs from column 45 to 75.
    // Column 42 lies in an end, 46 just inside the band, and the corner at (41, 15) is cut off by
    // the rounding.
    EXPECT_EQ(frame.Pixel(42, 20), blue);
    EXPECT_EQ(frame.Pixel(60, 16), blue);
    EXPECT_EQ(frame.Pixel(46, 16), blue);
    EXPECT_TRUE(IsSky(41, 15));
    EXPECT_TRUE(IsSky(78, 24));
    EXPECT_TRUE(IsSky(60, 26));
}

TEST_F(SceneDrawerTest, ParticleIsASquareOfItsColourAndSizeInFrontOfFartherShapes) {
    Tinted("Wall", ShapeDesc::Box({10, 10, 1}), {0, 0, 4}, k_Blue);
    SceneObject& effect = world.CreateObject("Spark");
    effect.SetPosition({1, -1, 0});
    ParticleBurst& burst = effect.AddComponent<ParticleBurst>();
    burst.Count = 1;
    // Equal limits take chance and age out of the result: the particle stays at the object's
    // position with one colour and one size.
    burst.MinSpeed = burst.MaxSpeed = 0.0f;
    burst.StartColor = burst.EndColor = Color{0.0f, 1.0f, 0.0f, 1.0f};
    burst.StartSize = burst.EndSize = 0.4f;
    burst.Play();
    ASSERT_EQ(burst.Particles().size(), 1u);
    Drawn();
    // Centred on (60, 60), 4 pixels across: columns and rows 58..61.
    const Rgba green{0, 255, 0, 255};
    EXPECT_EQ(frame.Pixel(60, 60), green);
    EXPECT_EQ(frame.Pixel(58, 58), green);
    EXPECT_EQ(frame.Pixel(61, 61), green);
    EXPECT_NE(frame.Pixel(57, 60), green);
    EXPECT_NE(frame.Pixel(62, 60), green);
    EXPECT_NE(frame.Pixel(60, 62), green);
}

// Goes through the layers one at a time: background without a view, the box once a view is set,
// then the UI's blue over the box. Removing the view and hiding the screen must bring the
// background back, so nothing of an earlier frame may remain.
TEST_F(SceneDrawerTest, RendererDrawsTheSceneOnlyWithAViewAndTheUiOverIt) {
    Tinted("Box", ShapeDesc::Box({2, 2, 2}), {0, 0, 0}, k_Red);
    SoftwareRenderer renderer(100, 100);
    const Rgba background = PixelBuffer::ToRgba(SoftwareRenderer::k_Background);
    EXPECT_EQ(renderer.Render(world).Pixel(50, 50), background);

    renderer.SetSceneView(view);
    // Kept by value, because the frame is drawn again further down.
    const Rgba box = renderer.Render(world).Pixel(50, 50);
    EXPECT_NE(box, background);
    EXPECT_EQ(renderer.Frame().Pixel(5, 5), background);

    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<UiRect>().SetSizeDelta(UiLayout::k_ReferenceSize);
    SceneObject& screen = world.CreateObject("Screen", &canvas);
    UiRect& rect = screen.AddComponent<UiRect>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    screen.AddComponent<UiScreen>();
    screen.AddComponent<UiImage>().SetColor(k_Blue);
    EXPECT_EQ(renderer.Render(world).Pixel(50, 50), PixelBuffer::ToRgba(k_Blue));

    renderer.SetSceneView(std::nullopt);
    screen.SetActive(false);
    EXPECT_EQ(renderer.Render(world).Pixel(50, 50), background);
}

} // namespace
