#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/event/Connection.h"
#include "engine/sched/Routine.h"

namespace engine {

class SceneObject;
class World;

// The per-frame hooks, as bits: the world keeps per hook only the components whose type overrides it.
enum FrameHookBits : uint8_t {
    k_PhysicsStepHook = 1,
    k_FrameHook = 2,
    k_AfterFrameHook = 4,
    k_AllFrameHooks = 7,
};

template <class T>
constexpr uint8_t FrameHooksOf();

// Behaviour attached to a scene object. The world calls the hooks at fixed points:
//   OnCreate      once, when the component first comes to life on an active object
//   OnEnable      each time it becomes enabled on an active object (right after OnCreate too)
//   OnStart       once, at the start of the first frame in which it is enabled, before OnFrame
//   OnPhysicsStep every physics step;  OnFrame every frame;  OnAfterFrame after all OnFrame
//   OnDisable     each time it stops being enabled and active (also before destruction)
//   OnDestroy     once, when it is destroyed at the end of a frame
//   OnAppPause / OnAppQuit  when the application is paused, resumed or quits
// Hooks of different components run in ascending ExecutionOrder(), then in creation order.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *m_Object; }
    World& GetWorld() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool i_Enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return m_Destroying; }

    // Lower runs first; 0 for components that do not say.
    virtual int ExecutionOrder() const { return 0; }
    // Whether the object tells this component each time its local position is set (see
    // OnLocalPositionSet); asked once, when the component is attached.
    virtual bool FollowsLocalPosition() const { return false; }

    // Calls by name: a component registers the names it can be called by, then schedules them.
    void RegisterCall(std::string i_Name, std::function<void()> i_Action);
    bool HasCall(std::string_view i_Name) const;
    void CallLater(std::string_view i_Name, float i_Delay);
    void CallRepeating(std::string_view i_Name, float i_Delay, float i_Interval);
    void CancelCall(std::string_view i_Name);
    void CancelAllCalls();
    bool IsCallPending(std::string_view i_Name) const;
    bool IsAnyCallPending() const;
    // Runs a registered call now; false when no such name is registered.
    bool RunCall(std::string_view i_Name);

    // Routines run on behalf of this component and stop when it is disabled or destroyed.
    RoutineId StartRoutine(Routine i_Routine);
    void StopRoutine(RoutineId i_Id);
    void StopAllRoutines();

    std::shared_ptr<const void> AliveToken() const { return m_Alive; }

    // Keeps a connection for the rest of the component's life: it is dropped right after
    // OnDestroy, so a destroyed component leaves no handler behind on any event. Connections that
    // follow enable and disable are better kept as members and dropped in OnDisable.
    void KeepConnection(Connection i_Connection);
    std::size_t KeptConnectionCount() const { return m_Connections.size(); }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application life cycle: paused (true) or resumed (false), and quitting.
    virtual void OnAppPause(bool) {}
    virtual void OnAppQuit() {}
    // Right after SetLocalPosition or SetPosition gave the object a new local position, i_From being
    // the old one; only for components that follow it. Moving under another parent does not count.
    virtual void OnLocalPositionSet(Vec3 /*i_From*/) {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* m_Object = nullptr;
    uint8_t m_FrameHooks = k_AllFrameHooks;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Started = false;
    bool m_HookEnabled = false; // OnEnable has run without a matching OnDisable
    bool m_Destroying = false;
    int m_Order = 0;
    uint64_t m_Serial = 0;
    std::size_t m_Slot = 0; // its place in the world's list of components
    std::unordered_map<std::string, std::function<void()>> m_Calls;
    std::shared_ptr<const void> m_Alive;
    std::vector<Connection> m_Connections;
};

// Reads which hooks a component type overrides: a member found by name in the type's own scope has
// the type of the class that declared it, so it differs from Component's only when a class on the
// way down overrides it. A hook the probe cannot see (a private override) counts as used.
template <class T>
struct FrameHookProbe final : T {
    template <class M>
    static constexpr bool Declared(M) {
        return !std::is_same_v<M, void (Component::*)()>;
    }
    static constexpr uint8_t Bits() {
        uint8_t bits = 0;
        if constexpr (requires { &FrameHookProbe::OnPhysicsStep; }) {
            if (Declared(&FrameHookProbe::OnPhysicsStep)) bits |= k_PhysicsStepHook;
        } else {
            bits |= k_PhysicsStepHook;
        }
        if constexpr (requires { &FrameHookProbe::OnFrame; }) {
            if (Declared(&FrameHookProbe::OnFrame)) bits |= k_FrameHook;
        } else {
            bits |= k_FrameHook;
        }
        if constexpr (requires { &FrameHookProbe::OnAfterFrame; }) {
            if (Declared(&FrameHookProbe::OnAfterFrame)) bits |= k_AfterFrameHook;
        } else {
            bits |= k_AfterFrameHook;
        }
        return bits;
    }
};

template <class T>
constexpr uint8_t FrameHooksOf() {
    if constexpr (std::is_final_v<T>) return k_AllFrameHooks; // cannot be probed: every hook counts
    else return FrameHookProbe<T>::Bits();
}

// The component as a T, or null: what dynamic_cast gives, remembered per dynamic type (per
// thread), since the lookups by type scan many components and a failed cast walks the whole class
// tree each time. Whether a cast succeeds depends on the object's dynamic type alone.
template <class T>
T* ComponentCast(Component* i_Component) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return i_Component;
    } else {
        if (!i_Component) return nullptr;
        thread_local std::unordered_map<const std::type_info*, bool> t_Matches;
        const std::type_info* type = &typeid(*i_Component);
        auto [it, fresh] = t_Matches.try_emplace(type, false);
        if (fresh) it->second = dynamic_cast<T*>(i_Component) != nullptr;
        if (!it->second) return nullptr;
        if constexpr (std::is_base_of_v<Component, Plain>) return static_cast<T*>(i_Component);
        else return dynamic_cast<T*>(i_Component);
    }
}

} // namespace engine
