#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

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
    // How the SDK's notifications reach a kind component from the thread that raises them: the
    // dispatcher and a weak reference, both taken on the main thread when the component registers
    // with the SDK, so the raising thread never touches the component (which the main thread may
    // be destroying meanwhile). An action that finds the component gone is dropped.
    template <class T>
    class MainThreadPort {
    public:
        explicit MainThreadPort(T& i_Component)
            : m_Dispatcher(&i_Component.GetWorld().Dispatcher()), m_Component(&i_Component) {}
        // Runs the action on the main thread after i_DelaySeconds of real time. Safe from any thread.
        void Run(std::function<void(T&)> i_Action, double i_DelaySeconds = 0) const {
            m_Dispatcher->Enqueue(
                [component = m_Component, action = std::move(i_Action)] {
                    if (T* target = component.Get()) action(*target);
                },
                i_DelaySeconds);
        }

    private:
        engine::MainThreadDispatcher* m_Dispatcher;
        engine::Ref<T> m_Component;
    };

    // The adapter's SDK, or null when this component serves no adapter (a fault of the scene).
    sdk::ads::AdNetwork* Sdk() const;
    // The adapter's settings (construction defaults when it serves none).
    const AdsMediationEditor& Settings() const;
    // Runs the action on the main thread, after i_DelaySeconds of real time; it is dropped if this
    // component is gone by then. For the main thread: it first lets the SDK finish a hand-over in
    // flight, so what that queues keeps its place ahead of this action.
    void OnMainThread(std::function<void()> i_Action, double i_DelaySeconds = 0) const;
    // The same way onto the main thread, for callers on the main thread that speak for the SDK
    // (the simulated outcomes): the SDK's hand-over in flight is finished first.
    template <class T>
    MainThreadPort<T> SettledPort(T& i_Self) const {
        SettleSdk();
        return MainThreadPort<T>(i_Self);
    }

    // The delay before the next load after i_RetryAttempt failed loads in a row: 2, 4, 8 ... seconds,
    // at most k_MaxRetryDelaySeconds.
    static double RetryDelaySeconds(int i_RetryAttempt);
    static constexpr double k_MaxRetryDelaySeconds = 64;

private:
    void SettleSdk() const;

    engine::Ref<MediationAdapter> m_Adapter;
};
