#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TextPainter.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiPictureBook.h"
#include "engine/render/UiStripes.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTurn.h"

namespace engine {

class SceneObject;
class UiImage;
class UiLabel;
class World;

// Draws the shown UI into an RGBA frame in memory, with no window: every shown screen's tree in
// drawing order, each object's image, then its label, then its children. An image's sprite picks
// its picture: one of the shapes below, a picture of the picture book, or, for no sprite (or one
// nobody drew), a rectangle of its colour or stripes where the stripe source gives some. Pictures
// fill from the left up to their fill amount. A button's shape stands on a darker lip at its bottom
// that it sinks into while pressed (a plain button gets a darker border, thicker at the bottom) and
// darkens while pressed; a button that cannot be used is drawn faded. Labels are text centred in
// their rectangle at their font size scaled with the layout, light text over a soft shadow.
//
// An object turned about z turns its picture about its pivot and carries its children along; text
// moves with its box but stays upright.
class SoftwareRenderer {
public:
    // Fills o_Stripes and returns true for an image drawn as stripes. The game layer knows which
    // images those are; the renderer asks about every image it draws.
    using StripeSource = std::function<bool(const UiImage& i_Image, UiStripes& o_Stripes)>;

    static constexpr Color k_Background{0.0f, 0.0f, 0.0f, 1.0f};
    // Border of a button's face, in reference pixels.
    static constexpr float k_ButtonBorder = 6.0f;
    static constexpr float k_ButtonBottomBorder = 12.0f;
    // The shapes an image's sprite can name. A rounded rectangle's corners have the radius below
    // (in reference pixels, at most half the shorter side); a pill is fully rounded at its ends;
    // a disc and a ring are centred circles as wide as the shorter side.
    static constexpr const char* k_RoundRect = "RoundRect";
    static constexpr const char* k_Pill = "Pill";
    static constexpr const char* k_Disc = "Disc";
    static constexpr const char* k_Ring = "Ring";
    static constexpr float k_CornerRadius = 28.0f;
    // A ring's width as a share of its diameter.
    static constexpr float k_RingWidth = 0.14f;
    // The lip a shaped button stands on, in reference pixels.
    static constexpr float k_ButtonLip = 14.0f;

    SoftwareRenderer(int i_Width, int i_Height, const std::string& i_FontPath = TextPainter::k_DefaultFont);

    const UiLayout& Layout() const { return m_Layout; }
    const PixelBuffer& Frame() const { return m_Frame; }
    void SetStripeSource(StripeSource i_Source) { m_Stripes = std::move(i_Source); }
    // Where named pictures are looked up; the shared book unless set.
    void SetPictures(const UiPictureBook& i_Pictures) { m_Pictures = &i_Pictures; }
    // With a view, each frame shows the scene from it under the UI; without one, the UI alone.
    void SetSceneView(std::optional<SceneView> i_View) { m_SceneView = i_View; }

    // Clears the frame, draws the scene if there is a view with the name plates and flags over it
    // (WorldLabels), then the shown screens.
    const PixelBuffer& Render(const World& i_World);
    // What Render would draw now, as a signature (see PixelBuffer::BeginSignature), without
    // drawing it: the same signature means the same picture. The frame is left as it was.
    uint64_t Signature(const World& i_World);

    // The pixels a box covers: those whose centres lie inside it.
    PixelBuffer::Area ToPixels(const UiBox& i_Box) const;

private:
    using Turn = UiTurn;
    void DrawAll(const World& i_World);

    void DrawObject(const SceneObject& i_Object, const UiBox& i_Parent);
    void DrawObject(const SceneObject& i_Object, const UiBox& i_Parent, const Turn& i_Turn);
    void DrawLabel(const UiLabel& i_Label, const UiBox& i_Box, float i_Scale);
    void DrawImage(const UiImage& i_Image, const UiBox& i_Box, float i_Angle);
    // Draws a shape or a picture; false when the sprite names neither.
    bool DrawPicture(const UiImage& i_Image, const UiBox& i_Box, float i_Angle, Color i_Face);
    void DrawShape(UiPainter& io_Painter, std::string_view i_Shape, Vec2 i_Centre, Vec2 i_Half, Color i_Color) const;
    void DrawButtonBorder(Color i_Face, PixelBuffer::Area i_Area);

    UiLayout m_Layout;
    PixelBuffer m_Frame;
    TextPainter m_Text;
    StripeSource m_Stripes;
    const UiPictureBook* m_Pictures = &UiPictureBook::Shared();
    UiStripes m_Scratch;
    std::optional<SceneView> m_SceneView;
};

} // namespace engine
