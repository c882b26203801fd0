/*
 * Answers the rate-us switch from the shared remote settings or a default-constructed
 * configuration.
 */
#include "game/RateUsEditor.h"

#include "frame/RemoteSettingsManager.h"

bool RateUsEditor::IsRateUsEnabled() const {
    if (ZorvikSDKSlim::RemoteSettingsManager* settings = ZorvikSDKSlim::RemoteSettingsManager::Instance())
        return settings->RemoteConfig.IsRateUsEnabled.Value();
    // Without a manager instance, a temporary RemoteConfig supplies the value.
    return ZorvikSDKSlim::RemoteConfig().IsRateUsEnabled.Value();
}
