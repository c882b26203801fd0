#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sdk::analytics {

struct BatchSenderSettings {
    // Where batches are POSTed (http or https).
    std::string CollectorUrl;
    // The on-disk queue; its acknowledged mark is kept beside it (<file>.acked).
    std::filesystem::path QueueFile;
    // Records waiting beyond this many bytes push out the oldest (counted as dropped).
    std::size_t MaxQueueBytes = 4 * 1024 * 1024;
    std::size_t MaxBatchRecords = 200;
    // After a failed send the next waits FirstBackOff seconds, doubling up to MaxBackOff.
    double FirstBackOff = 1.0;
    double MaxBackOff = 120.0;
    double TimeoutSeconds = 10.0;
};

// Sends the analytics services' records to a collector in batches, from its own thread. Every
// record is first appended to an on-disk queue, with an id that grows across runs, and leaves it
// only once the collector has acknowledged (HTTP 2xx) the batch that holds it, so records survive
// a collector that is down and a program that stops. A batch is sent again only when it was not
// acknowledged; it names the ids it holds, so a collector can drop a repeat whose earlier
// acknowledgement was lost on the way. The body:
//   {"first_id":N,"last_id":M,"records":[{"id":N,"service":"...","record":{...}}, ...]}
// Nothing of the collector's address is logged (it may hold a login).
class BatchSender {
public:
    // Sends one batch body; true when the collector acknowledged it. The default posts it over HTTP.
    using Transport = std::function<bool(const std::string& i_Body, std::string& o_Error)>;

    explicit BatchSender(BatchSenderSettings i_Settings, Transport i_Transport = {});
    ~BatchSender();
    BatchSender(const BatchSender&) = delete;
    BatchSender& operator=(const BatchSender&) = delete;

    // Queues one record (a JSON object on one line) of the named service. Any thread.
    void Add(const std::string& i_Service, const std::string& i_Record);
    // Waits until the queue is empty or i_Seconds have passed; true when it is empty.
    bool WaitUntilSent(double i_Seconds);
    std::size_t Pending() const;
    uint64_t Dropped() const;
    uint64_t Acknowledged() const; // records acknowledged by this sender

private:
    struct Entry {
        uint64_t Id;
        std::string Service;
        std::string Record;
        std::size_t Bytes() const { return Service.size() + Record.size() + 24; }
    };
    void Load();
    void Run();
    // Saves the mark of the settled ids; with i_Compact also rewrites the queue file with what is
    // still waiting. Under m_Mutex.
    void SaveMark(bool i_Compact);
    std::string Body(const std::deque<Entry>& i_Batch) const;

    const BatchSenderSettings m_Settings;
    Transport m_Transport;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Changed;
    std::deque<Entry> m_Queue;
    std::size_t m_QueueBytes = 0;
    std::ofstream m_Out;
    uint64_t m_NextId = 1;
    uint64_t m_Mark = 0; // every id up to this one is acknowledged or dropped (saved beside the queue)
    uint64_t m_Dropped = 0;
    uint64_t m_Acknowledged = 0;
    std::size_t m_SettledSinceCompaction = 0;
    std::size_t m_InFlight = 0; // records at the queue's front that are being sent now
    bool m_Stop = false;
    std::thread m_Thread;
};

} // namespace sdk::analytics
