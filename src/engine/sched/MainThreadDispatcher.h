#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Clock;

// Actions queued from any thread and run on the main thread once per frame, in the order they were
// queued. An action may ask for a delay in real time; it then runs at the first frame after it is due.
class MainThreadDispatcher {
public:
    explicit MainThreadDispatcher(const Clock& i_Clock) : m_Clock(i_Clock) {}

    void Enqueue(std::function<void()> i_Action, double i_DelaySeconds = 0);
    // Runs every due action queued before this call; returns how many ran.
    std::size_t RunDue();
    std::size_t PendingCount() const;

private:
    struct Item {
        double Due;
        uint64_t Seq;
        std::function<void()> Action;
    };

    const Clock& m_Clock;
    mutable std::mutex m_Mutex;
    std::vector<Item> m_Queue;
    uint64_t m_NextSeq = 0;
};

} // namespace engine
