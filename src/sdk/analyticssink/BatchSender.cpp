#include "sdk/analyticssink/BatchSender.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

namespace sdk::analytics {

namespace {

// The queue file is rewritten once this many settled records sit at its front.
constexpr std::size_t k_CompactAfter = 1000;

std::filesystem::path MarkFile(const std::filesystem::path& i_Queue) {
    return std::filesystem::path(i_Queue.string() + ".acked");
}

bool ParseId(std::string_view i_Text, uint64_t& o_Id) {
    const auto [end, error] = std::from_chars(i_Text.data(), i_Text.data() + i_Text.size(), o_Id);
    return !i_Text.empty() && error == std::errc() && end == i_Text.data() + i_Text.size();
}

// Writes i_Text to i_File through a temporary beside it, so a stop halfway leaves the old file.
bool ReplaceFile(const std::filesystem::path& i_File, const std::string& i_Text) {
    const std::filesystem::path temporary(i_File.string() + ".new");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << i_Text;
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, i_File, error);
    return !error;
}

BatchSender::Transport HttpTransport(const BatchSenderSettings& i_Settings) {
    return [url = i_Settings.CollectorUrl, timeout = i_Settings.TimeoutSeconds](const std::string& i_Body, std::string& o_Error) {
        engine::HttpClient::Options options;
        options.TimeoutSeconds = timeout;
        const engine::HttpClient::Result result = engine::HttpClient::Post(url, i_Body, "application/json", options);
        if (result.Success()) return true;
        o_Error = result.Reached ? "status " + std::to_string(result.Status) : result.Error;
        return false;
    };
}

} // namespace

BatchSender::BatchSender(BatchSenderSettings i_Settings, Transport i_Transport)
    : m_Settings(std::move(i_Settings)), m_Transport(i_Transport ? std::move(i_Transport) : HttpTransport(m_Settings)) {
    Load();
    m_Thread = std::thread([this] { Run(); });
}

BatchSender::~BatchSender() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void BatchSender::Load() {
    std::error_code error;
    std::filesystem::create_directories(m_Settings.QueueFile.parent_path(), error);
    {
        std::ifstream mark(MarkFile(m_Settings.QueueFile));
        std::string text;
        if (mark && std::getline(mark, text) && !ParseId(text, m_Mark)) m_Mark = 0;
    }
    m_NextId = m_Mark + 1;
    std::ifstream in(m_Settings.QueueFile, std::ios::binary);
    uint64_t damaged = 0;
    for (std::string line; std::getline(in, line);) {
        // <id> TAB <service> TAB <record>; a line cut short by a stop is not a record.
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        uint64_t id = 0;
        // Ids are never given twice, not even that of a damaged line, which a collector may have seen.
        if (first != std::string::npos && ParseId(std::string_view(line).substr(0, first), id)) m_NextId = std::max(m_NextId, id + 1);
        // A record that is not JSON would spoil every batch it went in, so it is not sent at all.
        if (second == std::string::npos || !ParseId(std::string_view(line).substr(0, first), id) ||
            !nlohmann::json::accept(std::string_view(line).substr(second + 1))) {
            ++damaged;
            continue;
        }
        if (id <= m_Mark) continue;
        Entry entry{id, line.substr(first + 1, second - first - 1), line.substr(second + 1)};
        m_QueueBytes += entry.Bytes();
        m_Queue.push_back(std::move(entry));
    }
    in.close();
    if (damaged) engine::Log::Warning("analytics collector: " + std::to_string(damaged) + " damaged queue lines skipped");
    // Start the file afresh with only what still waits, then append to it.
    std::lock_guard lock(m_Mutex);
    SaveMark(true);
    m_Out.open(m_Settings.QueueFile, std::ios::binary | std::ios::app);
    if (!m_Out) engine::Log::Warning("analytics collector: cannot write its queue; records wait in memory only");
}

void BatchSender::SaveMark(bool i_Compact) {
    // Records leave the queue only from its front, or as dropped ones when the file is rewritten,
    // so every id before the first waiting one is settled.
    m_Mark = m_Queue.empty() ? m_NextId - 1 : m_Queue.front().Id - 1;
    if (!ReplaceFile(MarkFile(m_Settings.QueueFile), std::to_string(m_Mark) + "\n"))
        engine::Log::Warning("analytics collector: cannot save which records were acknowledged");
    if (!i_Compact) return;
    std::string text;
    for (const Entry& entry : m_Queue) text += std::to_string(entry.Id) + '\t' + entry.Service + '\t' + entry.Record + '\n';
    const bool reopen = m_Out.is_open();
    if (reopen) m_Out.close();
    if (!ReplaceFile(m_Settings.QueueFile, text)) engine::Log::Warning("analytics collector: cannot rewrite its queue");
    if (reopen) m_Out.open(m_Settings.QueueFile, std::ios::binary | std::ios::app);
    m_SettledSinceCompaction = 0;
}

