#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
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

    // A producer queues actions from its own thread in hand-overs that it starts without waiting
    // for them. Before each frame moves the clock, the frame loop lets every producer finish the
    // hand-over it has in flight (SettleProducers), so what a hand-over queues is stamped with
    // the time of the frame that started it and runs in the next frame, whatever the threads'
    // timing. Adding, removing and settling happen on the main thread.
    using ProducerToken = uint64_t;
    ProducerToken AddProducer(std::function<void()> i_Settle);
    void RemoveProducer(ProducerToken i_Token);
    void SettleProducers();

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
    std::vector<std::pair<ProducerToken, std::function<void()>>> m_Producers;
    ProducerToken m_NextProducer = 0;
};

} // namespace engine
