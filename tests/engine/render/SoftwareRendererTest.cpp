/*
 * Renders UI screens, and for the signature test a scene as well, and checks single pixels of the
 * frame. The fixture builds a canvas with one blue screen and draws it at half the reference size,
 * so an expected pixel is found by halving reference coordinates and flipping y, which grows
 * upwards in the layout and downwards in the frame. Helpers add widgets under that screen, Render
 * draws the world, and PixelIs compares with a small tolerance. Tests of letterboxing and of the
 * font error build a renderer of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshShape.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

using namespace engine;

namespace {

using Rgba = PixelBuffer::Rgba;

// An image that shows stripes, as the game's flag images do.
class StripedImage : public UiImage {
public:
    // Read by the stripe source set in SetUp; the renderer gets stripes through that callback and
    // needs no knowledge of this type.
    UiStripes Stripes;
};

// One step of difference per channel is allowed, alpha included, because blending and scaling may
// round either way: 0.5 * 255 = 127.5 can end as 127 or 128.
bool Near(Rgba i_Actual, Rgba i_Expected) {
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(int{i_Actual[i]} - int{i_Expected[i]}) > 1) return false;
    return true;
}

::testing::AssertionResult PixelIs(const PixelBuffer& i_Frame, int i_X, int i_Y, Rgba i_Expected) {
    const Rgba p = i_Frame.Pixel(i_X, i_Y);
    if (Near(p, i_Expected)) return ::testing::AssertionSuccess();
    // Channels are turned into int so that the message prints numbers; a stream would print bytes
    // as characters.
    return ::testing::AssertionFailure() << "pixel (" << i_X << ", " << i_Y << ") is " << int{p[0]} << "," << int{p[1]}
                                         << "," << int{p[2]} << "," << int{p[3]} << ", expected " << int{i_Expected[0]}
                                         << "," << int{i_Expected[1]} << "," << int{i_Expected[2]} << ","
                                         << int{i_Expected[3]};
}

constexpr Color k_Backdrop{0.0f, 0.0f, 1.0f};
constexpr Rgba k_BackdropRgba{0, 0, 255, 255};

// One screen with an opaque blue backdrop over the reference canvas, drawn at half the reference size.
class SoftwareRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<UiRect>().SetSizeDelta(UiLayout::k_ReferenceSize);
        // Anchors from corner to corner with no extra size make the screen fill the canvas.
        screen = &Node("Screen", canvas, {0, 0}, {1, 1}, {}, {});
        screen->AddComponent<UiScreen>();
        screen->AddComponent<UiImage>().SetColor(k_Backdrop);
        // The result tells the renderer whether the image has stripes. For a plain image the cast
        // gives null, the output is left untouched and false is returned.
        renderer.SetStripeSource([](const UiImage& i_Image, UiStripes& o_Stripes) {
            const auto* striped = dynamic_cast<const StripedImage*>(&i_Image);
            if (striped) o_Stripes = striped->Stripes;
            return striped != nullptr;
        });
    }

    // A rectangle centred on a reference point with a size in reference pixels.
    SceneObject& Node(const char* i_Name, SceneObject& i_Parent, Vec2 i_Min, Vec2 i_Max, Vec2 i_Position,
                      Vec2 i_Size) {
        SceneObject& object = world.CreateObject(i_Name, &i_Parent);
        UiRect& rect = object.AddComponent<UiRect>();
        rect.SetAnchorMin(i_Min);
        rect.SetAnchorMax(i_Max);
        rect.SetAnchoredPosition(i_Position);
        rect.SetSizeDelta(i_Size);
        return object;
    }
    // Both anchors sit on the screen's bottom-left corner, so the centre is counted from there in
    // reference pixels. For example (200, 1700) lands at pixel (100, (1920 - 1700) / 2) = (100,
    // 110).
    SceneObject& At(const char* i_Name, Vec2 i_Centre, Vec2 i_Size) {
        return Node(i_Name, *screen, {0, 0}, {0, 0}, i_Centre, i_Size);
    }
    template <class T = UiImage>
    T& Image(const char* i_Name, Vec2 i_Centre, Vec2 i_Size, Color i_Color) {
        T& image = At(i_Name, i_Centre, i_Size).AddComponent<T>();
        image.SetColor(i_Color);
        return image;
    }

    World world;
    SoftwareRenderer renderer{540, 960};
    SceneObject* screen = nullptr;
};

TEST_F(SoftwareRendererTest, LabelTextIsDrawnInsideItsRectangleOnly) {
    UiLabel& label = At("Title", {540, 960}, {600, 200}).AddComponent<UiLabel>();
    label.SetText("Ready");
    label.SetFontSize(80);
    label.SetColor(Color::White());
    const PixelBuffer& frame = renderer.Render(world);
    // The label's rectangle is 150..450 across and 430..530 down at half size.
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            // The backdrop has no red and the text is white, so a red value above half marks a
            // pixel mostly covered by a letter. Fainter edge pixels are not counted.
            const bool text = frame.Pixel(x, y)[0] > 128;
            const bool inRect = x >= 150 && x < 450 && y >= 430 && y < 530;
            (inRect ? inside : outside) += text ? 1 : 0;
        }
    EXPECT_GT(inside, 300) << "the text leaves visible strokes";
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(PixelIs(frame, 20, 20, k_BackdropRgba));
}

TEST_F(SoftwareRendererTest, TextTooWideForItsRectangleIsShrunkToFit) {
    UiLabel& label = At("Name", {540, 960}, {600, 200}).AddComponent<UiLabel>();
    label.SetText("A much longer name than fits");
    label.SetFontSize(80);
    const PixelBuffer& frame = renderer.Render(world);
    // Both start beyond the frame on the wrong side, so if nothing is drawn the width comes out as
    // -1 - 540 = -541 and the last check fails. The 600 wide rectangle is 300 pixels at half size,
    // which is 150 to each side of column 270.
    int left = frame.Width();
    int right = -1;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            if (frame.Pixel(x, y)[0] > 128) left = std::min(left, x), right = std::max(right, x);
    // Rectangle: 120..420 across.
    EXPECT_GE(left, 120);
    EXPECT_LT(right, 420);
    EXPECT_GT(right - left, 200) << "the whole text is drawn, smaller";
}

TEST_F(SoftwareRendererTest, ImagesBlendAndFillFromTheLeft) {
    Image("Glass", {200, 1700}, {200, 200}, {1.0f, 0.0f, 0.0f, 0.5f});
    Image("Bar", {540, 200}, {400, 100}, {0.0f, 1.0f, 0.0f}).SetFillAmount(0.25f);
    // Centred at pixel (450, 860) and 50 pixels in size, so the last check below reads a point
    // inside it and expects the backdrop.
    Image("Clear", {900, 200}, {100, 100}, Color::Clear());
    const PixelBuffer& frame = renderer.Render(world);
    EXPECT_TRUE(PixelIs(frame, 100, 110, {128, 0, 128, 255})) << "half red over blue";
    // Bar at half size: 170..370 across, 835..885 down; a quarter is 170..220.
    EXPECT_TRUE(PixelIs(frame, 175, 875, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelIs(frame, 219, 875, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelIs(frame, 221, 875, k_BackdropRgba));
    EXPECT_TRUE(PixelIs(frame, 450, 875, k_BackdropRgba));
}

TEST_F(SoftwareRendererTest, StripedImagesShowTheirStripesTinted) {
    auto& vertical = Image<StripedImage>("Vertical", {300, 1000}, {300, 200}, Color::White());
    vertical.Stripes = {true, {{1, 0, 0}, {1, 1, 1}, {0, 1, 0}}};
    auto& horizontal = Image<StripedImage>("Horizontal", {800, 1000}, {200, 200}, {1.0f, 1.0f, 1.0f, 1.0f});
    horizontal.Stripes = {false, {{1, 1, 0}, {0, 0, 0}}};
    // The fill cuts the picture off from the left and does not squeeze the stripes: half of 100
    // pixels leaves columns 350 to 400, with both bands at their full height.
    horizontal.SetFillAmount(0.5f);
    const PixelBuffer& frame = renderer.Render(world);
    // Vertical: 75..225 across, 410..510 down, thirds of 50 pixels.
    EXPECT_TRUE(PixelIs(frame, 80, 460, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(frame, 150, 460, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelIs(frame, 220, 460, {0, 255, 0, 255}));
    // Horizontal: 350..450 across, 410..510 down; the top half first, filled to x 400.
    EXPECT_TRUE(PixelIs(frame, 360, 420, {255, 255, 0, 255}));
    EXPECT_TRUE(PixelIs(frame, 360, 500, {0, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(frame, 420, 420, k_BackdropRgba));
}

TEST_F(SoftwareRendererTest, ButtonsHaveADarkerBorderAndDarkenWhilePressed) {
    UiImage& face = Image("Play", {540, 960}, {400, 200}, {0.8f, 0.4f, 0.2f});
    UiButton& button = face.Object().AddComponent<UiButton>();
    // Taking the area from the renderer's own layout keeps the checks right if the button is moved
    // or resized. Here it is 170..370 across and 430..530 down.
    const PixelBuffer::Area area = renderer.ToPixels(renderer.Layout().BoxOf(face.Object()));
    const int midX = (area.X0 + area.X1) / 2;
    const int midY = (area.Y0 + area.Y1) / 2;
    renderer.Render(world);
    EXPECT_TRUE(PixelIs(renderer.Frame(), midX, midY, PixelBuffer::ToRgba({0.8f, 0.4f, 0.2f})));
    // The border is the face colour times 0.55, so 0.8 becomes 0.44. Five pixels in from the
    // bottom is still border, while five pixels in from the top is already face.
    EXPECT_TRUE(PixelIs(renderer.Frame(), area.X0, midY, PixelBuffer::ToRgba({0.44f, 0.22f, 0.11f})));
    EXPECT_TRUE(PixelIs(renderer.Frame(), midX, area.Y1 - 5, PixelBuffer::ToRgba({0.44f, 0.22f, 0.11f})))
        << "the bottom border is thicker";
    EXPECT_TRUE(PixelIs(renderer.Frame(), midX, area.Y0 + 5, PixelBuffer::ToRgba({0.8f, 0.4f, 0.2f})));
    // The button is not released, so the next frame shows it held down, with the face at three
    // quarters of its colour: 0.8 becomes 0.6.
    ASSERT_TRUE(button.Press());
    renderer.Render(world);
    EXPECT_TRUE(PixelIs(renderer.Frame(), midX, midY, PixelBuffer::ToRgba({0.6f, 0.3f, 0.15f})));
}

TEST_F(SoftwareRendererTest, OnlyShownActiveEnabledWidgetsAreDrawn) {
    Image("Hidden", {200, 200}, {100, 100}, Color::White()).Object().SetActive(false);
    Image("Disabled", {400, 200}, {100, 100}, Color::White()).SetEnabled(false);
    // A second screen beside the first under the same canvas, covering all of it. It starts hidden
    // so that the first frame tests the two small widgets alone; once shown, its white has to
    // cover the backdrop because of its higher sort order.
    SceneObject& other = Node("Other", *screen->Parent(), {0, 0}, {1, 1}, {}, {});
    other.AddComponent<UiScreen>().SetSortOrder(1);
    other.AddComponent<UiImage>().SetColor(Color::White());
    other.SetActive(false);
    const PixelBuffer& frame = renderer.Render(world);
    EXPECT_TRUE(PixelIs(frame, 100, 860, k_BackdropRgba));
    EXPECT_TRUE(PixelIs(frame, 200, 860, k_BackdropRgba));
    other.SetActive(true);
    EXPECT_TRUE(PixelIs(renderer.Render(world), 100, 860, {255, 255, 255, 255})) << "the higher screen is on top";
}

TEST(SoftwareRendererLetterboxTest, BarsBesideTheReferenceStayBackground) {
    World world;
    SceneObject& root = world.CreateObject("Screen");
    root.AddComponent<UiRect>().SetSizeDelta(UiLayout::k_ReferenceSize);
    root.AddComponent<UiScreen>();
    root.AddComponent<UiImage>().SetColor(k_Backdrop);
    SoftwareRenderer renderer(1000, 960); // the reference at half size spans 230..770
    const PixelBuffer& frame = renderer.Render(world);
    // Pixels on both sides of each edge are read, so a shift of the picture by a single column is
    // noticed.
    EXPECT_TRUE(PixelIs(frame, 229, 500, {0, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(frame, 230, 500, k_BackdropRgba));
    EXPECT_TRUE(PixelIs(frame, 769, 500, k_BackdropRgba));
    EXPECT_TRUE(PixelIs(frame, 770, 500, {0, 0, 0, 255}));
}

TEST(SoftwareRendererFontTest, AMissingFontIsNamedInTheError) {
    try {
        // The font is loaded while the renderer is constructed, so the error comes before any
        // frame is drawn.
        SoftwareRenderer renderer(10, 10, "/nonexistent/NoSuchFont.ttf");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << e.what();
    }
}

// The signature of a frame stays put while nothing drawn changes, and moves with any change that
// shows, in the UI or in the scene; taking it leaves the drawn frame alone.
TEST_F(SoftwareRendererTest, SignatureFollowsEveryChangeThatShowsAndNothingElse) {
    UiLabel& label = At("Title", {540, 1500}, {600, 200}).AddComponent<UiLabel>();
    label.SetText("Ready");
    label.SetFontSize(80);
    label.SetColor(Color::White());
    UiImage& bar = Image("Bar", {540, 600}, {800, 80}, {1, 0, 0});
    // The sprite makes this a shape, while the next image stays a plain rectangle, so both kinds
    // take part in the signature.
    bar.SetSprite(SoftwareRenderer::k_Pill);
    UiImage& plain = Image("Plain", {540, 300}, {200, 200}, {0, 1, 0});
    SceneObject& block = world.CreateObject("Block");
    block.SetPosition({0, 0, 5});
    MeshShape& mesh = block.AddComponent<MeshShape>(ShapeDesc::Box({1, 1, 1}), Color{0.8f, 0.6f, 0.2f});
    renderer.SetSceneView(SceneView{});

    // Copied out of the frame, to be compared after signing. The signature is then taken twice to
    // show that asking for it does not alter it.
    const Rgba before = renderer.Render(world).Pixel(270, 480);
    const uint64_t still = renderer.Signature(world);
    EXPECT_EQ(renderer.Signature(world), still);
    EXPECT_EQ(renderer.Frame().Pixel(270, 480), before) << "signing draws nothing";
    // A change that shows nothing new: the same values set again, or a hidden widget changed.
    label.SetText("Ready");
    SceneObject& hidden = At("Hidden", {100, 100}, {50, 50});
    hidden.SetActive(false);
    UiImage& unseen = hidden.AddComponent<UiImage>();
    EXPECT_EQ(renderer.Signature(world), still);
    // The colour stays set, so the case that shows this widget further down brings a yellow square
    // into the frame.
    unseen.SetColor({1, 1, 0});
    EXPECT_EQ(renderer.Signature(world), still);

    // A change and the step that takes it back. The undo has to restore the starting state
    // exactly, because all cases are measured against the same signature.
    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    };
    // The undo steps repeat the values set at the top of the test, so the two places must be
    // changed together.
    const Change changes[] = {
        {"label text", [&] { label.SetText("Steady"); }, [&] { label.SetText("Ready"); }},
        {"label colour", [&] { label.SetColor({1, 1, 0}); }, [&] { label.SetColor(Color::White()); }},
        {"shape fill", [&] { bar.SetFillAmount(0.5f); }, [&] { bar.SetFillAmount(1.0f); }},
        {"shape colour", [&] { bar.SetColor({0, 0, 1}); }, [&] { bar.SetColor({1, 0, 0}); }},
        {"plain image moved", [&] { plain.Object().GetComponent<UiRect>()->SetAnchoredPosition({560, 300}); },
         [&] { plain.Object().GetComponent<UiRect>()->SetAnchoredPosition({540, 300}); }},
        {"widget turned", [&] { plain.Object().SetLocalEulerAngles({0, 0, 30}); },
         [&] { plain.Object().SetLocalEulerAngles({0, 0, 0}); }},
        {"widget shown", [&] { hidden.SetActive(true); }, [&] { hidden.SetActive(false); }},
        {"mesh moved", [&] { block.SetPosition({0.5f, 0, 5}); }, [&] { block.SetPosition({0, 0, 5}); }},
        {"mesh colour", [&] { mesh.Color = {0.1f, 0.2f, 0.9f}; }, [&] { mesh.Color = {0.8f, 0.6f, 0.2f}; }},
        {"camera zoom", [&] { renderer.SetSceneView(SceneView{{}, Quat::Identity(), 4.0f}); },
         [&] { renderer.SetSceneView(SceneView{}); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_NE(renderer.Signature(world), still);
        c.undo();
        // Returning to the first value shows that the signature depends on the present state and
        // not on the path to it. An incomplete undo would also spoil the cases after it.
        EXPECT_EQ(renderer.Signature(world), still);
    }
}

} // namespace