void BatchSender::Add(const std::string& i_Service, const std::string& i_Record) {
    {
        std::lock_guard lock(m_Mutex);
        Entry entry{m_NextId++, i_Service, i_Record};
        if (m_Out.is_open()) {
            m_Out << entry.Id << '\t' << entry.Service << '\t' << entry.Record << '\n';
            m_Out.flush();
        }
        m_QueueBytes += entry.Bytes();
        m_Queue.push_back(std::move(entry));
        // Over the cap the oldest records give way, down to nine tenths of it so the file is not
        // rewritten for every record; those of a batch being sent now still go.
        if (m_QueueBytes > m_Settings.MaxQueueBytes) {
            const std::size_t keep = m_InFlight;
            auto oldest = m_Queue.begin() + static_cast<std::ptrdiff_t>(keep);
            auto end = oldest;
            while (end + 1 < m_Queue.end() && m_QueueBytes > m_Settings.MaxQueueBytes / 10 * 9) {
                m_QueueBytes -= end->Bytes();
                ++end;
            }
            if (m_Dropped == 0) engine::Log::Warning("analytics collector: its queue is full; the oldest records are dropped");
            m_Dropped += static_cast<uint64_t>(end - oldest);
            m_Queue.erase(oldest, end);
            SaveMark(true); // the dropped records leave the file too
        }
    }
    m_Wake.notify_all();
}

std::string BatchSender::Body(const std::deque<Entry>& i_Batch) const {
    std::string body = "{\"first_id\":" + std::to_string(i_Batch.front().Id) + ",\"last_id\":" + std::to_string(i_Batch.back().Id) +
                       ",\"records\":[";
    for (std::size_t i = 0; i < i_Batch.size(); ++i) {
        if (i) body += ',';
        body += "{\"id\":" + std::to_string(i_Batch[i].Id) + ",\"service\":\"" + i_Batch[i].Service +
                "\",\"record\":" + i_Batch[i].Record + '}';
    }
    return body + "]}";
}

void BatchSender::Run() {
    using Clock = std::chrono::steady_clock;
    double backOff = 0.0;
    Clock::time_point nextTry = Clock::now();
    std::unique_lock lock(m_Mutex);
    while (true) {
        m_Wake.wait_until(lock, nextTry, [&] { return m_Stop || (!m_Queue.empty() && Clock::now() >= nextTry); });
        if (m_Stop) return;
        if (m_Queue.empty() || Clock::now() < nextTry) continue;
        const std::size_t count = std::min(m_Queue.size(), m_Settings.MaxBatchRecords);
        const std::deque<Entry> batch(m_Queue.begin(), m_Queue.begin() + static_cast<std::ptrdiff_t>(count));
        m_InFlight = count;
        lock.unlock();
        std::string error;
        const bool acknowledged = m_Transport(Body(batch), error);
        lock.lock();
        m_InFlight = 0;
        if (acknowledged) {
            // The batch is still the front of the queue: only this thread takes records off while
            // one is being sent.
            for (std::size_t i = 0; i < count; ++i) {
                m_QueueBytes -= m_Queue.front().Bytes();
                m_Queue.pop_front();
            }
            m_Acknowledged += count;
            m_SettledSinceCompaction += count;
            SaveMark(m_Queue.empty() || m_SettledSinceCompaction >= k_CompactAfter);
            backOff = 0.0;
            nextTry = Clock::now();
        } else {
            backOff = backOff <= 0.0 ? m_Settings.FirstBackOff : std::min(backOff * 2.0, m_Settings.MaxBackOff);
            nextTry = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(backOff));
            engine::Log::Info("analytics collector: a batch was not acknowledged (" + error + "); next try in " +
                              std::to_string(backOff) + " s");
        }
        m_Changed.notify_all();
    }
}

bool BatchSender::WaitUntilSent(double i_Seconds) {
    std::unique_lock lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::duration<double>(i_Seconds), [this] { return m_Queue.empty(); });
}

std::size_t BatchSender::Pending() const {
    std::lock_guard lock(m_Mutex);
    return m_Queue.size();
}

uint64_t BatchSender::Dropped() const {
    std::lock_guard lock(m_Mutex);
    return m_Dropped;
}

uint64_t BatchSender::Acknowledged() const {
    std::lock_guard lock(m_Mutex);
    return m_Acknowledged;
}

} // namespace sdk::analytics
