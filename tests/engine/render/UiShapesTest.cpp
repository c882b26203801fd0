/*
 * Draws small interface scenes with the software renderer and checks pixels of the finished frame.
 * The fixture builds a canvas with a blue backdrop over the whole screen; its tests place red or
 * green shapes on it, render, and hold the pixels they read against what the geometry predicts.
 * Placement is in reference units with y up from the bottom left, while pixels count down from the
 * top at half that scale, so a shape at (300, 500) is centred on pixel (150, 710). The last test
 * uses a picture book without a renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiPictureBook.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

using namespace engine;

namespace {

using Rgba = PixelBuffer::Rgba;

constexpr Rgba k_Blue{0, 0, 255, 255};
constexpr Rgba k_Red{255, 0, 0, 255};
constexpr Color k_RedColor{1.0f, 0.0f, 0.0f};

// Allows each channel, alpha included, to be off by one, so that rounding in a tint or blend
// doesn't fail a test: where 128 is expected, 127 and 129 pass too.
bool Is(Rgba i_Actual, Rgba i_Expected) {
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(int{i_Actual[i]} - int{i_Expected[i]}) > 1) return false;
    return true;
}

// Neither the shape's colour nor the backdrop: a blend of both.
bool IsBlend(Rgba i_Pixel) { return !Is(i_Pixel, k_Red) && !Is(i_Pixel, k_Blue); }

// One screen with a blue backdrop, drawn at half the reference size, and its own picture book.
class UiShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<UiRect>().SetSizeDelta(UiLayout::k_ReferenceSize);
        screen = &world.CreateObject("Screen", &canvas);
        UiRect& rect = screen->AddComponent<UiRect>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({});
        screen->AddComponent<UiScreen>();
        screen->AddComponent<UiImage>().SetColor({0.0f, 0.0f, 1.0f});
        // The renderer is handed the book while it is still empty. A test that adds a picture
        // afterwards expects to see it drawn, so the renderer has to look into this same book.
        renderer.SetPictures(book);
    }

    // A rectangle centred on a reference point of its parent's bottom-left corner.
    SceneObject& At(const char* i_Name, SceneObject& i_Parent, Vec2 i_Centre, Vec2 i_Size) {
        SceneObject& object = world.CreateObject(i_Name, &i_Parent);
        UiRect& rect = object.AddComponent<UiRect>();
        // Both anchors sit on the parent's bottom-left corner, so the size delta is the full size
        // and the centre is measured from that corner. For a child of a 400 x 40 bar, (200, 20) is
        // the middle of the bar.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetAnchoredPosition(i_Centre);
        rect.SetSizeDelta(i_Size);
        return object;
    }
    UiImage& Image(const char* i_Name, SceneObject& i_Parent, Vec2 i_Centre, Vec2 i_Size, const char* i_Sprite,
                   Color i_Color = k_RedColor) {
        UiImage& image = At(i_Name, i_Parent, i_Centre, i_Size).AddComponent<UiImage>();
        image.SetSprite(i_Sprite);
        image.SetColor(i_Color);
        return image;
    }

    World world;
    SoftwareRenderer renderer{540, 960};
    UiPictureBook book;
    SceneObject* screen = nullptr;
};

TEST_F(UiShapesTest, DiscCoversItsCircleWithBlendedEdgesAndLeavesTheCornersClear) {
    // 100 x 100 pixels at 220..320 across and 430..530 down; the circle's radius is 50.
    Image("Disc", *screen, {540, 960}, {200, 200}, SoftwareRenderer::k_Disc);
    const PixelBuffer& frame = renderer.Render(world);
    EXPECT_TRUE(Is(frame.Pixel(270, 480), k_Red));
    EXPECT_TRUE(Is(frame.Pixel(225, 480), k_Red)) << "inside the circle near its left edge";
    // The last pixel is the tight one: its centre lies 37.5 from the middle both ways, about 53 in
    // a straight line, just outside the radius of 50.
    for (const auto& [x, y] : {std::pair{221, 431}, {318, 431}, {221, 528}, {318, 528}, {232, 442}})
        EXPECT_TRUE(Is(frame.Pixel(x, y), k_Blue)) << "corner pixel " << x << ", " << y;
    int blends = 0;
    for (int y = 425; y < 535; ++y)
        for (int x = 215; x < 325; ++x) {
            if (!IsBlend(frame.Pixel(x, y))) continue;
            ++blends;
            // Half a pixel is added to measure from the pixel's centre. Pixel (220, 480) comes out
            // at about 49.5, within the one pixel allowed around 50.
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - 270.0f, static_cast<float>(y) + 0.5f - 480.0f);
            EXPECT_NEAR(distance, 50.0f, 1.0f) << "a blended pixel off the edge at " << x << ", " << y;
        }
    EXPECT_GT(blends, 100) << "the edge is anti-aliased all round";
}

TEST_F(UiShapesTest, ShapesFillTheirBoxesAsNamed) {
    // Boxes of 120 x 80 pixels; the rounded corners have a radius of 14 pixels at half size.
    Image("Rounded", *screen, {300, 500}, {240, 160}, SoftwareRenderer::k_RoundRect); // 90..210, 670..750
    Image("Pill", *screen, {800, 500}, {240, 160}, SoftwareRenderer::k_Pill);         // 340..460, 670..750
    Image("Ring", *screen, {540, 1500}, {200, 200}, SoftwareRenderer::k_Ring);        // 220..320, 160..260
    const PixelBuffer& frame = renderer.Render(world);
    struct Case {
        const char* What;
        int X, Y;
        Rgba Expected;
    };
    // The probes sit close to the curves. Pixel (90, 670) has its centre 13.5 both ways from the
    // corner arc's centre (104, 684), about 19 in all, beyond the radius of 14. The pill's ends
    // have half its height, 40, as their radius, so (350, 675) is about 45 from the end's centre
    // (380, 710) and stays blue.
    const Case cases[] = {
        {"rounded centre", 150, 710, k_Red},       {"rounded top edge", 150, 670, k_Red},
        {"rounded left edge", 90, 710, k_Red},     {"rounded top-left corner", 90, 670, k_Blue},
        {"rounded bottom-right corner", 209, 749, k_Blue}, {"pill end's middle", 341, 710, k_Red},
        {"pill's corner inside a radius", 350, 675, k_Blue}, {"pill centre", 400, 710, k_Red},
        {"ring's band", 222, 210, k_Red},          {"ring's hole", 270, 210, k_Blue},
        {"ring's corner", 221, 161, k_Blue},
    };
    for (const Case& c : cases) EXPECT_TRUE(Is(frame.Pixel(c.X, c.Y), c.Expected)) << c.What;
}

TEST_F(UiShapesTest, ShapesFillFromTheLeftUpToTheirFillAmount) {
    Image("Bar", *screen, {540, 960}, {400, 80}, SoftwareRenderer::k_Pill).SetFillAmount(0.5f); // 170..370
    const PixelBuffer& frame = renderer.Render(world);
    EXPECT_TRUE(Is(frame.Pixel(200, 480), k_Red));
    EXPECT_TRUE(Is(frame.Pixel(268, 480), k_Red));
    EXPECT_TRUE(Is(frame.Pixel(272, 480), k_Blue));
    EXPECT_TRUE(Is(frame.Pixel(340, 480), k_Blue));
}

TEST_F(UiShapesTest, TurnedParentTurnsItsPictureAndCarriesItsChildAround) {
    // A bar 200 x 20 pixels at the centre (270, 480), with a marker 75 pixels above its centre.
    SceneObject& bar = Image("Bar", *screen, {540, 960}, {400, 40}, "").Object();
    // The bar's middle is (200, 20) from its corner, so y = 170 is 150 reference units, or 75
    // pixels, above it. The quarter turn carries the marker from (270, 405) to (195, 480).
    UiImage& marker = Image("Marker", bar, {200, 170}, {20, 20}, SoftwareRenderer::k_RoundRect, {0.0f, 1.0f, 0.0f});
    (void)marker;
    bar.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    const PixelBuffer& frame = renderer.Render(world);
    // Turned a quarter counter-clockwise: the bar stands upright and the marker moves to the left.
    EXPECT_TRUE(Is(frame.Pixel(270, 400), k_Red)) << "the bar reaches up";
    EXPECT_TRUE(Is(frame.Pixel(350, 480), k_Blue)) << "and no longer across";
    EXPECT_TRUE(Is(frame.Pixel(195, 480), {0, 255, 0, 255})) << "the marker stands left of the centre";
    EXPECT_TRUE(Is(frame.Pixel(270, 405), k_Red)) << "not above it";

    bar.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    const PixelBuffer& diagonal = renderer.Render(world);
    EXPECT_TRUE(Is(diagonal.Pixel(270 + 60, 480 - 60), k_Red)) << "the bar runs up to the right";
    EXPECT_TRUE(Is(diagonal.Pixel(270 + 60, 480 + 60), k_Blue));
    int blends = 0;
    // These pixels run parallel to the bar, their centres about 9.9 pixels from its axis against a
    // half thickness of 10. They follow its upper edge, where smoothing leaves blends, until they
    // pass the bar's end.
    for (int x = 300; x < 360; ++x) blends += IsBlend(diagonal.Pixel(x, 480 - (x - 270) - 15)) ? 1 : 0;
    EXPECT_GT(blends, 0) << "the turned edges are anti-aliased";
}

TEST_F(UiShapesTest, ScaledParentScalesItsPictureAndItsChildAboutItsPivot) {
    // The same bar and marker, at half size: the bar spans 220..320 and the marker sits 37.5 above.
    SceneObject& bar = Image("Bar", *screen, {540, 960}, {400, 40}, "").Object();
    Image("Marker", bar, {200, 170}, {20, 20}, "", {0.0f, 1.0f, 0.0f});
    bar.SetLocalScale({0.5f, 0.5f, 1.0f});
    const PixelBuffer& frame = renderer.Render(world);
    EXPECT_TRUE(Is(frame.Pixel(230, 480), k_Red));
    EXPECT_TRUE(Is(frame.Pixel(310, 480), k_Red));
    EXPECT_TRUE(Is(frame.Pixel(210, 480), k_Blue)) << "no longer out to its full width";
    EXPECT_TRUE(Is(frame.Pixel(330, 480), k_Blue));
    EXPECT_TRUE(Is(frame.Pixel(270, 442), {0, 255, 0, 255})) << "the marker drawn nearer, at its scaled place";
    // Unscaled, the marker would cover rows 400 to 409; at half scale it covers 440 to 444,
    // because its distance shrinks along with its size.
    EXPECT_TRUE(Is(frame.Pixel(270, 400), k_Blue)) << "not where it stood unscaled";

    bar.SetLocalScale({0.0f, 0.0f, 1.0f});
    const PixelBuffer& gone = renderer.Render(world);
    EXPECT_TRUE(Is(gone.Pixel(270, 480), k_Blue)) << "scaled to nothing, nothing is drawn";
}

TEST_F(UiShapesTest, RegisteredPictureIsDrawnTintedInsideItsBoxOnly) {
    // A white disc far larger than its box, and a small dark square in the picture's top-left quarter.
    book.Add("Blob", [](UiPainter& io_Painter) {
        io_Painter.Disc({0.5f, 0.5f}, 3.0f, Color::White());
        // Picture coordinates run from 0 to 1 over the box with y downwards, so this square covers
        // 230..260 across and 440..470 down. The image's colour multiplies the painted one: 0.5
        // under full red gives 128, with no green or blue.
        io_Painter.Polygon({{0.1f, 0.1f}, {0.4f, 0.1f}, {0.4f, 0.4f}, {0.1f, 0.4f}}, {0.5f, 0.5f, 0.5f});
    });
    Image("Blob", *screen, {540, 960}, {200, 200}, "Blob"); // 220..320, 430..530
    Image("Unknown", *screen, {200, 200}, {40, 40}, "NoSuchPicture");
    const PixelBuffer& frame = renderer.Render(world);
    EXPECT_TRUE(Is(frame.Pixel(300, 500), k_Red)) << "white tinted red";
    EXPECT_TRUE(Is(frame.Pixel(245, 455), {128, 0, 0, 255})) << "grey tinted red";
    EXPECT_TRUE(Is(frame.Pixel(220, 430), k_Red));
    EXPECT_TRUE(Is(frame.Pixel(319, 529), k_Red));
    // The disc's radius of 3 means 300 pixels here, so without clipping to the box it would colour
    // all of these.
    for (const auto& [x, y] : {std::pair{219, 480}, {320, 480}, {270, 429}, {270, 530}, {150, 480}})
        EXPECT_TRUE(Is(frame.Pixel(x, y), k_Blue)) << "outside the box at " << x << ", " << y;
    EXPECT_TRUE(Is(frame.Pixel(100, 860), k_Red)) << "a sprite nobody drew is a plain rectangle";
}

TEST_F(UiShapesTest, ShapedButtonStandsOnADarkerLipAndSinksWhilePressed) {
    // 200 x 80 pixels at 170..370 across and 440..520 down; the lip is 7 pixels.
    UiImage& face = Image("Button", *screen, {540, 960}, {400, 160}, SoftwareRenderer::k_RoundRect);
    UiButton& button = face.Object().AddComponent<UiButton>();
    const PixelBuffer& frame = renderer.Render(world);
    const Rgba top = frame.Pixel(270, 450);
    const Rgba lip = frame.Pixel(270, 517);
    EXPECT_GT(int{top[0]}, int{lip[0]} + 60) << "the lip is darker than the face";
    EXPECT_EQ(lip[2], 0) << "the lip is the face's colour, darker";
    // Taken as a number before the second Render, so the comparison below holds even if that call
    // draws into the same buffer.
    const int faceRed = frame.Pixel(270, 480)[0];

    button.Press();
    const PixelBuffer& pressed = renderer.Render(world);
    EXPECT_TRUE(Is(pressed.Pixel(270, 441), k_Blue)) << "the face sank, uncovering its top";
    EXPECT_LT(int{pressed.Pixel(270, 480)[0]}, faceRed) << "and darkened";
}

TEST(UiPictureBookTest, FindsPicturesByNameAndReplacesThem) {
    UiPictureBook book;
    int drawn = 0;
    book.Add("B", [&](UiPainter&) { drawn = 1; });
    book.Add("A", [&](UiPainter&) { drawn = 2; });
    // Adding under a name already in use replaces the earlier picture, so B is listed once, and
    // the list comes sorted rather than in the order of adding. Each callback leaves its own
    // number; 3 shows that the newest B ran.
    book.Add("B", [&](UiPainter&) { drawn = 3; });
    EXPECT_FALSE(book.Has("C"));
    EXPECT_EQ(book.Names(), (std::vector<std::string>{"A", "B"}));
    PixelBuffer target(4, 4);
    UiPainter painter(target, {{2, 2}, {4, 4}, 0.0f}, Color::White());
    (*book.Find("B"))(painter);
    EXPECT_EQ(drawn, 3);
}

} // namespace
