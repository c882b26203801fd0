/*
 * Drives coroutines through their waits. Start, RunPhysicsStep and RunFrame all lead to Advance,
 * which finds the innermost routine, asks IsSatisfied whether its wait is over, resumes it and
 * arms the next wait. Stop and StopAll only mark entries; Sweep destroys them, and only while no
 * routine is being resumed, because destroying a coroutine that is running is undefined behaviour.
 */
#include "engine/sched/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {
// Frame lengths are floats; without a little slack a wait of 0.3 s at 0.1 s frames could miss
// its frame by a rounding error.
constexpr double k_TimeTolerance = 1e-6;
} // namespace

// Destroying the root is enough for a whole chain, as each promise destroys the child it is
// waiting for.
RoutineRunner::~RoutineRunner() {
    for (auto& e : m_Entries)
        if (e->Root) e->Root.destroy();
}

// Takes the coroutine over from the Routine, so the entry now owns it. Ids start at 1, which
// leaves 0 free to mean that nothing is left running.
RoutineId RoutineRunner::Start(const void* i_Owner, Routine i_Routine) {
    if (!i_Routine.IsSet()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->Id = m_NextId++;
    entry->Owner = i_Owner;
    entry->Root = i_Routine.Release();
    // Stays valid if the routine starts others and the vector grows, since entries live on the
    // heap. The id and state are read before Sweep, which may free the entry.
    Entry& ref = *entry;
    m_Entries.push_back(std::move(entry));
    Advance(ref, Phase::Immediate);
    const RoutineId id = ref.Id;
    const bool alive = !ref.Finished && !ref.Stopped;
    Sweep();
    return alive ? id : 0;
}

void RoutineRunner::Stop(RoutineId i_Id) {
    for (auto& e : m_Entries)
        if (e->Id == i_Id) e->Stopped = true;
    Sweep();
}

void RoutineRunner::StopAll(const void* i_Owner) {
    for (auto& e : m_Entries)
        if (e->Owner == i_Owner) e->Stopped = true;
    Sweep();
}

bool RoutineRunner::IsRunning(RoutineId i_Id) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(),
                       [&](const auto& e) { return e->Id == i_Id && !e->Stopped && !e->Finished; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                                  [](const auto& e) { return !e->Stopped && !e->Finished; }));
}

void RoutineRunner::RunPhysicsStep() {
    ++m_PhysicsSteps;
    RunPhase(Phase::PhysicsStep);
}

void RoutineRunner::RunFrame() { RunPhase(Phase::Frame); }

void RoutineRunner::RunPhase(Phase i_Phase) {
    // Routines started during this pass wait for the next one.
    const std::size_t count = m_Entries.size();
    // The second bound guards against the list having become shorter during the pass.
    for (std::size_t i = 0; i < count && i < m_Entries.size(); ++i) {
        Entry& e = *m_Entries[i];
        if (!e.Stopped && !e.Finished) Advance(e, i_Phase);
    }
    Sweep();
}

bool RoutineRunner::IsSatisfied(const Routine::WaitState& i_Wait, Phase i_Phase) const {
    using K = Routine::WaitKind;
    if (i_Wait.Kind == K::None) return true;
    // A wait armed while the step count is 5 is met in the pass that raises it to 6, not in the
    // one that armed it.
    if (i_Wait.Kind == K::PhysicsStep) return i_Phase == Phase::PhysicsStep && m_PhysicsSteps > i_Wait.ArmedStep;
    // Applies to all the waits below: even WaitSeconds of 0 armed in frame 10 resumes in frame 11
    // at the earliest, and a condition is not evaluated before then.
    if (i_Phase != Phase::Frame || m_Clock.FrameCount() <= i_Wait.ArmedFrame) return false;
    switch (i_Wait.Kind) {
    case K::Frame: return true;
    case K::GameTime: return m_Clock.GameTime() + k_TimeTolerance >= i_Wait.Until;
    case K::RealTime: return m_Clock.RealTime() + k_TimeTolerance >= i_Wait.Until;
    case K::Condition: return !i_Wait.Condition || i_Wait.Condition();
    case K::Tween: {
        const std::shared_ptr<Tween> tween = i_Wait.Awaited.lock();
        return !tween || !tween->IsActive();
    }
    case K::Signal: return i_Wait.Signalled;
    default: return false;
    }
}

