#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/tween/TweenHandle.h"
#include "frame/Singleton.h"

namespace engine {
class UiImage;
class UiScreen;
} // namespace engine

namespace ZorvikSDKSlim {

// The start-up splash: a full-screen background with the logo, faded out in one sequence. The
// logo stays LogoFadeDelay seconds, fades over LogoFadeDuration, then after BackgroundFadeDelay the
// background fades over BackgroundFadeDuration. The splash counts as finished halfway through the
// background's fade; its root is hidden when the sequence ends.
class SplashScreenManager : public Singleton<SplashScreenManager> {
public:
    engine::Event<> OnSplashScreenShownStart;
    engine::Event<> OnSplashScreenShownFinished;
    bool ShowSplash = false;
    bool ShowSplashOnEditor = false;
    bool IsFinished = true;
    float LogoFadeDuration = 1.75f;
    float LogoFadeDelay = 1.0f;
    float BackgroundFadeDuration = 1.25f;
    float BackgroundFadeDelay = 0.0f;
    engine::Ref<engine::UiScreen> m_SplashCanvas;
    engine::Ref<engine::UiImage> m_SplashBackground;
    engine::Ref<engine::UiImage> m_SplashLogo;

    void showSplash();
    void onSequenceCompleted();
    void setIsFinished() { IsFinished = true; }
    void initRefs();

    SplashScreenManager();

protected:
    void OnAwakeEvent() override;
    void OnDestroy() override;

private:
    engine::TweenHandle m_Sequence;
    bool m_Completed = false;
};

} // namespace ZorvikSDKSlim
