/*
 * Runs the wait for the remote configuration as a race between the fetch callback and a named
 * delayed call. Both end in onRemoteConfigUpdatedCompletion, where m_IsRemoteCalled lets only the
 * first one through to the listeners.
 */
#include "frame/RemoteSettingsManager.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace ZorvikSDKSlim {

RemoteSettingsManager::RemoteSettingsManager() {
    // Binds the name to its handler here, so it is known before OnRemoteInitialized schedules a
    // call by that name.
    RegisterCall(k_FetchTimeoutCall, [this] { onRemoteConfigUpdatedCompletionDelayed(); });
}

void RemoteSettingsManager::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    RemoteConfig.Initialize();
}

void RemoteSettingsManager::OnRemoteInitialized() {
    RemoteConfig.OnRemoteInitialized();
    // A completion that arrives after this manager is gone is dropped.
    engine::Ref<RemoteSettingsManager> self(this);
    RemoteConfig.Fetch([self](bool i_IsUpdated) {
        if (RemoteSettingsManager* manager = self.Get()) manager->onRemoteConfigUpdatedCompletion(i_IsUpdated);
    });
    // If Fetch calls back at once, this still arms the timeout afterwards; the late call then
    // stops at m_IsRemoteCalled.
    CallLater(k_FetchTimeoutCall, FetchTimeout);
}

void RemoteSettingsManager::onRemoteConfigUpdatedCompletion(bool i_IsUpdated) {
    if (m_IsRemoteCalled) return;
    // Set before Raise, so a listener that leads back here returns at the check above.
    m_IsRemoteCalled = true;
    CancelCall(k_FetchTimeoutCall);
    OnRemoteConfigUpdated.Raise(i_IsUpdated);
}

void RemoteSettingsManager::onRemoteConfigUpdatedCompletionDelayed() { onRemoteConfigUpdatedCompletion(false); }

void RemoteSettingsManager::SetProductionMode() { RemoteConfig.FetchTimeSpanHours = 6; }

void RemoteSettingsManager::SetTestMode() { RemoteConfig.FetchTimeSpanHours = 0; }

void RemoteSettingsManager::ClearStorage() { GetWorld().Store().DeleteAll(); }

const ZorvikSDKSlim::RemoteConfig& RemoteSettingsManager::Config() {
    if (RemoteSettingsManager* settings = Instance()) return settings->RemoteConfig;
    static const ZorvikSDKSlim::RemoteConfig k_Fallback;
    return k_Fallback;
}

} // namespace ZorvikSDKSlim
