// Every way a widget is moved - a move or shake of its transform, a tween of its anchored position
// or anchors, a move of its parent - shows in the drawn frame and in where a press lands, and the
// transform keeps standing at the drawn pivot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTouchArea.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

using namespace engine;

namespace {

constexpr int k_Width = 540; // half the reference screen: a pixel is two reference pixels
constexpr int k_Height = 960;
constexpr float k_Frame = 1.0f / 60.0f;

// The centre, in reference pixels (y up), of the pure green pixels of a frame; NaN when there are none.
Vec2 GreenCentre(const PixelBuffer& i_Frame) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (int y = 0; y < i_Frame.Height(); ++y)
        for (int x = 0; x < i_Frame.Width(); ++x) {
            const PixelBuffer::Rgba p = i_Frame.Pixel(x, y);
            if (p[1] < 200 || p[0] > 60 || p[2] > 60) continue;
            x0 = std::min(x0, float(x));
            x1 = std::max(x1, float(x + 1));
            y0 = std::min(y0, float(y));
            y1 = std::max(y1, float(y + 1));
        }
    if (x1 < x0) return {std::nanf(""), std::nanf("")};
    const float scale = 1080.0f / k_Width;
    return {0.5f * (x0 + x1) * scale, (k_Height - 0.5f * (y0 + y1)) * scale};
}

// A reference canvas whose transform stands at the screen's centre, as the game's canvas does, so a
// widget's world position is its pivot in reference pixels; on it one screen with a green touch
// area (200 x 200, centred) inside a panel that covers the screen.
struct Stage {
    Stage() {
        world.MakeCurrent();
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<UiRect>().SetSizeDelta(UiLayout::k_ReferenceSize);
        canvas.SetPosition({540, 960, 0});
        SceneObject& screen = Stretched("Screen", canvas);
        screen.AddComponent<UiScreen>();
        panel = &Stretched("Panel", screen);
        button = &world.CreateObject("Button", panel);
        rect = &button->AddComponent<UiRect>();
        rect->SetSizeDelta({200, 200});
        button->AddComponent<UiImage>().SetColor({0, 1, 0});
        // A plain touch area: a button's face would be drawn over a darker lip.
        pressable = &button->AddComponent<UiTouchArea>();
    }

    SceneObject& Stretched(const char* i_Name, SceneObject& i_Parent) {
        SceneObject& object = world.CreateObject(i_Name, &i_Parent);
        UiRect& r = object.AddComponent<UiRect>();
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({1, 1});
        r.SetSizeDelta({0, 0});
        return object;
    }

    void Seconds(float i_Seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(i_Seconds / k_Frame)); ++i) world.Step(k_Frame);
    }

    Vec2 Drawn() { return GreenCentre(renderer.Render(world)); }
    const UiTouchArea* PressedAt(Vec2 i_Reference) const {
        return renderer.Layout().HitTest(world, i_Reference * (static_cast<float>(k_Width) / 1080.0f));
    }

    World world;
    SoftwareRenderer renderer{k_Width, k_Height};
    SceneObject* panel = nullptr;
    SceneObject* button = nullptr;
    UiRect* rect = nullptr;
    UiTouchArea* pressable = nullptr;
};

class WidgetMotionDrawnFixture : public ::testing::Test, public Stage {};

struct MotionCase {
    const char* Name;
    std::function<void(TweenManager&, SceneObject& i_Button, UiRect& i_Rect, SceneObject& i_Panel)> Start;
    Vec2 Expected; // drawn centre once the motion has ended, reference pixels
};

