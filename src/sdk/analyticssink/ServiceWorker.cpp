/*
 * Runs queued work on its own thread, but only when Deliver() is called. After() stores items with
 * a due time; Deliver() moves the due ones to m_Batch, sets m_Busy and blocks until Run() has
 * executed them and cleared it.
 */
#include "sdk/analyticssink/ServiceWorker.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace sdk::analytics {

ServiceWorker::ServiceWorker(TimeSource i_Now) : m_Now(std::move(i_Now)) {
    m_Thread = std::thread([this] { Run(); });
}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    // Items still in m_Pending are discarded unrun.
    m_Wake.notify_all();
    m_Thread.join();
}

void ServiceWorker::After(double i_Seconds, std::function<void()> i_Work) {
    const double due = Now() + i_Seconds;
    std::lock_guard lock(m_Mutex);
    m_Pending.push_back({due, m_NextSeq++, std::move(i_Work)});
}

bool ServiceWorker::HasPending() const {
    std::lock_guard lock(m_Mutex);
    return !m_Pending.empty() || m_Busy;
}

void ServiceWorker::Deliver() {
    if (std::this_thread::get_id() == m_Thread.get_id()) {
        engine::Log::Error("analytics service: Deliver() from its own worker would wait for itself; ignored");
        return;
    }
    const double now = Now();
    std::unique_lock lock(m_Mutex);
    // Due items go to the back: at time 5, dues 3, 7, 5 become 7 | 3, 5.
    auto due = std::stable_partition(m_Pending.begin(), m_Pending.end(), [now](const Item& i) { return i.Due > now; });
    if (due == m_Pending.end()) return;
    m_Batch.assign(std::make_move_iterator(due), std::make_move_iterator(m_Pending.end()));
    m_Pending.erase(due, m_Pending.end());
    // Equal due times run in the order they were queued.
    std::sort(m_Batch.begin(), m_Batch.end(),
              [](const Item& a, const Item& b) { return a.Due != b.Due ? a.Due < b.Due : a.Seq < b.Seq; });
    m_Busy = true;
    m_Wake.notify_all();
    m_Done.wait(lock, [this] { return !m_Busy; });
}

void ServiceWorker::Run() {
    std::unique_lock lock(m_Mutex);
    while (true) {
        m_Wake.wait(lock, [this] { return m_Stop || m_Busy; });
        // Checked before m_Stop, so a batch already handed over still runs.
        if (m_Busy) {
            std::vector<Item> batch = std::move(m_Batch);
            m_Batch.clear();
            // Unlocked so that work can call After(); what it adds waits for a later Deliver().
            lock.unlock();
            for (Item& item : batch) item.Work();
            lock.lock();
            m_Busy = false;
            m_Done.notify_all();
            continue;
        }
        if (m_Stop) return;
    }
}

} // namespace sdk::analytics
