#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/AdConfiguration.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiButton;
class UiLabel;
class UiRect;
class VideoPlayer;
} // namespace engine

namespace ZorvikSDKSlim::GameManagerV1 {
class GameManagerBase;
}

// The cross-promotion window: a looping video of another game of ours, a promotional line, a play
// button that opens the game's store page and a close button. It comes up on the menu between
// levels, at once on later launches or after a number of failed or won levels, and goes when a
// level starts.
class CrossPromoVid : public engine::Component {
public:
    // Scene references.
    engine::Ref<engine::UiButton> m_PlayBtn;
    engine::Ref<engine::UiButton> m_CloseBtn;
    engine::Ref<engine::UiRect> m_Parent;
    engine::Ref<engine::UiLabel> m_Promotext;
    // Its object carries a button too.
    engine::Ref<engine::VideoPlayer> m_VideoPlayer;
    std::vector<std::string> m_PromoTexts;
    std::vector<AdConfiguration> m_AdConfigs;

    // Opens a package's store page and logs it (the utilities' cross-promotion store opener, given
    // by the scene, since the utilities sit above the adverts).
    std::function<void(const std::string& i_GooglePlayId, const std::string& i_AppStoreId)> OpenCrossPromoUrlStore;

    int ShowGameOverCountdown = 3;
    int ShowGameWonCountdown = 3;
    bool ShowOnFirstLaunch = false;

    int GameOverCounter() const { return m_GameOverCounter; }
    int GameWonCounter() const { return m_GameWonCounter; }
    bool StartCounters() const { return m_StartCounters; }
    // The game of this showing; null before the first.
    const AdConfiguration* CurrentAd() const { return m_HasCurrentAd ? &m_CurrentAd : nullptr; }

    void onPlay();
    void closeWindow();
    void show();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    // Shown or hidden by the number of launches (or shown with ShowOnFirstLaunch).
    void ApplyLaunchRule();
    void onLevelStarted();
    void onLevelLoaded();
    void onLevelFailed() { ++m_GameOverCounter; }
    void onLevelCompleted() { ++m_GameWonCounter; }
    int SlideTweenId() const;

    int m_GameOverCounter = 0;
    int m_GameWonCounter = 0;
    AdConfiguration m_CurrentAd;
    bool m_HasCurrentAd = false;
    // Presence check for the level events.
    engine::Ref<ZorvikSDKSlim::GameManagerV1::GameManagerBase> m_GameManager;
    bool m_StartCounters = false;
    int m_SlideTweenId = 0;
    // The window's anchored x as the scene placed it: where each slide ends.
    float m_HomeX = 0.0f;
};
