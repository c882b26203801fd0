#include "app/ScreenshotTaker.h"

#include "app/SceneCamera.h"

#include "engine/render/ScreenshotRecorder.h"
#include "engine/render/SoftwareRenderer.h"
#include "ui/UiFlagImage.h"

ScreenshotTaker::ScreenshotTaker(std::filesystem::path i_Directory, int i_Width, int i_Height)
    : m_Renderer(std::make_unique<engine::SoftwareRenderer>(i_Width, i_Height)),
      m_Recorder(std::make_unique<engine::ScreenshotRecorder>(std::move(i_Directory), *m_Renderer, k_SettleFrames)) {
    // Country flags are stripes the game knows; the engine draws them from this description.
    m_Renderer->SetStripeSource([](const engine::UiImage& i_Image, engine::UiStripes& o_Stripes) {
        const auto* flag = dynamic_cast<const UiFlagImage*>(&i_Image);
        if (!flag) return false;
        o_Stripes.Vertical = flag->Flag().Orientation == eFlagOrientation::Vertical;
        o_Stripes.Colors = flag->Flag().Stripes;
        return true;
    });
}

ScreenshotTaker::~ScreenshotTaker() = default;

void ScreenshotTaker::AfterFrame(const engine::World& i_World) {
    m_Renderer->SetSceneView(SceneCamera::ViewOf(i_World));
    m_Recorder->Capture(i_World);
}
