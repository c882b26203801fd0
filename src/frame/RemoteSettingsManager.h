#pragma once

#include "frame/RemoteConfig.h"
#include "frame/RemoteConfigUpdatedEvent.h"
#include "frame/Singleton.h"

namespace ZorvikSDKSlim {

// Owns the remote configuration. On creation it initialises the configuration (defaults, flush
// marker, listing). When a remote service reports that it is ready, OnRemoteInitialized fetches
// and arms a timeout; whichever ends the wait first raises OnRemoteConfigUpdated, exactly once.
class RemoteSettingsManager : public Singleton<RemoteSettingsManager> {
public:
    // The name the fetch timeout is called by.
    static constexpr const char* k_FetchTimeoutCall = "onRemoteConfigUpdatedCompletionDelayed";

    RemoteSettingsManager();

    static inline RemoteConfigUpdatedEvent OnRemoteConfigUpdated;

    // Seconds to wait for a fetch before ending the wait with false.
    float FetchTimeout = 3.0f;
    // Skips the fetch inside an editor; this build never runs inside one, so it has no effect.
    bool IgnoreRemoteConfigInEditor = false;
    // Set by the scene before creation (in a creation batch); the construction defaults apply.
    ZorvikSDKSlim::RemoteConfig RemoteConfig;

    // The live configuration; without a settings manager (only while the app quits) a
    // configuration with the same keys and defaults, reading the same store.
    static const ZorvikSDKSlim::RemoteConfig& Config();

    // Starts the fetch sequence.
    void OnRemoteInitialized();
    // Ends the wait; only the first call raises the notification.
    void onRemoteConfigUpdatedCompletion(bool i_IsUpdated);
    void onRemoteConfigUpdatedCompletionDelayed();

    // Maintenance commands.
    void SetProductionMode();
    void SetTestMode();
    // Deletes every key of the store, not only the configuration.
    void ClearStorage();

protected:
    void OnAwakeEvent() override;

private:
    bool m_IsRemoteCalled = false;
};

} // namespace ZorvikSDKSlim
