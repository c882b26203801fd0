/*
 * Passes actions from other threads to the main thread through a queue guarded by a mutex, and
 * keeps a separate list of producers that is used without the lock.
 */
#include "engine/sched/MainThreadDispatcher.h"

#include <algorithm>

#include "engine/time/Clock.h"

namespace engine {

void MainThreadDispatcher::Enqueue(std::function<void()> i_Action, double i_DelaySeconds) {
    const double due = m_Clock.RealTime() + std::max(0.0, i_DelaySeconds);
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back(Item{due, m_NextSeq++, std::move(i_Action)});
}

std::size_t MainThreadDispatcher::RunDue() {
    const double now = m_Clock.RealTime();
    std::vector<Item> ready;
    {
        // The lock covers only the hand-out. Actions run after it is released, so they can call
        // Enqueue without deadlock; what they add waits for the next RunDue.
        std::lock_guard lock(m_Mutex);
        auto split = std::stable_partition(m_Queue.begin(), m_Queue.end(), [&](const Item& i) { return i.Due > now; });
        ready.assign(std::make_move_iterator(split), std::make_move_iterator(m_Queue.end()));
        m_Queue.erase(split, m_Queue.end());
    }
    // Queue order wins over due time: if an action delayed by 2 seconds and a later undelayed one
    // are both due in this pass, the delayed one runs first.
    std::sort(ready.begin(), ready.end(), [](const Item& a, const Item& b) { return a.Seq < b.Seq; });
    for (Item& item : ready)
        if (item.Action) item.Action();
    return ready.size();
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Queue.size();
}

// Tokens start at 1, so 0 never names a producer.
MainThreadDispatcher::ProducerToken MainThreadDispatcher::AddProducer(std::function<void()> i_Settle) {
    m_Producers.emplace_back(++m_NextProducer, std::move(i_Settle));
    return m_NextProducer;
}

void MainThreadDispatcher::RemoveProducer(ProducerToken i_Token) {
    std::erase_if(m_Producers, [&](const auto& i_Producer) { return i_Producer.first == i_Token; });
}

// Walks the list itself, so a settle function must not add or remove producers.
void MainThreadDispatcher::SettleProducers() {
    for (const auto& [token, settle] : m_Producers)
        if (settle) settle();
}

} // namespace engine
