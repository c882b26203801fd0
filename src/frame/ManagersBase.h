#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "frame/Singleton.h"

class Managers;
class StorageManager;
class GameManager;
class AdsManager;
class AnalyticsManager;
class HapticManager;
class InteractionManager;

namespace ZorvikSDKSlim {

class RemoteSettingsManager;
class SplashScreenManager;

// The registry: one reference to each service. Services reach each other through it or through
// their own Instance; both lead to the same objects.
class ManagersBase : public Singleton<Managers> {
public:
    bool IsHapticEnabled = true;
    engine::Ref<SplashScreenManager> SplashScreen;
    engine::Ref<AdsManager> Ads;
    engine::Ref<AnalyticsManager> Analytics;
    engine::Ref<RemoteSettingsManager> RemoteSettings;
    engine::Ref<StorageManager> Storage;
    engine::Ref<::GameManager> GameManager;
    engine::Ref<::HapticManager> HapticManager;
    engine::Ref<::InteractionManager> InteractionManager;
    std::vector<std::string> DummyReferences; // names of assets kept in the build
    engine::Template RegistryTemplate;

    // Debug buttons.
    void ReloadScene();
    void SimulateLevelFailed();
    void SimulateLevelCompleted();
    // Editor-only operations: nothing to do at run time.
    void SelectGameSettings() {}

protected:
    void OnAwakeEvent() override;
};

} // namespace ZorvikSDKSlim

class Managers : public ZorvikSDKSlim::ManagersBase {};
