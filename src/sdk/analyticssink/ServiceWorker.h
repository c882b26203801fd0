#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk::analytics {

// The thread an analytics service answers from. Work is due at a time of the service's time
// source; Deliver() hands everything due to the worker, which runs it in due order, and waits
// until it has, so a stepped run sees the answers at the same frames every time while they still
// come from another thread (a handler that touches main-thread state queues its work there).
class ServiceWorker {
public:
    using TimeSource = std::function<double()>;

    explicit ServiceWorker(TimeSource i_Now);
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    double Now() const { return m_Now ? m_Now() : 0.0; }
    // Runs i_Work on the worker once i_Seconds have passed on the time source.
    void After(double i_Seconds, std::function<void()> i_Work);
    // Runs what is due on the worker and waits for it. Not from the worker itself.
    void Deliver();
    bool HasPending() const;

private:
    struct Item {
        double Due;
        uint64_t Seq;
        std::function<void()> Work;
    };
    void Run();

    const TimeSource m_Now;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::vector<Item> m_Pending;
    std::vector<Item> m_Batch;
    uint64_t m_NextSeq = 0;
    bool m_Busy = false;
    bool m_Stop = false;
    std::thread m_Thread;
};

} // namespace sdk::analytics
