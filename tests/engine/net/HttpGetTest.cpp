/*
 * Runs HttpGet against a local server that answers well, badly or not at all, and checks the
 * status, code and body that come back. Fetch starts a request and runs the dispatcher until the
 * callback has delivered a result. LoopbackHttpServer accepts on its own thread and lets each
 * test's responder decide what goes over the wire. The last test holds its request itself, so that
 * it can drop it before the answer comes.
 */
#include "engine/net/HttpGet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/LoopbackHttpServer.h"
#include "engine/sched/MainThreadDispatcher.h"
#include "engine/time/Clock.h"

namespace {

using engine::HttpGet;
using engine::HttpResult;
using Status = HttpResult::eStatus;

// Drives the dispatcher as the frame loop would until the result arrives (or a generous wait ends).
std::optional<HttpResult> Fetch(const std::string& i_Url, HttpGet::Options i_Options) {
    // The callback writes to result and deliveredOn by reference, so these and the dispatcher are
    // declared before the request and outlive it.
    engine::Clock clock;
    engine::MainThreadDispatcher dispatcher(clock);
    std::optional<HttpResult> result;
    std::thread::id deliveredOn;
    HttpGet request(dispatcher, i_Url, i_Options, [&](HttpResult i_Result) {
        deliveredOn = std::this_thread::get_id();
        result = std::move(i_Result);
    });
    // The deadline keeps a request that never reports from hanging the test run; the caller then
    // gets an empty optional and fails its has_value check.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < giveUp) {
        dispatcher.RunDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (result) {
        EXPECT_EQ(deliveredOn, std::this_thread::get_id()) << "the result must arrive on the main thread";
        EXPECT_TRUE(request.IsDone());
    }
    return result;
}

struct Case {
    const char* Name;
    LoopbackHttpServer::Responder Respond;
    Status Expected;
    long HttpCode;
};

TEST(HttpGetTest, EachWayAServerCanAnswerEndsAsItShould) {
    const std::string text(3000, 'Q');
    // The cap is 4096 bytes, so 3000 fit and 5000 do not, whether the length was declared or not.
    // The truncated case promises 400 bytes and sends 100; its head did arrive, so the code is 200
    // though the status is a network error. With no answer there is no code, hence 0.
    const Case cases[] = {
        {"good text", [&](int s, const std::string&, const auto&) { LoopbackHttpServer::Answer(s, 200, text, text.size()); },
         Status::Ok, 200},
        {"not found", [](int s, const std::string&, const auto&) { LoopbackHttpServer::Answer(s, 404, "gone", 4); },
         Status::HttpError, 404},
        {"declared over the cap",
         [](int s, const std::string&, const auto&) { LoopbackHttpServer::Answer(s, 200, std::string(5000, 'x'), 5000); },
         Status::TooLarge, 200},
        {"undeclared over the cap",
         [](int s, const std::string&, const auto&) {
             LoopbackHttpServer::Send(s, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'x'));
         },
         Status::TooLarge, 200},
        {"truncated body",
         [](int s, const std::string&, const auto&) { LoopbackHttpServer::Answer(s, 200, std::string(100, 'x'), 400); },
         Status::NetworkError, 200},
        {"no answer at all", [](int, const std::string&, const auto&) {}, Status::NetworkError, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LoopbackHttpServer server(c.Respond);
        const std::optional<HttpResult> result = Fetch(server.Url(), {.TimeoutSeconds = 10, .MaxBytes = 4096});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->Status, c.Expected) << result->Error;
        EXPECT_EQ(result->HttpCode, c.HttpCode);
        if (c.Expected == Status::Ok) {
            EXPECT_EQ(result->Body, text);
        } else {
            // A failed request hands over no partial data: even the 404, which sent "gone", ends
            // with an empty body and an error text.
            EXPECT_TRUE(result->Body.empty());
            EXPECT_FALSE(result->Error.empty());
        }
    }
}

TEST(HttpGetTest, AServerThatHangsTimesOut) {
    // The responder holds the connection until i_Stop is set by the server's destructor; without
    // that check the destructor would wait forever for the thread.
    LoopbackHttpServer server([](int s, const std::string&, const std::atomic<bool>& i_Stop) {
        // Sends the head and a little of the body, then goes quiet.
        LoopbackHttpServer::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc");
        while (!i_Stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    const auto started = std::chrono::steady_clock::now();
    const std::optional<HttpResult> result = Fetch(server.Url(), {.TimeoutSeconds = 0.3, .MaxBytes = 4096});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Status, Status::TimedOut) << result->Error;
    EXPECT_TRUE(result->Body.empty());
    // The limit is 0.3 s; the wide bound allows for slow machines and still tells a timeout from a
    // hang.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST(HttpGetTest, OnlyWebAddressesAreFetched) {
    // No server is needed, because these addresses must be refused. The refusal still arrives
    // through the callback as an ordinary result.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        const std::optional<HttpResult> result = Fetch(url, {});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->Status, Status::NetworkError);
        EXPECT_TRUE(result->Body.empty());
    }
}

TEST(HttpGetTest, ARequestDroppedBeforeItEndsNeverCallsBack) {
    std::atomic<bool> answered{false};
    LoopbackHttpServer server([&](int s, const std::string&, const std::atomic<bool>& i_Stop) {
        // Waits up to 50 * 10 ms before answering, well beyond the 50 ms after which the request
        // is dropped, so the drop falls in the middle of the transfer.
        for (int i = 0; i < 50 && !i_Stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        LoopbackHttpServer::Answer(s, 200, "late", 4);
        answered = true;
    });
    engine::Clock clock;
    engine::MainThreadDispatcher dispatcher(clock);
    bool called = false;
    {
        HttpGet request(dispatcher, server.Url(), {.TimeoutSeconds = 10, .MaxBytes = 4096},
                        [&](HttpResult) { called = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A callback still queued for the main thread would run here, after its request is gone, and
    // set called.
    for (int i = 0; i < 5; ++i) dispatcher.RunDue();
    EXPECT_FALSE(called);
}

} // namespace
