/*
 * Draws a world into one reused frame: the 3D scene and its labels when a scene view is set, then
 * the screens' object trees on top. DrawObject walks each tree, placing an object's box inside its
 * parent's and passing accumulated turns down, and draws the image, then the label, then the
 * children, so later ones cover earlier ones. Images become pictures, named shapes or plain fills.
 * Render and Signature share DrawAll and the same frame, so the reference Render returns shows
 * whatever was drawn last.
 */
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/WorldLabels.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace engine {

namespace {
Color Shade(Color i_Color, float i_Factor) {
    return {i_Color.r * i_Factor, i_Color.g * i_Factor, i_Color.b * i_Factor, i_Color.a};
}

// A button that cannot be used now is drawn this far towards grey and this transparent.
Color Faded(Color i_Color) {
    // Pure opaque red has grey 0.3, so it becomes about (0.51, 0.21, 0.21) with alpha 0.6.
    const float grey = 0.3f * i_Color.r + 0.59f * i_Color.g + 0.11f * i_Color.b;
    const Color washed = Color::Lerp(i_Color, {grey, grey, grey, i_Color.a}, 0.7f);
    return {washed.r, washed.g, washed.b, washed.a * 0.6f};
}

// Light text gets a shadow, so it stays readable over the scene and over bright pictures.
bool IsLight(Color i_Color) { return 0.3f * i_Color.r + 0.59f * i_Color.g + 0.11f * i_Color.b > 0.45f; }

constexpr float k_PressedShade = 0.75f;
constexpr float k_BorderShade = 0.55f;
constexpr float k_ShadowOffset = 3.0f; // reference pixels
constexpr float k_ShadowAlpha = 0.55f;
// How far a pressed button sinks into its lip, and the sheen over the top of its face.
constexpr float k_PressedSink = 0.6f;
constexpr Color k_Sheen{1.0f, 1.0f, 1.0f, 0.10f};
} // namespace

SoftwareRenderer::SoftwareRenderer(int i_Width, int i_Height, const std::string& i_FontPath)
    : m_Layout(i_Width, i_Height), m_Frame(i_Width, i_Height), m_Text(i_FontPath) {}

PixelBuffer::Area SoftwareRenderer::ToPixels(const UiBox& i_Box) const {
    // Boxes are y up from the bottom; rows count from the top.
    const float height = static_cast<float>(m_Frame.Height());
    // Each edge is rounded on its own rather than the size, so boxes that share an edge meet
    // without a gap or overlap. In a 100-row frame, a box from y 10 to 30 covers rows 70 to 89.
    return {static_cast<int>(std::lround(i_Box.X)), static_cast<int>(std::lround(height - i_Box.Top())),
            static_cast<int>(std::lround(i_Box.Right())), static_cast<int>(std::lround(height - i_Box.Y))};
}

const PixelBuffer& SoftwareRenderer::Render(const World& i_World) {
    DrawAll(i_World);
    return m_Frame;
}

uint64_t SoftwareRenderer::Signature(const World& i_World) {
    m_Frame.BeginSignature();
    // Whether there is a view is signed before its values, so having no view is itself part of the
    // signature.
    m_Frame.SignValues(m_SceneView.has_value());
    if (m_SceneView) m_Frame.SignValues(m_SceneView->Position, m_SceneView->Rotation, m_SceneView->OrthographicSize);
    DrawAll(i_World);
    return m_Frame.EndSignature();
}

void SoftwareRenderer::DrawAll(const World& i_World) {
    m_Frame.Clear(k_Background);
    if (m_SceneView) {
        SceneDrawer::Draw(i_World, m_Frame, *m_SceneView);
        WorldLabels::Draw(i_World, m_Frame, *m_SceneView, m_Layout.Scale(), m_Text, m_Stripes);
    }
    for (const UiScreen* screen : UiLayout::DrawOrder(i_World)) {
        const SceneObject& root = screen->Object();
        // A screen nested under another object is laid out in that object's box; a top-level one
        // gets the whole reference area. Its turn starts fresh, so turns of objects above the root
        // are not carried in.
        DrawObject(root, root.Parent() ? m_Layout.BoxOf(*root.Parent()) : m_Layout.ReferenceArea());
    }
}

void SoftwareRenderer::DrawObject(const SceneObject& i_Object, const UiBox& i_Parent) {
    DrawObject(i_Object, i_Parent, Turn{});
}

void SoftwareRenderer::DrawObject(const SceneObject& i_Object, const UiBox& i_Parent, const Turn& i_Turn) {
    if (!i_Object.ActiveInHierarchy()) return;
    const UiRect* rect = i_Object.GetComponent<UiRect>();
    // An object without a UiRect passes its parent's box through unchanged.
    const UiBox box = rect ? m_Layout.Place(*rect, i_Parent) : i_Parent;
    const Turn turn = UiTurn::Of(i_Object, rect, box, i_Turn);
    // Returning here drops the children as well, as for an inactive object.
    if (turn.Vanished()) return;
    // Where the turns put the box: its centre moved, its size scaled.
    const Vec2 centre{box.X + 0.5f * box.Width, box.Y + 0.5f * box.Height};
    const Vec2 moved = turn.Apply(centre);
    // A box 100 wide centred on x 200 at scale 0.5 is shown from x 175 with width 50.
    const UiBox shown{moved.x - 0.5f * box.Width * turn.Scale, moved.y - 0.5f * box.Height * turn.Scale,
                      box.Width * turn.Scale, box.Height * turn.Scale};
    if (const UiImage* image = i_Object.GetComponent<UiImage>(); image && image->Enabled())
        DrawImage(*image, shown, turn.Turned() ? turn.Angle : 0.0f);
    // The label gets the turn's scale but not its angle.
    if (const UiLabel* label = i_Object.GetComponent<UiLabel>(); label && label->Enabled()) DrawLabel(*label, shown, turn.Scale);
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) {
        const SceneObject& child = i_Object.Child(i);
        // Children get the unturned box together with the turn; passing the shown box would apply
        // the turn twice. Nested screens are skipped because DrawAll reaches them through
        // DrawOrder.
        if (!UiLayout::StartsOwnScreen(child)) DrawObject(child, box, turn);
    }
}