// Fixes the deadline once, when the wait begins: 0.5 seconds armed at game time 2.0 gives 2.5.
// Without the Armed check, a second call would push it back.
void RoutineRunner::Arm(Routine::WaitState& i_Wait) const {
    if (i_Wait.Armed) return;
    i_Wait.Armed = true;
    i_Wait.ArmedFrame = m_Clock.FrameCount();
    i_Wait.ArmedStep = m_PhysicsSteps;
    if (i_Wait.Kind == Routine::WaitKind::GameTime) i_Wait.Until = m_Clock.GameTime() + i_Wait.Amount;
    if (i_Wait.Kind == Routine::WaitKind::RealTime) i_Wait.Until = m_Clock.RealTime() + i_Wait.Amount;
}

// Loops so that a child's start, its end and its parent's continuation all happen in one pass. It
// leaves when the innermost routine has to wait, the root ends, the entry is stopped or a routine
// throws.
void RoutineRunner::Advance(Entry& i_Entry, Phase i_Phase) {
    for (;;) {
        // The leaf is the innermost routine: the one a chain of co_await on routines ends in.
        Routine::Handle parent;
        Routine::Handle leaf = i_Entry.Root;
        while (leaf.promise().Wait.Kind == Routine::WaitKind::Child) {
            parent = leaf;
            leaf = leaf.promise().Wait.Child;
        }
        if (!IsSatisfied(leaf.promise().Wait, i_Phase)) return;
        // Drops the event handler before resuming, so a raise while the routine runs is not taken
        // for the awaited one.
        leaf.promise().Wait.Raised.Disconnect();

        // A counter rather than a flag, because a running routine may call Start and resume
        // another inside it. While it is above zero, Sweep does nothing.
        ++m_Depth;
        leaf.resume();
        --m_Depth;
        if (auto error = leaf.promise().Error) {
            // One failing routine ends alone: logged, stopped, and the phase goes on.
            leaf.promise().Error = nullptr;
            // An exception in a child is not passed to its parent; the whole entry ends, with all
            // the routines waiting on it.
            i_Entry.Stopped = true;
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("routine " + std::to_string(i_Entry.Id) + " failed and was ended: " + what);
            return;
        }
        // The routine may have stopped itself while running. Its frame still exists here because
        // Sweep held back, but it must not be armed or continued.
        if (i_Entry.Stopped) return;

        if (leaf.done()) {
            if (!parent) {
                i_Entry.Finished = true;
                return;
            }
            // The child ended: its parent goes on at once.
            Routine::WaitState& parentWait = parent.promise().Wait;
            // Clearing the handle after destroying it keeps the parent's promise from destroying
            // the child again. With its kind set to None, the parent is the innermost routine on
            // the next turn and resumes in any phase.
            parentWait.Child.destroy();
            parentWait.Child = {};
            parentWait.Kind = Routine::WaitKind::None;
            continue;
        }
        Routine::WaitState& wait = leaf.promise().Wait;
        if (wait.Kind == Routine::WaitKind::Child) {
            wait.Child.promise().Wait.Kind = Routine::WaitKind::None; // a child starts at once
            continue;
        }
        Arm(wait);
        return;
    }
}

void RoutineRunner::Sweep() {
    // Called from inside a routine, this leaves the marked entries for the sweep that follows once
    // the outermost resume has returned.
    if (m_Depth > 0) return;
    for (auto& e : m_Entries) {
        if ((e->Stopped || e->Finished) && e->Root) {
            e->Root.destroy();
            e->Root = {};
        }
    }
    std::erase_if(m_Entries, [](const auto& e) { return !e->Root; });
}

} // namespace engine

namespace engine {

// A weak reference does not keep the tween alive; once it expires, IsSatisfied treats the tween as
// ended.
WaitTween::WaitTween(Tween& i_Tween) : Awaited(i_Tween.weak_from_this()) {}

} // namespace engine
