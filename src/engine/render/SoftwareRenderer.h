#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TextPainter.h"
#include "engine/render/UiStripes.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class SceneObject;
class UiImage;
class UiLabel;
class World;

// Draws the shown UI into an RGBA frame in memory, with no window: every shown screen's tree in
// drawing order, each object's image, then its label, then its children. Images are rectangles
// of their colour (filled from the left up to their fill amount), or stripes where the stripe
// source gives some; a button's image gets a darker border, thicker at the bottom, and darkens while
// pressed; labels are text centred in their rectangle at their font size scaled with the layout.
class SoftwareRenderer {
public:
    // Fills o_Stripes and returns true for an image drawn as stripes. The game layer knows which
    // images those are; the renderer asks about every image it draws.
    using StripeSource = std::function<bool(const UiImage& i_Image, UiStripes& o_Stripes)>;

    static constexpr Color k_Background{0.0f, 0.0f, 0.0f, 1.0f};
    // Border of a button's face, in reference pixels.
    static constexpr float k_ButtonBorder = 6.0f;
    static constexpr float k_ButtonBottomBorder = 12.0f;

    SoftwareRenderer(int i_Width, int i_Height, const std::string& i_FontPath = TextPainter::k_DefaultFont);

    const UiLayout& Layout() const { return m_Layout; }
    const PixelBuffer& Frame() const { return m_Frame; }
    void SetStripeSource(StripeSource i_Source) { m_Stripes = std::move(i_Source); }
    // With a view, each frame shows the scene from it under the UI; without one, the UI alone.
    void SetSceneView(std::optional<SceneView> i_View) { m_SceneView = i_View; }

    // Clears the frame, draws the scene if there is a view, then the shown screens.
    const PixelBuffer& Render(const World& i_World);

    // The pixels a box covers: those whose centres lie inside it.
    PixelBuffer::Area ToPixels(const UiBox& i_Box) const;

private:
    void DrawObject(const SceneObject& i_Object, const UiBox& i_Parent);
    void DrawImage(const UiImage& i_Image, const UiBox& i_Box);
    void DrawStripes(const UiStripes& i_Stripes, Color i_Tint, PixelBuffer::Area i_Area, int i_FilledX1);
    void DrawButtonBorder(Color i_Face, PixelBuffer::Area i_Area);

    UiLayout m_Layout;
    PixelBuffer m_Frame;
    TextPainter m_Text;
    StripeSource m_Stripes;
    UiStripes m_Scratch;
    std::optional<SceneView> m_SceneView;
};

} // namespace engine
