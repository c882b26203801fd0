#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class MainThreadDispatcher;

// What one HTTP GET came to.
struct HttpResult {
    enum class eStatus {
        Ok,           // a 2xx answer, the whole body received
        HttpError,    // the server answered with a status outside 2xx
        NetworkError, // no answer, a broken or truncated transfer, a refused address
        TooLarge,     // the body is larger than the cap
        TimedOut,     // the whole request took longer than allowed
        Cancelled,    // the request was dropped before it finished
    };
    eStatus Status = eStatus::NetworkError;
    long HttpCode = 0;
    std::string Body;  // the body, only when Ok
    std::string Error; // a short reason otherwise

    bool Succeeded() const { return Status == eStatus::Ok; }
};

// One HTTP GET of a text resource, run on its own worker thread. The result reaches the callback
// on the main thread through the dispatcher, once; it never arrives after the request object is
// gone. Destroying an unfinished request aborts the transfer and waits for the worker.
class HttpGet {
public:
    struct Options {
        double TimeoutSeconds = 15.0;
        std::size_t MaxBytes = 8u << 20;
    };
    using Callback = std::function<void(HttpResult)>;

    // Only http and https addresses are fetched; anything else fails at once (through the
    // dispatcher too).
    HttpGet(MainThreadDispatcher& io_Dispatcher, std::string i_Url, Options i_Options, Callback i_OnDone);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // True once the callback has run.
    bool IsDone() const { return m_State->Delivered.load(); }

private:
    struct State {
        std::atomic<bool> Abort{false};
        std::atomic<bool> Alive{true};
        std::atomic<bool> Delivered{false};
    };

    static HttpResult Run(const std::string& i_Url, const Options& i_Options, const State& i_State);

    std::shared_ptr<State> m_State;
    std::thread m_Worker;
};

} // namespace engine
