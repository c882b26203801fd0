#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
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

Color Tinted(Color i_Color, Color i_Tint) {
    return {i_Color.r * i_Tint.r, i_Color.g * i_Tint.g, i_Color.b * i_Tint.b, i_Color.a * i_Tint.a};
}

// The i-th of n equal parts of [i_From, i_To), with rounded edges so the parts leave no gaps.
int Split(int i_From, int i_To, std::size_t i_Index, std::size_t i_Count) {
    return i_From + static_cast<int>(std::lround(static_cast<double>(i_To - i_From) * static_cast<double>(i_Index) /
                                                 static_cast<double>(i_Count)));
}

constexpr float k_PressedShade = 0.75f;
constexpr float k_BorderShade = 0.55f;
} // namespace

SoftwareRenderer::SoftwareRenderer(int i_Width, int i_Height, const std::string& i_FontPath)
    : m_Layout(i_Width, i_Height), m_Frame(i_Width, i_Height), m_Text(i_FontPath) {}

PixelBuffer::Area SoftwareRenderer::ToPixels(const UiBox& i_Box) const {
    // Boxes are y up from the bottom; rows count from the top.
    const float height = static_cast<float>(m_Frame.Height());
    return {static_cast<int>(std::lround(i_Box.X)), static_cast<int>(std::lround(height - i_Box.Top())),
            static_cast<int>(std::lround(i_Box.Right())), static_cast<int>(std::lround(height - i_Box.Y))};
}

const PixelBuffer& SoftwareRenderer::Render(const World& i_World) {
    m_Frame.Clear(k_Background);
    if (m_SceneView) SceneDrawer::Draw(i_World, m_Frame, *m_SceneView);
    for (const UiScreen* screen : UiLayout::DrawOrder(i_World)) {
        const SceneObject& root = screen->Object();
        DrawObject(root, root.Parent() ? m_Layout.BoxOf(*root.Parent()) : m_Layout.ReferenceArea());
    }
    return m_Frame;
}

void SoftwareRenderer::DrawObject(const SceneObject& i_Object, const UiBox& i_Parent) {
    if (!i_Object.ActiveInHierarchy()) return;
    const UiRect* rect = i_Object.GetComponent<UiRect>();
    const UiBox box = rect ? m_Layout.Place(*rect, i_Parent) : i_Parent;
    if (const UiImage* image = i_Object.GetComponent<UiImage>(); image && image->Enabled()) DrawImage(*image, box);
    if (const UiLabel* label = i_Object.GetComponent<UiLabel>(); label && label->Enabled()) {
        const int size = static_cast<int>(std::lround(static_cast<float>(label->FontSize()) * m_Layout.Scale()));
        m_Text.Draw(m_Frame, label->Text(), size, label->Color(), ToPixels(box));
    }
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) {
        const SceneObject& child = i_Object.Child(i);
        if (!UiLayout::StartsOwnScreen(child)) DrawObject(child, box);
    }
}

void SoftwareRenderer::DrawImage(const UiImage& i_Image, const UiBox& i_Box) {
    const PixelBuffer::Area area = ToPixels(i_Box);
    const UiButton* button = i_Image.Object().GetComponent<UiButton>();
    Color face = i_Image.Color();
    if (area.Empty() || face.a <= 0.0f) return;
    if (button && button->IsPressed()) face = Shade(face, k_PressedShade);

    const int filledX1 = area.X0 + static_cast<int>(std::lround(static_cast<float>(area.X1 - area.X0) *
                                                                i_Image.FillAmount()));
    m_Scratch.Colors.clear();
    if (m_Stripes && m_Stripes(i_Image, m_Scratch) && !m_Scratch.Colors.empty()) {
        DrawStripes(m_Scratch, face, area, filledX1);
    } else {
        m_Frame.Fill({area.X0, area.Y0, filledX1, area.Y1}, face);
    }
    if (button) DrawButtonBorder(face, area);
}

void SoftwareRenderer::DrawStripes(const UiStripes& i_Stripes, Color i_Tint, PixelBuffer::Area i_Area,
                                   int i_FilledX1) {
    const std::size_t count = i_Stripes.Colors.size();
    for (std::size_t i = 0; i < count; ++i) {
        PixelBuffer::Area stripe = i_Area;
        if (i_Stripes.Vertical) {
            stripe.X0 = Split(i_Area.X0, i_Area.X1, i, count);
            stripe.X1 = Split(i_Area.X0, i_Area.X1, i + 1, count);
        } else {
            stripe.Y0 = Split(i_Area.Y0, i_Area.Y1, i, count);
            stripe.Y1 = Split(i_Area.Y0, i_Area.Y1, i + 1, count);
        }
        stripe.X1 = std::min(stripe.X1, i_FilledX1);
        m_Frame.Fill(stripe, Tinted(i_Stripes.Colors[i], i_Tint));
    }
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
    m_Frame.Fill({i_Area.X0, i_Area.Y0 + side, i_Area.X0 + side, i_Area.Y1 - bottom}, border);
    m_Frame.Fill({i_Area.X1 - side, i_Area.Y0 + side, i_Area.X1, i_Area.Y1 - bottom}, border);
}

} // namespace engine
