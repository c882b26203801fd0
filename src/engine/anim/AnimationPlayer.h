#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

namespace engine {

class SceneObject;

// Runs an animation controller on its object: holds the values of the controller's parameters,
// the current state and the time spent in it, fires the clips' events as the playhead passes them
// and poses the object's tree from the clips' transform tracks.
//
// It advances by the scaled frame time in the after-frame hooks, so parameters set anywhere in the
// frame (per-frame hooks, calls by name, routines, tween callbacks) count in the same frame. Each
// advance takes at most one transition, then moves the playhead. Switched off (SetEnabled(false))
// it keeps its state and time and neither advances nor fires. When its object is deactivated it
// drops its bindings; the next activation rebinds, which starts over in the default state.
class AnimationPlayer : public Component {
public:
    // Parameters take the controller's defaults; the player binds when next enabled (at once if it
    // is enabled now).
    void SetController(std::shared_ptr<const AnimationController> i_Controller);
    const AnimationController* Controller() const { return m_Controller.get(); }

    // An unknown name, or one of the other kind, is logged as an error and changes nothing.
    void SetTrigger(std::string_view i_Name);
    void ResetTrigger(std::string_view i_Name);
    bool IsTriggerSet(std::string_view i_Name) const;
    void SetBool(std::string_view i_Name, bool i_Value);
    bool GetBool(std::string_view i_Name) const;

    // Finds the objects the tracks move (a missing one is logged as an error and left unposed) and
    // starts over in the default state at time 0; parameters keep their values.
    void Rebind();
    bool IsInitialised() const { return m_Initialised; }

    // Empty while there is no state.
    const std::string& CurrentStateName() const;
    // Seconds since the state was entered; a clip that does not loop holds at its end.
    double StateTime() const { return m_Time; }
    // State time over clip length: a looping clip counts its passes in the whole part, a clip that
    // does not loop stops at 1; a clip of length 0 reads 1.
    float NormalizedTime() const;

    // Moves on by i_Seconds as the after-frame hook does; does nothing while switched off, inactive
    // or without a controller.
    void Advance(float i_Seconds);

    // Delivers events to a component that implements IAnimationEventReceiver (throws
    // std::invalid_argument otherwise), while it is active and enabled. Destroyed receivers drop out.
    void AddReceiver(Component& i_Receiver);
    void RemoveReceiver(Component& i_Receiver);

    // Raised for every event, after the receivers.
    Event<std::string_view> EventFired;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;

private:
    int ParameterIndex(std::string_view i_Name, AnimationController::ParameterKind i_Kind) const;
    void TakeTransition();
    void Enter(int i_State);
    // Fires the events whose times lie in (i_From, i_To] of the unwrapped state time, or in
    // [i_From, i_To] right after entering; stops when a handler changes the state or switches the
    // player off.
    void FireEvents(double i_From, double i_To, bool i_FromEntry);
    void Dispatch(std::string_view i_Name);
    void ApplyPose();
    SceneObject* FindTarget(const std::string& i_Name) const;

    std::shared_ptr<const AnimationController> m_Controller;
    std::vector<bool> m_Values;
    int m_State = -1;
    double m_Time = 0;
    bool m_JustEntered = false;
    uint64_t m_Entries = 0; // counts state entries and controller changes, so event dispatch notices them
    bool m_Initialised = false;
    bool m_Live = false; // between OnEnable and OnDisable
    std::vector<std::vector<Ref<SceneObject>>> m_Bindings; // [state][track]
    std::vector<Ref<Component>> m_Receivers;
};

} // namespace engine
