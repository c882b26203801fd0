/*
 * Links an ad-kind component to its adapter, with no SDK and default settings when there is none,
 * and queues its work on the main-thread dispatcher.
 */
#include "ads/MediationAdComponent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/AdsMediationEditor.h"
#include "ads/MediationAdapter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "sdk/ads/AdNetwork.h"

void MediationAdComponent::Attach(MediationAdapter& i_Adapter) { m_Adapter = &i_Adapter; }

sdk::ads::AdNetwork* MediationAdComponent::Sdk() const {
    MediationAdapter* adapter = m_Adapter.Get();
    return adapter ? adapter->Network() : nullptr;
}

const AdsMediationEditor& MediationAdComponent::Settings() const {
    // Static, so the returned reference stays valid after the call.
    static const AdsMediationEditor k_Defaults;
    MediationAdapter* adapter = m_Adapter.Get();
    return adapter ? adapter->Settings() : k_Defaults;
}

void MediationAdComponent::SettleSdk() const {
    if (const sdk::ads::AdNetwork* sdk = Sdk()) sdk->Settle();
}

void MediationAdComponent::OnMainThread(std::function<void()> i_Action, double i_DelaySeconds) const {
    SettleSdk();
    const engine::Ref<const engine::Component> self(this);
    GetWorld().Dispatcher().Enqueue(
        [self, action = std::move(i_Action)] {
            if (self) action();
        },
        i_DelaySeconds);
}

// Attempt 1 waits 2 seconds, attempt 5 waits 32 and attempt 6 waits 64; attempt 7 would give 128
// and is cut to 64.
double MediationAdComponent::RetryDelaySeconds(int i_RetryAttempt) {
    return std::min(std::pow(2.0, i_RetryAttempt), k_MaxRetryDelaySeconds);
}
