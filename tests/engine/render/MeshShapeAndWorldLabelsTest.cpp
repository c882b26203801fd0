// Drawn-only shapes and the labels and images that hang in the scene (name plates and flags).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/mesh/DeformableMesh.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshShape.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/ShapeColor.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

using namespace engine;

namespace {

using Rgba = PixelBuffer::Rgba;

constexpr Color k_Sky{0.0f, 0.0f, 0.2f, 1.0f};
constexpr Color k_Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color k_Green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color k_Blue{0.0f, 0.0f, 1.0f, 1.0f};

// Seen from z = -10 along +z, 5 units from the middle to the top: on a 100 x 100 frame world
// (x, y) lands on pixel (50 + 10x, 50 - 10y).
class MeshShapeTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }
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

// Shape weights stretch the drawn shape between its plain size (0) and the target's (100),
// clamped to that range.
TEST_F(MeshShapeTest, ShapeWeightsStretchTheDrawnShapeByTheirTarget) {
    SceneObject& body = world.CreateObject("Body");
    body.AddComponent<MeshShape>(ShapeDesc::Box({2, 2, 2}), k_Red);
    DeformableMesh& deform = body.AddComponent<DeformableMesh>();
    deform.SetShapes({{"Wide", {2.0f, 1.0f, 1.0f}}});
    // Plain: columns 40..59; at weight 50 half again as wide: 35..64; at 100 and beyond: 30..69.
    struct Case {
        float Weight;
        int LitEdge, SkyEdge;
    };
    for (const Case c : {Case{0.0f, 41, 38}, Case{50.0f, 36, 33}, Case{100.0f, 31, 28}, Case{250.0f, 31, 28},
                         Case{-10.0f, 41, 38}}) {
        SCOPED_TRACE(c.Weight);
        deform.SetShapeWeight(0, c.Weight);
        Drawn();
        EXPECT_FALSE(IsSky(c.LitEdge, 50));
        EXPECT_FALSE(IsSky(99 - c.LitEdge, 50));
        EXPECT_TRUE(IsSky(c.SkyEdge, 50));
        EXPECT_TRUE(IsSky(99 - c.SkyEdge, 50));
        EXPECT_TRUE(IsSky(50, 38)) << "the height is left alone";
    }
    deform.SetShapeWeight(3, 50.0f); // no such target
    EXPECT_EQ(deform.ShapeWeight(0), 0.0f);
}

TEST_F(MeshShapeTest, IsDrawnWhereItsObjectPutsItButTheRayAndFallingBodiesPassThrough) {
    SceneObject& prop = world.CreateObject("Prop");
    prop.SetPosition({1, 0, 0});
    prop.AddComponent<MeshShape>(ShapeDesc::Box({2, 2, 2}), k_Red, Vec3{1, 0, 0});
    // A ray along it finds nothing.
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    EXPECT_FALSE(physics.RayCast({-5, 0, 0}, {1, 0, 0}, 20.0f).has_value());
    Drawn();
    // Centred at world x = 2: columns 60..79, rows 40..59.
    const Rgba lit = frame.Pixel(70, 50);
    EXPECT_GT(lit[0], 0);
    EXPECT_EQ(lit[1], 0);
    EXPECT_TRUE(IsSky(58, 50));
    EXPECT_TRUE(IsSky(81, 50));

    // A ball dropped onto it falls through.
    SceneObject& ball = world.CreateObject("Ball");
    ball.SetPosition({2, 3, 0});
    ball.AddComponent<ColliderShape>(ShapeDesc::Sphere(0.2f));
    ball.AddComponent<PhysicsBody>(1.0f);
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    EXPECT_LT(ball.Position().y, -1.5f);

    // Disabled or on an inactive object it is not drawn.
    prop.GetComponent<MeshShape>()->SetEnabled(false);
    ball.SetActive(false);
    Drawn();
    EXPECT_TRUE(IsSky(70, 50));
}

TEST_F(MeshShapeTest, LowerLayerLiesUnderNearerShapesAndClearColliderShowsNothing) {
    // A floor whose centre is nearer than the box standing on it still lies under it.
    SceneObject& floor = world.CreateObject("Floor");
    floor.SetPosition({0, 0, -5});
    floor.AddComponent<MeshShape>(ShapeDesc::Box({10, 10, 0.1f}), k_Blue).Layer = MeshShape::k_BackdropLayer;
    SceneObject& box = world.CreateObject("Box");
    box.AddComponent<MeshShape>(ShapeDesc::Box({2, 2, 2}), k_Red);
    // Physics only: a collider in a clear colour.
    SceneObject& hidden = world.CreateObject("Hidden");
    hidden.SetPosition({3, 3, -8});
    hidden.AddComponent<ColliderShape>(ShapeDesc::Box({1, 1, 1}));
    hidden.AddComponent<ShapeColor>().Color = Color::Clear();
    Drawn();
    const Rgba middle = frame.Pixel(50, 50);
    EXPECT_GT(middle[0], 0);
    EXPECT_EQ(middle[2], 0);
    EXPECT_EQ(frame.Pixel(80, 20), frame.Pixel(10, 90)); // the floor, where the hidden box stands
    EXPECT_GT(frame.Pixel(80, 20)[2], 0);
}

