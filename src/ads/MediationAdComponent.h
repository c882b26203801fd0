#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AdsMediationEditor;
class MediationAdapter;

namespace sdk::ads {
class AdNetwork;
}

// What the three ad-kind components of the mediation adapter share: the adapter they serve (its
// ad SDK and its settings) and the way onto the main thread for the SDK's notifications.
class MediationAdComponent : public engine::Component {
public:
    // The adapter attaches each of its kind components when it is created.
    void Attach(MediationAdapter& i_Adapter);

protected:
    // The adapter's SDK, or null when this component serves no adapter (a fault of the scene).
    sdk::ads::AdNetwork* Sdk() const;
    // The adapter's settings (construction defaults when it serves none).
    const AdsMediationEditor& Settings() const;
    // Runs the action on the main thread, after i_DelaySeconds of real time; it is dropped if this
    // component is gone by then. Safe from any thread while the component exists.
    void OnMainThread(std::function<void()> i_Action, double i_DelaySeconds = 0) const;

    // The delay before the next load after i_RetryAttempt failed loads in a row: 2, 4, 8 ... seconds,
    // at most k_MaxRetryDelaySeconds.
    static double RetryDelaySeconds(int i_RetryAttempt);
    static constexpr double k_MaxRetryDelaySeconds = 64;

private:
    engine::Ref<MediationAdapter> m_Adapter;
};