void SoftwareRenderer::DrawLabel(const UiLabel& i_Label, const UiBox& i_Box, float i_Scale) {
    const int size =
        static_cast<int>(std::lround(static_cast<float>(i_Label.FontSize()) * m_Layout.Scale() * i_Scale));
    if (size < 1) return;
    const Color color = i_Label.Color();
    const PixelBuffer::Area area = ToPixels(i_Box);
    if (IsLight(color)) {
        const int offset = std::max(1, static_cast<int>(std::lround(k_ShadowOffset * m_Layout.Scale())));
        // The shadow goes first so the text covers it, and its alpha follows the text's, so both
        // fade together.
        m_Text.Draw(m_Frame, i_Label.Text(), size, {0.0f, 0.0f, 0.0f, color.a * k_ShadowAlpha},
                    {area.X0 + offset, area.Y0 + offset, area.X1 + offset, area.Y1 + offset});
    }
    m_Text.Draw(m_Frame, i_Label.Text(), size, color, area);
}

void SoftwareRenderer::DrawShape(UiPainter& io_Painter, std::string_view i_Shape, Vec2 i_Centre, Vec2 i_Half,
                                 Color i_Color) const {
    // Half the shorter side is the largest radius that fits: a 200 by 60 pill gets corners of
    // radius 30, making its ends half circles.
    const float shorter = std::min(i_Half.x, i_Half.y);
    if (i_Shape == k_RoundRect) {
        io_Painter.BoxRoundRect(i_Centre, i_Half, k_CornerRadius * m_Layout.Scale(), i_Color);
    } else if (i_Shape == k_Pill) {
        io_Painter.BoxRoundRect(i_Centre, i_Half, shorter, i_Color);
    } else if (i_Shape == k_Disc) {
        io_Painter.BoxDisc(i_Centre, shorter, i_Color);
    } else {
        // DrawPicture lets only the four known shape names through, so what is left here is the
        // ring. Its width is a share of the diameter, but at least 1.5 pixels.
        io_Painter.BoxRing(i_Centre, shorter, std::max(1.5f, 2.0f * shorter * k_RingWidth), i_Color);
    }
}

// Returns false when the sprite is empty or unknown, which tells DrawImage to draw a plain image
// instead. The built-in shape names win over pictures of the same name in the book.
bool SoftwareRenderer::DrawPicture(const UiImage& i_Image, const UiBox& i_Box, float i_Angle, Color i_Face) {
    const std::string& sprite = i_Image.Sprite();
    if (sprite.empty()) return false;
    const bool shape = sprite == k_RoundRect || sprite == k_Pill || sprite == k_Disc || sprite == k_Ring;
    const UiPictureBook::Picture* picture = shape || !m_Pictures ? nullptr : m_Pictures->Find(sprite);
    if (!shape && !picture) return false;

    const float height = static_cast<float>(m_Frame.Height());
    const UiPainter::Frame frame{{i_Box.X + 0.5f * i_Box.Width, height - (i_Box.Y + 0.5f * i_Box.Height)},
                                 {i_Box.Width, i_Box.Height},
                                 i_Angle};
    if (picture) {
        UiPainter painter(m_Frame, frame, i_Face, i_Image.FillAmount());
        (*picture)(painter);
        return true;
    }
    // The painter gets white and the colour goes with each shape, because the lip, face and sheen
    // below differ in colour.
    UiPainter painter(m_Frame, frame, Color::White(), i_Image.FillAmount());
    const Vec2 half{0.5f * i_Box.Width, 0.5f * i_Box.Height};
    const UiButton* button = i_Image.Object().GetComponent<UiButton>();
    if (!button) {
        DrawShape(painter, sprite, {}, half, i_Face);
        return true;
    }
    // The face stands on a darker lip of the same shape and sinks into it while pressed.
    const float lip = std::min(k_ButtonLip * m_Layout.Scale(), 0.2f * i_Box.Height);
    // Offsets are from the box centre with y down. For a box 50 high with a lip of 10, the face
    // spans -25 to 15 at rest, leaving 10 of lip below. Pressed, the sink is 6: the face spans -19
    // to 21 and the lip shape -19 to 25, so their tops stay level and 4 of lip remains.
    const float sink = button->IsPressed() ? k_PressedSink * lip : 0.0f;
    const Vec2 faceCentre{0.0f, sink - 0.5f * lip};
    const Vec2 faceHalf{half.x, half.y - 0.5f * lip};
    DrawShape(painter, sprite, {0.0f, 0.5f * sink}, {half.x, half.y - 0.5f * sink}, Shade(i_Face, k_BorderShade));
    DrawShape(painter, sprite, faceCentre, faceHalf, i_Face);
    // The sheen is inset by a lip on each side and starts half a lip below the face's top; a face
    // too narrow for that gets none.
    const Vec2 sheenHalf{faceHalf.x - lip, std::min(0.3f * faceHalf.y, 2.0f * lip)};
    if (sheenHalf.x > 0.0f)
        DrawShape(painter, sprite, {0.0f, faceCentre.y - faceHalf.y + sheenHalf.y + 0.5f * lip}, sheenHalf,
                  Color{k_Sheen.r, k_Sheen.g, k_Sheen.b, k_Sheen.a * i_Face.a});
    return true;
}