TEST_F(MeshShapeTest, ProjectGivesThePixelAndTheDepth) {
    const Vec3 p = SceneDrawer::Project(view, frame, {2, 1, 3});
    EXPECT_FLOAT_EQ(p.x, 70.0f);
    EXPECT_FLOAT_EQ(p.y, 40.0f);
    EXPECT_FLOAT_EQ(p.z, 13.0f);
    EXPECT_LT(SceneDrawer::Project(view, frame, {0, 0, -11}).z, 0.0f);
}

// A 540 x 960 renderer (half the reference size) with the same kind of view: 96 pixels a unit,
// world (x, y) at pixel (270 + 96x, 480 - 96y).
class WorldLabelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        renderer.SetSceneView(SceneView{{0, 0, -10}, Quat::Identity(), 5.0f});
        renderer.SetStripeSource([this](const UiImage& i_Image, UiStripes& o_Stripes) {
            if (&i_Image != striped) return false;
            o_Stripes.Vertical = true;
            o_Stripes.Colors = {k_Red, k_Green};
            return true;
        });
    }
    // A panel at i_Position with a name label and, 50 reference pixels above it, a striped flag
    // 60 x 40 reference pixels.
    SceneObject& Panel(Vec3 i_Position) {
        SceneObject& panel = world.CreateObject("Panel");
        panel.SetPosition(i_Position);
        SceneObject& name = world.CreateObject("Name", &panel);
        UiLabel& label = name.AddComponent<UiLabel>();
        label.SetText("MMMM");
        label.SetFontSize(40);
        SceneObject& flag = world.CreateObject("Flag", &panel);
        UiRect& rect = flag.AddComponent<UiRect>();
        rect.SetSizeDelta({60, 40});
        rect.SetAnchoredPosition({0, 50});
        striped = &flag.AddComponent<UiImage>();
        return panel;
    }
    bool IsBackground(int i_X, int i_Y) const {
        return renderer.Frame().Pixel(i_X, i_Y) == PixelBuffer::ToRgba(SoftwareRenderer::k_Background);
    }

    World world;
    SoftwareRenderer renderer{540, 960};
    const UiImage* striped = nullptr;
};

TEST_F(WorldLabelsTest, PlateAndFlagAreDrawnAtThePanelsProjectedPointAndHiddenWhenInactive) {
    SceneObject& panel = Panel({1, 2, 0});
    renderer.Render(world);
    // The panel projects on (366, 288); the plate is 20 pixels text, 28 high, around it.
    EXPECT_FALSE(IsBackground(366, 288));
    EXPECT_FALSE(IsBackground(366 - 25, 288 + 12));
    EXPECT_TRUE(IsBackground(366, 288 + 16));
    EXPECT_TRUE(IsBackground(366 - 60, 288));
    // The flag: 30 x 20 pixels centred 25 pixels higher, red left and green right.
    EXPECT_EQ(renderer.Frame().Pixel(366 - 8, 263), PixelBuffer::ToRgba(k_Red));
    EXPECT_EQ(renderer.Frame().Pixel(366 + 8, 263), PixelBuffer::ToRgba(k_Green));
    EXPECT_TRUE(IsBackground(366, 263 - 13));

    // Moving the object moves the panel.
    panel.SetPosition({-1, 2, 0});
    renderer.Render(world);
    EXPECT_TRUE(IsBackground(366, 288));
    EXPECT_FALSE(IsBackground(174, 288));

    // A dead duelist's panel is switched off: nothing of it shows.
    panel.SetActive(false);
    renderer.Render(world);
    for (int y = 200; y < 320; ++y)
        for (int x = 100; x < 440; ++x) ASSERT_TRUE(IsBackground(x, y)) << x << ", " << y;
}

TEST_F(WorldLabelsTest, ScreenWidgetsBehindTheCameraAndSceneWithoutViewAreLeftOut) {
    // A label on a screen is drawn by the screen, in its rectangle, not at its object's position
    // (which would project on (462, 288)).
    SceneObject& screen = world.CreateObject("Screen");
    screen.AddComponent<UiScreen>();
    SceneObject& onScreen = world.CreateObject("Label", &screen);
    onScreen.SetPosition({2, 2, 0});
    onScreen.AddComponent<UiLabel>().SetText("MMMM");
    // Centred behind the camera.
    Panel({0, 0, -12});
    renderer.Render(world);
    for (int y = 250; y < 330; ++y)
        for (int x = 400; x < 530; ++x) ASSERT_TRUE(IsBackground(x, y)) << x << ", " << y;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 540; ++x) ASSERT_TRUE(IsBackground(x, y)) << x << ", " << y;

    // Without a scene view there is no scene to hang panels in.
    screen.SetActive(false);
    Panel({0, 0, 0});
    renderer.SetSceneView(std::nullopt);
    renderer.Render(world);
    EXPECT_TRUE(IsBackground(270, 480));
}

} // namespace
