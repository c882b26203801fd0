/*
 * Turns world labels and images into flat screen rectangles and paints them. Draw and Places both
 * start from Elements, which projects each candidate, drops the ones that do not belong on the
 * frame and sorts the rest by depth. Both then take their rectangles from PlateOf and ImageAreaOf,
 * so the layout Places reports comes from the same arithmetic Draw uses. Nothing is kept between
 * calls.
 */
#include "engine/render/WorldLabels.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/TextPainter.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace engine::WorldLabels {

namespace {

// Rough width of a character of the UI font, in font sizes: enough to size the plate, which the
// text painter fits the text into anyway.
constexpr float k_CharacterWidth = 0.6f;
constexpr float k_PlateHeight = 1.4f;
// The dark edge around a flag, in screen pixels.
constexpr int k_ImageEdge = 1;
constexpr Color k_ImageEdgeColor{0.0f, 0.0f, 0.0f, 0.8f};

// One drawable with its projected place. Elements sets exactly one of the two pointers; they are
// borrowed from the world, so an element must not outlive the call that made it.
struct Element {
    float Depth;
    Vec2 Centre; // pixels, rows from the top
    const UiLabel* Label = nullptr;
    const UiImage* Image = nullptr;
};

bool OnScreenSpace(const SceneObject& i_Object) { return i_Object.GetComponentInParent<UiScreen>() != nullptr; }

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (binary 10xxxxxx): a
// two-byte letter such as é counts once, so accented names do not get plates that are too wide.
std::size_t CodePoints(const std::string& i_Text) {
    return static_cast<std::size_t>(
        std::count_if(i_Text.begin(), i_Text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

PixelBuffer::Area Around(Vec2 i_Centre, Vec2 i_Size) {
    return {static_cast<int>(std::lround(i_Centre.x - i_Size.x * 0.5f)),
            static_cast<int>(std::lround(i_Centre.y - i_Size.y * 0.5f)),
            static_cast<int>(std::lround(i_Centre.x + i_Size.x * 0.5f)),
            static_cast<int>(std::lround(i_Centre.y + i_Size.y * 0.5f))};
}

// The plate of a label; empty for a label that draws nothing.
PixelBuffer::Area PlateOf(const UiLabel& i_Label, Vec2 i_Centre, float i_Scale) {
    if (i_Label.Text().empty()) return {};
    const float size = static_cast<float>(i_Label.FontSize()) * i_Scale;
    if (std::lround(size) <= 0) return {};
    // Padding is added on both sides before scaling by the font size: 5 characters at size 20 and
    // scale 1 give (5 * 0.6 + 0.7) * 20 = 74 pixels, with a height of 28.
    const float width = (static_cast<float>(CodePoints(i_Label.Text())) * k_CharacterWidth + 2.0f * k_PlatePadding) * size;
    return Around(i_Centre, {width, size * k_PlateHeight});
}

PixelBuffer::Area ImageAreaOf(const UiImage& i_Image, Vec2 i_Centre, float i_Scale) {
    // The rectangle's size counts only when both sides are positive; otherwise the whole default
    // size is used, not just the missing side.
    const UiRect* rect = i_Image.Object().GetComponent<UiRect>();
    const Vec2 reference = rect && rect->SizeDelta().x > 0.0f && rect->SizeDelta().y > 0.0f ? rect->SizeDelta()
                                                                                           : k_DefaultImageSize;
    return Around(i_Centre, reference * i_Scale);
}

void DrawLabel(PixelBuffer& io_Frame, const UiLabel& i_Label, Vec2 i_Centre, float i_Scale, TextPainter& io_Text) {
    const PixelBuffer::Area plate = PlateOf(i_Label, i_Centre, i_Scale);
    if (plate.Empty()) return;
    io_Frame.Fill(plate, k_Plate);
    // Rounds the font size just as PlateOf did when it rejected sizes of zero, so the size passed
    // here is at least 1.
    io_Text.Draw(io_Frame, i_Label.Text(), static_cast<int>(std::lround(static_cast<float>(i_Label.FontSize()) * i_Scale)),
                 i_Label.Color(), plate);
}

void DrawImage(PixelBuffer& io_Frame, const UiImage& i_Image, Vec2 i_Centre, float i_Scale,
               const StripeSource& i_Stripes) {
    const PixelBuffer::Area area = ImageAreaOf(i_Image, i_Centre, i_Scale);
    // Leaves before the stripe source is asked, so an image with no area or no opacity never
    // reaches that callback.
    if (area.Empty() || i_Image.Color().a <= 0.0f) return;
    UiStripes stripes;
    const bool striped = i_Stripes && i_Stripes(i_Image, stripes);
    // A stripe picture with no stripes yet (a flag not chosen) shows nothing rather than a blank.
    if (striped && stripes.Colors.empty()) return;
    // The edge is a full rectangle one pixel larger on each side, not an outline, so it has to be
    // filled before the picture that goes over its middle.
    io_Frame.Fill({area.X0 - k_ImageEdge, area.Y0 - k_ImageEdge, area.X1 + k_ImageEdge, area.Y1 + k_ImageEdge},
                  k_ImageEdgeColor);
    if (!striped) {
        io_Frame.Fill(area, i_Image.Color());
        return;
    }
    stripes.Draw(io_Frame, i_Image.Color(), area);
}

// Collects what can be drawn, farthest first. The frame serves only the projection and is not
// written to.
std::vector<Element> Elements(const World& i_World, const PixelBuffer& i_Frame, const SceneView& i_View, float i_Scale) {
    std::vector<Element> elements;
    // Shared by labels and images: gives the depth and pixel centre, or nothing when the component
    // is disabled, sits under a UI screen or projects to a negative depth. The caller fills in
    // which of the two it is.
    const auto place = [&](const Component& i_Part) -> std::optional<Element> {
        const SceneObject& object = i_Part.Object();
        if (!i_Part.Enabled() || OnScreenSpace(object)) return std::nullopt;
        const Vec3 projected = SceneDrawer::Project(i_View, i_Frame, object.Position());
        if (projected.z < 0.0f) return std::nullopt;
        Vec2 centre{projected.x, projected.y};
        // Anchored positions count y up, rows count down.
        if (const UiRect* rect = object.GetComponent<UiRect>())
            centre = centre + Vec2{rect->AnchoredPosition().x, -rect->AnchoredPosition().y} * i_Scale;
        return Element{projected.z, centre};
    };
    for (const UiLabel* label : i_World.FindComponents<UiLabel>()) {
        if (std::optional<Element> element = place(*label)) {
            element->Label = label;
            elements.push_back(*element);
        }
    }
    for (const UiImage* image : i_World.FindComponents<UiImage>()) {
        if (std::optional<Element> element = place(*image)) {
            element->Image = image;
            elements.push_back(*element);
        }
    }
    // Drawing far to near lets nearer elements cover farther ones. The sort is stable and labels
    // were added first, so at equal depth an image is drawn after a label.
    std::stable_sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) { return a.Depth > b.Depth; });
    return elements;
}

} // namespace

void Draw(const World& i_World, PixelBuffer& io_Frame, const SceneView& i_View, float i_Scale, TextPainter& io_Text,
          const StripeSource& i_Stripes) {
    for (const Element& element : Elements(i_World, io_Frame, i_View, i_Scale)) {
        if (element.Label) DrawLabel(io_Frame, *element.Label, element.Centre, i_Scale, io_Text);
        if (element.Image) DrawImage(io_Frame, *element.Image, element.Centre, i_Scale, i_Stripes);
    }
}

std::vector<Placed> Places(const World& i_World, int i_Width, int i_Height, const SceneView& i_View, float i_Scale) {
    // This buffer only lends its dimensions to the projection; nothing is drawn into it.
    const PixelBuffer frame(i_Width, i_Height);
    std::vector<Placed> placed;
    for (const Element& element : Elements(i_World, frame, i_View, i_Scale)) {
        // Every element gets an entry, even one Draw skips: a label without text is listed with an
        // empty area.
        if (element.Label) placed.push_back({element.Label, nullptr, PlateOf(*element.Label, element.Centre, i_Scale)});
        if (element.Image) placed.push_back({nullptr, element.Image, ImageAreaOf(*element.Image, element.Centre, i_Scale)});
    }
    return placed;
}

} // namespace engine::WorldLabels