void SoftwareRenderer::DrawImage(const UiImage& i_Image, const UiBox& i_Box, float i_Angle) {
    const PixelBuffer::Area area = ToPixels(i_Box);
    const UiButton* button = i_Image.Object().GetComponent<UiButton>();
    Color face = i_Image.Color();
    if (area.Empty() || face.a <= 0.0f) return;
    // Pressing darkens before fading, so a button that is both gets both effects.
    if (button && button->IsPressed()) face = Shade(face, k_PressedShade);
    if (button && !button->Interactable()) face = Faded(face);
    // Pictures and shapes stop here, since shaped buttons already have a lip in place of the
    // border below.
    if (DrawPicture(i_Image, i_Box, i_Angle, face)) return;
    if (i_Angle != 0.0f) {
        // A turned plain image: its rectangle, turned.
        const float height = static_cast<float>(m_Frame.Height());
        UiPainter painter(m_Frame,
                          {{i_Box.X + 0.5f * i_Box.Width, height - (i_Box.Y + 0.5f * i_Box.Height)},
                           {i_Box.Width, i_Box.Height},
                           i_Angle},
                          face, i_Image.FillAmount());
        // A corner radius of 0 makes this a plain rectangle. This path returns before the stripes
        // and the button border.
        painter.BoxRoundRect({}, {0.5f * i_Box.Width, 0.5f * i_Box.Height}, 0.0f, Color::White());
        return;
    }

    // The fill grows from the left: an area from column 10 to 210 with amount 0.25 is filled up to
    // column 60.
    const int filledX1 = area.X0 + static_cast<int>(std::lround(static_cast<float>(area.X1 - area.X0) *
                                                                i_Image.FillAmount()));
    // The scratch stripes are reused between images, so the colours of an earlier one must go
    // before m_Stripes is asked.
    m_Scratch.Colors.clear();
    if (m_Stripes && m_Stripes(i_Image, m_Scratch) && !m_Scratch.Colors.empty()) {
        m_Scratch.Draw(m_Frame, face, area, filledX1);
    } else {
        m_Frame.Fill({area.X0, area.Y0, filledX1, area.Y1}, face);
    }
    // The border frames the full area even when only part of it is filled, and is shaded from the
    // pressed or faded colour.
    if (button) DrawButtonBorder(face, area);
}

void SoftwareRenderer::DrawButtonBorder(Color i_Face, PixelBuffer::Area i_Area) {
    const Color border = Shade(i_Face, k_BorderShade);
    const int height = i_Area.Y1 - i_Area.Y0;
    const int side = std::clamp(static_cast<int>(std::lround(k_ButtonBorder * m_Layout.Scale())), 1, height / 2);
    const int bottom =
        std::clamp(static_cast<int>(std::lround(k_ButtonBottomBorder * m_Layout.Scale())), 1, height / 2);
    // The frame's four sides, not overlapping, so a translucent border blends once.
    m_Frame.Fill({i_Area.X0, i_Area.Y0, i_Area.X1, i_Area.Y0 + side}, border);
    m_Frame.Fill({i_Area.X0, i_Area.Y1 - bottom, i_Area.X1, i_Area.Y1}, border);
    // The side strips run between the top and bottom ones: with a side of 2 and a bottom of 6 on
    // 40 rows, they cover rows 2 to 33.
    m_Frame.Fill({i_Area.X0, i_Area.Y0 + side, i_Area.X0 + side, i_Area.Y1 - bottom}, border);
    m_Frame.Fill({i_Area.X1 - side, i_Area.Y0 + side, i_Area.X1, i_Area.Y1 - bottom}, border);
}

} // namespace engine
