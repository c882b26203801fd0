#pragma once

#include <functional>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/UiStripes.h"

namespace engine {

class TextPainter;
class UiImage;
class UiLabel;
class World;

// Labels and images that belong to scene objects rather than to a UI screen (name plates and flags
// over the duelists): each is drawn flat on the screen, facing the camera, centred on where its
// object's position projects, moved by its UiRect's anchored position when it has one. Sizes are
// in reference pixels like the screens' (font size; an image's UiRect size, k_DefaultImageSize
// without one) times i_Scale. A label sits on a small dark plate; an image has a thin dark edge, and
// one the stripe source takes as stripes but gives none shows nothing. Objects inactive in the hierarchy,
// disabled components, anything under a UI screen and anything behind the camera are left out;
// farther ones are drawn first.
namespace WorldLabels {

using StripeSource = std::function<bool(const UiImage& i_Image, UiStripes& o_Stripes)>;

inline constexpr Vec2 k_DefaultImageSize{60.0f, 40.0f};
inline constexpr Color k_Plate{0.04f, 0.05f, 0.07f, 0.72f};
// The plate reaches this far beyond the text on each side, in font sizes.
inline constexpr float k_PlatePadding = 0.35f;

void Draw(const World& i_World, PixelBuffer& io_Frame, const SceneView& i_View, float i_Scale, TextPainter& io_Text,
          const StripeSource& i_Stripes);

// Where Draw puts each name plate (a label's plate) and each image on a frame of i_Width x i_Height
// pixels (rows from the top), farther ones first, so layouts can be checked against them.
struct Placed {
    const UiLabel* Label = nullptr; // a plate
    const UiImage* Image = nullptr; // or an image
    PixelBuffer::Area Area;
};
std::vector<Placed> Places(const World& i_World, int i_Width, int i_Height, const SceneView& i_View, float i_Scale);

} // namespace WorldLabels

} // namespace engine
