/*
 * Runs a GET on a worker thread and hands its result to the dispatcher. The constructor starts the
 * worker, Run performs the transfer and sorts its outcome into a status, and the worker queues a
 * closure that calls the callback. The shared State links the threads: the destructor sets Abort,
 * which OnProgress and the worker read, and clears Alive, which the queued closure checks. The
 * worker holds the dispatcher by reference, so the dispatcher must outlive it.
 */
#include "engine/net/HttpGet.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

#include "engine/sched/MainThreadDispatcher.h"

namespace engine {

namespace {

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsWebAddress(const std::string& i_Url) {
    // A search limited to position 0 can match only at the start, which makes this a
    // case-sensitive prefix test.
    return i_Url.rfind("http://", 0) == 0 || i_Url.rfind("https://", 0) == 0;
}

struct Transfer {
    std::string Body;
    std::size_t MaxBytes = 0;
    bool Overflow = false;
    const std::atomic<bool>* Abort = nullptr;
};

std::size_t OnBytes(char* i_Data, std::size_t i_Size, std::size_t i_Count, void* io_User) {
    auto& transfer = *static_cast<Transfer*>(io_User);
    const std::size_t bytes = i_Size * i_Count;
    // Counts the bytes that really arrive, since a server need not announce the body's size
    // beforehand.
    if (transfer.Body.size() + bytes > transfer.MaxBytes) {
        transfer.Overflow = true;
        return 0; // makes the transfer fail with a write error
    }
    transfer.Body.append(i_Data, bytes);
    return bytes;
}

int OnProgress(void* i_User, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which Run reports as
    // Cancelled.
    return static_cast<Transfer*>(i_User)->Abort->load() ? 1 : 0;
}

} // namespace

HttpGet::HttpGet(MainThreadDispatcher& io_Dispatcher, std::string i_Url, Options i_Options, Callback i_OnDone)
    : m_State(std::make_shared<State>()) {
    GlobalInitOnce();
    // The worker captures the shared state and not the request object, so the closure it queues
    // can still read the flags after the request is gone.
    m_Worker = std::thread([&io_Dispatcher, state = m_State, url = std::move(i_Url), options = i_Options,
                            onDone = std::move(i_OnDone)]() mutable {
        HttpResult result = Run(url, options, *state);
        // An aborted request queues nothing; its callback is dropped uncalled.
        if (state->Abort.load()) return;
        io_Dispatcher.Enqueue([state, onDone = std::move(onDone), result = std::move(result)]() mutable {
            // The request may have been destroyed while this closure waited in the queue.
            // Delivered is set before the callback runs, so IsDone is already true inside it.
            if (!state->Alive.load()) return;
            state->Delivered.store(true);
            if (onDone) onDone(std::move(result));
        });
    });
}

HttpGet::~HttpGet() {
    // Both flags must be set before the join. Abort lets a running transfer end early instead of
    // holding up the join, and Alive silences a result that is already queued.
    m_State->Alive.store(false);
    m_State->Abort.store(true);
    if (m_Worker.joinable()) m_Worker.join();
}

HttpResult HttpGet::Run(const std::string& i_Url, const Options& i_Options, const State& i_State) {
    HttpResult result;
    if (!IsWebAddress(i_Url)) {
        result.Error = "not an http or https address";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.Error = "could not start a transfer";
        return result;
    }
    Transfer transfer;
    transfer.MaxBytes = i_Options.MaxBytes;
    transfer.Abort = &i_State.Abort;
    char errorText[CURL_ERROR_SIZE] = {};
    const long timeoutMs = static_cast<long>(i_Options.TimeoutSeconds * 1000.0);

    curl_easy_setopt(curl, CURLOPT_URL, i_Url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl takes 0 as no time limit, so very small values are raised to 1 ms: 0.0004 seconds
    // would otherwise be cut to 0.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
    // Refuses a body by its announced size before it is downloaded; OnBytes catches the ones that
    // announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(i_Options.MaxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only when this is switched off, and cancelling depends
    // on it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    // Must be read before the handle is cleaned up; it stays 0 when no answer arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.HttpCode);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK) {
        if (result.HttpCode >= 200 && result.HttpCode < 300) {
            result.Status = HttpResult::eStatus::Ok;
            result.Body = std::move(transfer.Body);
        } else {
            result.Status = HttpResult::eStatus::HttpError;
            result.Error = "HTTP status " + std::to_string(result.HttpCode);
        }
        return result;
    }
    // A body stopped by OnBytes ends with a general write error, so the flag is needed to tell it
    // from a network failure.
    if (transfer.Overflow || code == CURLE_FILESIZE_EXCEEDED) {
        result.Status = HttpResult::eStatus::TooLarge;
        result.Error = "body larger than " + std::to_string(i_Options.MaxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.Status = HttpResult::eStatus::TimedOut;
        result.Error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.Status = HttpResult::eStatus::Cancelled;
        result.Error = "cancelled";
    } else {
        result.Status = HttpResult::eStatus::NetworkError;
        result.Error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return result;
}

} // namespace engine
