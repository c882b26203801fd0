/*
 * Carries out a component's side of enabling, named calls, routines and kept connections. The
 * component itself holds the actions by name, while scheduling and routines are handed to objects
 * of the world. The world is reached through the owning object, so scheduling, cancelling and
 * stopping need an attached component; SetEnabled and StartRoutine test for that themselves.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// The token's value does not matter, only its lifetime: Ref holds it weakly and reads as empty
// once it has expired.
Component::Component() : m_Alive(std::make_shared<int>(0)) {}
Component::~Component() = default;

World& Component::GetWorld() const { return m_Object->GetWorld(); }

void Component::SetEnabled(bool i_Enabled) {
    if (m_Enabled == i_Enabled) return;
    m_Enabled = i_Enabled;
    // Before attachment, or once destruction has begun, only the flag changes and no hook is asked
    // for.
    if (!m_Object || m_Destroying) return;
    World& world = GetWorld();
    if (i_Enabled) {
        if (m_Object->ActiveInHierarchy()) {
            // Enabling can be what first brings a component to life, so one not yet created goes
            // through CreateHooks instead of EnableHook. On an inactive object neither is asked
            // for.
            if (!m_Created) world.CreateHooks(*this);
            else world.EnableHook(*this);
        }
    } else {
        world.DisableHook(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_Object && m_Object->ActiveInHierarchy() && !m_Destroying;
}

void Component::RegisterCall(std::string i_Name, std::function<void()> i_Action) {
    // Registering a name again replaces its earlier action.
    m_Calls[std::move(i_Name)] = std::move(i_Action);
}

bool Component::HasCall(std::string_view i_Name) const { return m_Calls.contains(std::string(i_Name)); }

void Component::CallLater(std::string_view i_Name, float i_Delay) { GetWorld().Calls().Schedule(*this, i_Name, i_Delay, 0); }

void Component::CallRepeating(std::string_view i_Name, float i_Delay, float i_Interval) {
    // CallLater passes an interval of 0 for a single call, so a zero or negative interval is
    // raised to a tiny positive one to stay distinct from that.
    GetWorld().Calls().Schedule(*this, i_Name, i_Delay, i_Interval > 0 ? i_Interval : 1e-6f);
}

void Component::CancelCall(std::string_view i_Name) { GetWorld().Calls().Cancel(*this, i_Name); }
void Component::CancelAllCalls() { GetWorld().Calls().CancelAll(*this); }
bool Component::IsCallPending(std::string_view i_Name) const { return GetWorld().Calls().IsPending(*this, i_Name); }
bool Component::IsAnyCallPending() const { return GetWorld().Calls().IsAnyPending(*this); }

bool Component::RunCall(std::string_view i_Name) {
    auto it = m_Calls.find(std::string(i_Name));
    if (it == m_Calls.end()) return false;
    auto action = it->second; // the call may register or replace calls while it runs
    action();
    return true;
}

RoutineId Component::StartRoutine(Routine i_Routine) {
    // A routine belongs to an enabled component on an active object, as it stops with either.
    if (!IsActiveAndEnabled()) return 0;
    return GetWorld().Routines().Start(this, std::move(i_Routine));
}

void Component::StopRoutine(RoutineId i_Id) { GetWorld().Routines().Stop(i_Id); }
void Component::KeepConnection(Connection i_Connection) {
    // A connection that is already broken is dropped, so the list does not grow with dead entries.
    if (i_Connection.Connected()) m_Connections.push_back(std::move(i_Connection));
}

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(this); }

} // namespace engine
