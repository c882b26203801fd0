#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk::analytics {

class BatchSender;

// The local record of an analytics service: every call it receives, as one JSON object per line
// in <folder>/<file>.jsonl, each with a sequence number and the service's time. Without a folder
// (tests and scripted runs that keep nothing) it only counts. The services never hand it a
// developer key, so none can reach the file. Safe to call from any thread.
class EventSink {
public:
    using TimeSource = std::function<double()>;
    // Told every line written, after it is on disk (the batch sender's feed).
    using LineListener = std::function<void(const std::string& i_Line)>;

    EventSink(std::string i_FileStem, TimeSource i_Now);
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;

    // The folder every sink created afterwards writes to; empty for none.
    static void SetFolder(std::filesystem::path i_Folder);
    static std::filesystem::path Folder();
    // The collector feed every sink created afterwards hands its lines to (with its file stem as
    // the service name); null for none. The sender must outlive those sinks.
    static void SetBatchSender(BatchSender* i_Sender);

    // One line: {"seq":n,"time":t,"call":i_Call, ...i_Fields}.
    void Record(const std::string& i_Call, const nlohmann::ordered_json& i_Fields = nlohmann::ordered_json::object());
    uint64_t Count() const;
    const std::filesystem::path& File() const { return m_File; }
    void SetLineListener(LineListener i_Listener);

private:
    const TimeSource m_Now;
    std::filesystem::path m_File;
    mutable std::mutex m_Mutex;
    std::ofstream m_Out;
    uint64_t m_Seq = 0;
    LineListener m_Listener;
};

} // namespace sdk::analytics
