#pragma once

#include "engine/ui/UiImage.h"
#include "game/Country.h"

// A UI image whose picture is a country's stripe flag (the configured flags are stripes of
// colour, not sprite files); the renderer draws the stripes inside the image's rectangle.
class UiFlagImage : public engine::UiImage {
public:
    const StripeFlag& Flag() const { return m_Flag; }
    void SetFlag(const StripeFlag& i_Flag) { m_Flag = i_Flag; }

private:
    StripeFlag m_Flag;
};
