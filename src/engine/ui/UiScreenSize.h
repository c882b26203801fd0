#pragma once

#include "engine/ui/UiLayout.h"

namespace engine {

// The size of the screen in the units widgets are placed in (reference pixels: the 1080 x 1920
// reference screen that UiLayout scales onto the real one), for motion that is measured in screen
// widths and heights. Settable, so a different reference or a test can use another size.
class UiScreenSize {
public:
    static int Width() { return s_Width; }
    static int Height() { return s_Height; }
    static void Set(int i_Width, int i_Height);
    // Dots per inch of the device screen; a phone's 480 unless set.
    static float Dpi() { return s_Dpi; }
    static void SetDpi(float i_Dpi) { s_Dpi = i_Dpi; }
    // Back to the reference screen.
    static void Reset();

private:
    static constexpr int k_ReferenceWidth = static_cast<int>(UiLayout::k_ReferenceSize.x);
    static constexpr int k_ReferenceHeight = static_cast<int>(UiLayout::k_ReferenceSize.y);
    static inline int s_Width = k_ReferenceWidth;
    static inline int s_Height = k_ReferenceHeight;
    static constexpr float k_PhoneDpi = 480.0f;
    static inline float s_Dpi = k_PhoneDpi;
};

} // namespace engine
