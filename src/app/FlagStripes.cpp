/*
 * Gives the software renderer a callback that describes a flag image as stripes and returns false
 * for other images, leaving the output untouched.
 */
#include "app/FlagStripes.h"

#include "engine/render/SoftwareRenderer.h"
#include "ui/UiFlagImage.h"

void FlagStripes::Attach(engine::SoftwareRenderer& io_Renderer) {
    io_Renderer.SetStripeSource([](const engine::UiImage& i_Image, engine::UiStripes& o_Stripes) {
        const auto* flag = dynamic_cast<const UiFlagImage*>(&i_Image);
        if (!flag) return false;
        o_Stripes.Vertical = flag->Flag().Orientation == eFlagOrientation::Vertical;
        o_Stripes.Colors = flag->Flag().Stripes;
        return true;
    });
}
