/*
 * Passes each frame's camera view to the software renderer before asking the recorder to capture,
 * and rethrows a runtime error as WriteFailed.
 */
#include "app/ScreenshotTaker.h"

#include "app/FlagStripes.h"
#include "app/SceneCamera.h"

#include "engine/render/ScreenshotRecorder.h"
#include "engine/render/SoftwareRenderer.h"

// The recorder is built from *m_Renderer, so m_Renderer must stay declared first.
ScreenshotTaker::ScreenshotTaker(std::filesystem::path i_Directory, int i_Width, int i_Height)
    : m_Renderer(std::make_unique<engine::SoftwareRenderer>(i_Width, i_Height)),
      m_Recorder(std::make_unique<engine::ScreenshotRecorder>(std::move(i_Directory), *m_Renderer, k_SettleFrames)) {
    FlagStripes::Attach(*m_Renderer);
}

ScreenshotTaker::~ScreenshotTaker() = default;

void ScreenshotTaker::AfterFrame(const engine::World& i_World) {
    m_Renderer->SetSceneView(SceneCamera::ViewOf(i_World));
    try {
        m_Recorder->Capture(i_World);
    } catch (const std::runtime_error& e) {
        throw WriteFailed(e.what());
    }
}
