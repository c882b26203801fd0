#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/event/Connection.h"
#include "engine/event/Event.h"

namespace engine {

class Tween;

using RoutineId = uint64_t;

// What a routine can wait for. A routine resumes no earlier than the frame after the one in which
// it started to wait, except for NextPhysicsStep, which resumes at the next physics step.
struct WaitSeconds { float Seconds = 0; };      // game time, follows the time scale
struct WaitRealSeconds { float Seconds = 0; };  // unscaled time
struct NextFrame {};
struct NextPhysicsStep {};
struct WaitUntil { std::function<bool()> Condition; };
// Until the tween has ended: completed, killed, or dropped with its target. No condition runs
// while it waits; the runner only looks whether the tween is still there.
struct WaitTween {
    explicit WaitTween(Tween& i_Tween);
    std::weak_ptr<Tween> Awaited;
};
// Until the event is raised (its arguments are not kept); only a raise after the wait began
// counts. The routine's handler is connected while it waits and dropped when it resumes or ends.
template <class... Args>
struct WaitEvent {
    explicit WaitEvent(Event<Args...>& i_Event) : Awaited(&i_Event) {}
    Event<Args...>* Awaited;
};

// A routine: a coroutine that a component starts and that waits across frames with co_await on
// one of the waits above, or on another routine (which then runs to its end first). A routine that
// throws is logged and ended by its runner; the other routines and the rest of the frame go on.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, PhysicsStep, GameTime, RealTime, Condition, Child, Tween, Signal };
    struct WaitState {
        WaitKind Kind = WaitKind::None;
        bool Armed = false;
        double Amount = 0;      // seconds asked for, before arming
        double Until = 0;       // absolute time once armed
        uint64_t ArmedFrame = 0;
        uint64_t ArmedStep = 0;
        std::function<bool()> Condition;
        Handle Child;
        std::weak_ptr<Tween> Awaited;
        // Set by the awaited event's handler, which Raised keeps connected while waiting.
        bool Signalled = false;
        Connection Raised;
    };

    struct promise_type {
        WaitState Wait;
        std::exception_ptr Error;

        ~promise_type() {
            if (Wait.Child) Wait.Child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds i_Wait) { return Set(WaitKind::GameTime, i_Wait.Seconds); }
        std::suspend_always await_transform(WaitRealSeconds i_Wait) { return Set(WaitKind::RealTime, i_Wait.Seconds); }
        std::suspend_always await_transform(NextFrame) { return Set(WaitKind::Frame, 0); }
        std::suspend_always await_transform(NextPhysicsStep) { return Set(WaitKind::PhysicsStep, 0); }
        std::suspend_always await_transform(WaitUntil i_Wait) {
            Set(WaitKind::Condition, 0);
            Wait.Condition = std::move(i_Wait.Condition);
            return {};
        }
        std::suspend_always await_transform(WaitTween i_Wait) {
            Set(WaitKind::Tween, 0);
            Wait.Awaited = std::move(i_Wait.Awaited);
            return {};
        }
        template <class... Args>
        std::suspend_always await_transform(WaitEvent<Args...> i_Wait) {
            Set(WaitKind::Signal, 0);
            WaitState* wait = &Wait; // lives in the coroutine frame, as long as the connection
            Wait.Raised = i_Wait.Awaited->Connect([wait](Args...) { wait->Signalled = true; });
            return {};
        }
        std::suspend_always await_transform(Routine&& i_Child) {
            Set(WaitKind::Child, 0);
            Wait.Child = i_Child.Release();
            return {};
        }

    private:
        std::suspend_always Set(WaitKind i_Kind, double i_Amount) {
            Wait.Kind = i_Kind;
            Wait.Armed = false;
            Wait.Amount = i_Amount;
            Wait.Condition = nullptr;
            Wait.Awaited.reset();
            Wait.Signalled = false;
            Wait.Raised.Disconnect();
            return {};
        }
    };

    Routine() = default;
    explicit Routine(Handle i_Handle) : m_Handle(i_Handle) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    bool IsSet() const { return static_cast<bool>(m_Handle); }
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    Handle m_Handle;
};

} // namespace engine
