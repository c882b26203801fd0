/*
 * Writes each recorded call as one JSON line to a file and then passes that line to an optional
 * listener. The folder and batch sender are shared settings under g_FolderMutex, read only while a
 * sink is constructed, so set both before creating the sinks.
 */
#include "sdk/analyticssink/EventSink.h"

#include <system_error>

#include "engine/log/Log.h"
#include "sdk/analyticssink/BatchSender.h"

namespace sdk::analytics {

namespace {
std::mutex g_FolderMutex;
std::filesystem::path g_Folder;
BatchSender* g_Sender = nullptr;
} // namespace

void EventSink::SetBatchSender(BatchSender* i_Sender) {
    std::lock_guard lock(g_FolderMutex);
    g_Sender = i_Sender;
}

void EventSink::SetFolder(std::filesystem::path i_Folder) {
    std::lock_guard lock(g_FolderMutex);
    g_Folder = std::move(i_Folder);
}

std::filesystem::path EventSink::Folder() {
    std::lock_guard lock(g_FolderMutex);
    return g_Folder;
}

EventSink::EventSink(std::string i_FileStem, TimeSource i_Now) : m_Now(std::move(i_Now)) {
    const std::filesystem::path folder = Folder();
    // Without a folder the batch sender is not attached either; Record() then only raises the
    // count.
    if (folder.empty()) return;
    {
        std::lock_guard lock(g_FolderMutex);
        if (BatchSender* sender = g_Sender)
            m_Listener = [sender, i_FileStem](const std::string& i_Line) { sender->Add(i_FileStem, i_Line); };
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    m_File = folder / (i_FileStem + ".jsonl");
    // Each run starts its record afresh, so the same seed leaves the same file.
    m_Out.open(m_File, std::ios::out | std::ios::trunc);
    // With no open file the listener gets no lines, and File() returns an empty path.
    if (!m_Out) {
        engine::Log::Warning("analytics sink: cannot write '" + m_File.string() + "'; its calls are not recorded");
        m_File.clear();
    }
}

void EventSink::Record(const std::string& i_Call, const nlohmann::ordered_json& i_Fields) {
    std::lock_guard lock(m_Mutex);
    ++m_Seq;
    if (!m_Out.is_open()) return;
    nlohmann::ordered_json line;
    line["seq"] = m_Seq;
    line["time"] = m_Now ? m_Now() : 0.0;
    line["call"] = i_Call;
    // A field named seq, time or call replaces the value set above.
    for (const auto& [key, value] : i_Fields.items()) line[key] = value;
    const std::string text = line.dump();
    m_Out << text << '\n';
    m_Out.flush();
    // Calling under m_Mutex keeps lines in seq order, but the listener must not call back into
    // this sink, which would deadlock.
    if (m_Listener) m_Listener(text);
}

uint64_t EventSink::Count() const {
    std::lock_guard lock(m_Mutex);
    return m_Seq;
}

void EventSink::SetLineListener(LineListener i_Listener) {
    std::lock_guard lock(m_Mutex);
    m_Listener = std::move(i_Listener);
}

} // namespace sdk::analytics
