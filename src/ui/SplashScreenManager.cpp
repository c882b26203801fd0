/*
 * Shows the splash as one tween sequence: a wait, the logo's fade, another wait, then the
 * background's fade. Listeners hear of the start shortly after it begins and of the finish when
 * the sequence completes or is killed. OnAwakeEvent finds the widgets first and then starts the
 * sequence, whose handle is kept so OnDestroy can end it.
 */
#include "ui/SplashScreenManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "game/TweenIDsBase.h"

namespace ZorvikSDKSlim {

namespace {
// The first notification comes just after the sequence starts.
constexpr float k_StartNotice = 0.025f;

// Depth-first search that includes the starting object. A matching name without an image does not
// end it; the children are still searched.
engine::UiImage* FindImage(engine::SceneObject& i_Object, std::string_view i_Name) {
    if (i_Object.Name() == i_Name)
        if (auto* image = i_Object.GetComponent<engine::UiImage>()) return image;
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i)
        if (engine::UiImage* found = FindImage(i_Object.Child(i), i_Name)) return found;
    return nullptr;
}
} // namespace

SplashScreenManager::SplashScreenManager() {
    OnSplashScreenShownStart.Subscribe([] {});
    OnSplashScreenShownFinished.Subscribe([] {});
}

void SplashScreenManager::OnAwakeEvent() {
    Singleton<SplashScreenManager>::OnAwakeEvent();
    // Must come before showSplash, which uses the references found here.
    initRefs();
    // There is no editor here: the device's switch decides.
    if (!ShowSplash) return;
    showSplash();
}

void SplashScreenManager::initRefs() {
    // Only empty references are looked up, so ones already assigned are kept.
    if (!m_SplashCanvas) m_SplashCanvas = Object().GetComponentInChildren<engine::UiScreen>(true);
    if (!m_SplashBackground) m_SplashBackground = FindImage(Object(), "SplashBackground");
    if (!m_SplashLogo) m_SplashLogo = FindImage(Object(), "SplashLogo");
}

void SplashScreenManager::showSplash() {
    IsFinished = false;
    // Re-arms the once-only guard in onSequenceCompleted before a new sequence can end.
    m_Completed = false;
    if (m_SplashCanvas) m_SplashCanvas->Object().SetActive(true);
    if (m_SplashBackground) m_SplashBackground->Object().SetActive(true);
    engine::TweenManager& tweens = GetWorld().Tweens();
    engine::Sequence& sequence = tweens.CreateSequence();
    sequence.SetId(TweenIDsBase::SplashScreen);
    sequence.InsertCallback(k_StartNotice, [this] { OnSplashScreenShownStart.Raise(); });
    sequence.AppendInterval(LogoFadeDelay);
    if (m_SplashLogo) {
        engine::UiImage* logo = m_SplashLogo.Get();
        // The callback holds its own reference and tests it when it runs, so it does not rely on
        // the image still being there.
        engine::Ref<engine::UiImage> held = m_SplashLogo;
        sequence.Append(tweens.Fade(*logo, 0.0f, LogoFadeDuration).OnComplete([held] {
            // The logo is not shown again: its picture is let go.
            if (held) held->SetSprite("");
        }));
    } else {
        // A missing image is replaced by a pause of equal length, so the later steps keep their
        // times.
        sequence.AppendInterval(LogoFadeDuration);
    }
    sequence.AppendInterval(BackgroundFadeDelay);
    if (m_SplashBackground) sequence.Append(tweens.Fade(*m_SplashBackground, 0.0f, BackgroundFadeDuration));
    else sequence.AppendInterval(BackgroundFadeDuration);
    // Falls halfway through the background's fade, before the sequence ends. With delays of 1 and
    // 0.5 seconds and fades of 0.5 and 1, that is 2.5 seconds into a total of 3.
    sequence.InsertCallback(LogoFadeDelay + LogoFadeDuration + BackgroundFadeDelay + 0.5f * BackgroundFadeDuration,
                            [this] { setIsFinished(); });
    sequence.OnComplete([this] { onSequenceCompleted(); });
    sequence.OnKill([this] { onSequenceCompleted(); });
    m_Sequence = sequence;
}

void SplashScreenManager::OnDestroy() {
    // The sequence's callbacks reach this object; it ends with it.
    m_Sequence.Kill();
    Singleton<SplashScreenManager>::OnDestroy();
}

// Both completion and kill lead here, and one sequence may report both; the flag makes sure the
// canvas is hidden and the finish event raised just once.
void SplashScreenManager::onSequenceCompleted() {
    if (m_Completed) return;
    m_Completed = true;
    if (m_SplashCanvas) m_SplashCanvas->Object().SetActive(false);
    OnSplashScreenShownFinished.Raise();
}

} // namespace ZorvikSDKSlim