const MotionCase k_Motions[] = {
    {"world move", [](TweenManager& t, SceneObject& b, UiRect&, SceneObject&) { t.Move(b, {840, 1260, 0}, 0.5f); },
     {840, 1260}},
    {"local move of y", [](TweenManager& t, SceneObject& b, UiRect&, SceneObject&) { t.LocalMoveY(b, -500, 0.5f); },
     {540, 460}},
    {"direct world set", [](TweenManager&, SceneObject& b, UiRect&, SceneObject&) { b.SetPosition({200, 300, 0}); },
     {200, 300}},
    {"anchored position", [](TweenManager& t, SceneObject&, UiRect& r, SceneObject&) { t.AnchorPos(r, {-300, 200}, 0.5f); },
     {240, 1160}},
    {"anchors",
     [](TweenManager& t, SceneObject&, UiRect& r, SceneObject&) {
         t.AnchorMin(r, {0.25f, 0.75f}, 0.5f);
         t.AnchorMax(r, {0.25f, 0.75f}, 0.5f);
     },
     {270, 1440}},
    {"parent moved", [](TweenManager& t, SceneObject&, UiRect&, SceneObject& p) { t.Move(p, {540, 1460, 0}, 0.5f); },
     {540, 1460}},
    {"parent's edges",
     [](TweenManager&, SceneObject&, UiRect&, SceneObject& p) { p.GetComponent<UiRect>()->SetOffsetMin({400, 0}); },
     {740, 960}},
};

TEST(WidgetMotionDrawnTest, EveryMotionMovesWhatIsDrawnAndPressedAndTheTransformAlong) {
    for (const MotionCase& c : k_Motions) {
        SCOPED_TRACE(c.Name);
        Stage stage;
        SceneObject* button = stage.button;
        const auto Drawn = [&] { return stage.Drawn(); };
        const auto PressedAt = [&](Vec2 i_At) { return stage.PressedAt(i_At); };
        const Vec2 before = Drawn();
        ASSERT_NEAR(before.x, 540, 1.0f);
        ASSERT_NEAR(before.y, 960, 1.0f);
        c.Start(stage.world.Tweens(), *button, *stage.rect, *stage.panel);
        stage.Seconds(0.6f);
        const Vec2 after = Drawn();
        EXPECT_NEAR(after.x, c.Expected.x, 2.0f);
        EXPECT_NEAR(after.y, c.Expected.y, 2.0f);
        EXPECT_EQ(PressedAt(c.Expected), stage.pressable) << "a press where it is drawn reaches it";
        EXPECT_EQ(PressedAt({540, 960}), nullptr) << "a press where it was finds nothing";
        const Vec3 placed = button->Position();
        EXPECT_NEAR(placed.x, c.Expected.x, 0.01f) << "the transform stands at the drawn pivot";
        EXPECT_NEAR(placed.y, c.Expected.y, 0.01f);
    }
}

TEST_F(WidgetMotionDrawnFixture, AShakeIsDrawnWhileItRunsAndEndsWhereItStarted) {
    world.Tweens().ShakePosition(*button, 1.0f, {60, 60, 0}, 10, 90.0f, false);
    float farthest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(k_Frame);
        const Vec2 drawn = Drawn();
        const Vec3 shaken = button->Position();
        // Drawn to within a pixel of where the shake has put the transform.
        EXPECT_NEAR(drawn.x, shaken.x, 2.0f);
        EXPECT_NEAR(drawn.y, shaken.y, 2.0f);
        farthest = std::max(farthest, std::abs(drawn.x - 540.0f) + std::abs(drawn.y - 960.0f));
    }
    EXPECT_GT(farthest, 20.0f) << "the shake shows on screen";
    Seconds(1.0f);
    const Vec2 rest = Drawn();
    EXPECT_NEAR(rest.x, 540, 1.0f);
    EXPECT_NEAR(rest.y, 960, 1.0f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST(WidgetTransformTest, ARectangleWithoutAParentRectangleKeepsItsTransformApart) {
    // A name plate's flag: placed in the 3D scene by its transform, offset on screen by its
    // anchored position; neither moves the other.
    World world;
    world.MakeCurrent();
    SceneObject& plate = world.CreateObject("Plate");
    SceneObject& flag = world.CreateObject("Flag", &plate);
    UiRect& r = flag.AddComponent<UiRect>();
    r.SetAnchoredPosition({0, 40});
    flag.SetLocalPosition({0, 2, 0});
    EXPECT_EQ(r.AnchoredPosition(), (Vec2{0, 40}));
    EXPECT_EQ(flag.LocalPosition(), (Vec3{0, 2, 0}));
}

} // namespace
