/*
 * Samples the frame rate in an endless routine that writes only the label string, which
 * OnAfterFrame then copies to the on-screen label. OnStart prepares that label and its rectangle
 * before the routine starts.
 */
#include "ui/Fps.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"

void Fps::OnStart() {
    m_Style = Object().GetComponent<engine::UiLabel>();
    if (!m_Style) m_Style = &Object().AddComponent<engine::UiLabel>();
    m_Style->SetColor(textColor);
    m_Style->SetFontSize(k_FontSize);
    // Drawn over the screen it lies in, at a fixed corner: the rectangle hangs from the top-left.
    engine::UiRect* rect = Object().GetComponent<engine::UiRect>();
    if (!rect) rect = &Object().AddComponent<engine::UiRect>();
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    // Anchored y grows upwards, so the 10 pixels down from the top edge are negated.
    rect->SetAnchoredPosition({k_Corner.x, -k_Corner.y});
    rect->SetSizeDelta(k_Size);
    StartRoutine(Sample());
}

engine::Routine Fps::Sample() {
    for (;;) {
        // Any scale other than exactly 1, slow motion included, reads as a pause.
        if (GetWorld().Time().TimeScale() == 1.0f) {
            co_await engine::WaitSeconds{0.1f};
            const float frame = GetWorld().Time().FrameDelta();
            // A frame of 0.02 seconds gives 50; a zero frame time gives 0 instead of a division by
            // zero.
            count = frame > 0.0f ? 1.0f / frame : 0.0f;
            // Halves go to the even neighbour.
            label = "FPS :" + std::to_string(static_cast<long long>(std::nearbyint(count)));
        } else {
            label = "Pause";
        }
        co_await engine::WaitSeconds{0.5f};
    }
}

void Fps::OnAfterFrame() {
    if (m_Style && m_Style->Text() != label) m_Style->SetText(label);
}
