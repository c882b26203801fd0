/*
 * Runs three routines that cooperate through shared members. Loading polls the scene load,
 * Progress moves the bar, and StopProgress ends the crawl, waits, fills the bar and sets the flag
 * on which Loading allows the activation.
 */
#include "ui/Loader.h"

#include "engine/core/World.h"
#include "engine/ui/UiImage.h"

namespace {
constexpr int k_ReadyHundredths = 90;
constexpr float k_Ready = 0.9f;
} // namespace

void Loader::OnCreate() {
    StartRoutine(Loading());
    m_Progress = StartRoutine(Progress());
}

float Loader::Value() const { return Slider ? Slider->FillAmount() : static_cast<float>(m_Hundredths) / 100.0f; }

void Loader::SetValue(float i_Value) {
    if (Slider) Slider->SetFillAmount(i_Value);
}

engine::Routine Loader::Loading() {
    co_await engine::NextFrame{};
    m_Load = GetWorld().LoadSceneInBackground(SceneName);
    if (!m_Load) co_return;
    while (!m_Load->IsDone()) {
        if (m_Load->Progress() >= k_Ready) {
            // This branch is reached on every frame while the scene waits, so the flag keeps
            // StopProgress from being started again.
            if (!m_IsInitStop) {
                m_IsInitStop = true;
                StartRoutine(StopProgress());
            }
            if (m_IsSwitchAllowed) m_Load->AllowSceneActivation = true;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine Loader::Progress() {
    while (m_Hundredths < k_ReadyHundredths) {
        ++m_Hundredths;
        SetValue(static_cast<float>(m_Hundredths) / 100.0f);
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

engine::Routine Loader::StopProgress() {
    // Stopped before the wait, so the bar stays where the crawl left it, perhaps at 0.4, until it
    // jumps to full.
    StopRoutine(m_Progress);
    co_await engine::WaitSeconds{DelayToSwitchScene};
    m_Hundredths = 100;
    SetValue(1.0f);
    m_IsSwitchAllowed = true;
}
