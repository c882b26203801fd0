#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sched/Routine.h"

namespace engine {

class Clock;

// Runs the routines of all components: each is resumed when what it waits for has come.
class RoutineRunner {
public:
    explicit RoutineRunner(const Clock& i_Clock) : m_Clock(i_Clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait; returns 0 when it finished there.
    RoutineId Start(const void* i_Owner, Routine i_Routine);
    void Stop(RoutineId i_Id);
    void StopAll(const void* i_Owner);
    bool IsRunning(RoutineId i_Id) const;
    std::size_t Count() const;

    // Called by the frame loop: after each physics step, and once per frame.
    void RunPhysicsStep();
    void RunFrame();

private:
    enum class Phase { Immediate, PhysicsStep, Frame };
    struct Entry {
        RoutineId Id = 0;
        const void* Owner = nullptr;
        Routine::Handle Root;
        bool Stopped = false;
        bool Finished = false;
    };

    void Advance(Entry& i_Entry, Phase i_Phase);
    bool IsSatisfied(const Routine::WaitState& i_Wait, Phase i_Phase) const;
    void Arm(Routine::WaitState& i_Wait) const;
    void RunPhase(Phase i_Phase);
    void Sweep();

    const Clock& m_Clock;
    std::vector<std::unique_ptr<Entry>> m_Entries;
    RoutineId m_NextId = 1;
    uint64_t m_PhysicsSteps = 0;
    int m_Depth = 0; // > 0 while a routine runs; entries are only erased at depth 0
};

} // namespace engine
