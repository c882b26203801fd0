/*
 * Checks the order in which an event calls its handlers, how they are removed, and what happens
 * when the list changes during a raise or from several threads. The handlers write to a shared
 * vector or counter, which shows who ran and in what order.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/event/Event.h"

using namespace engine;

namespace {

// Heard tags each value with its listener, so value 5 heard by Id 2 is logged as 205; Other logs
// the negated value.
struct Listener {
    std::vector<int>* Out;
    int Id;
    void Heard(int v) { Out->push_back(Id * 100 + v); }
    void Other(int v) { Out->push_back(-v); }
};

TEST(EventTest, HandlersRunInSubscriptionOrderAndUnsubscribeByTokenOrMember) {
    Event<int> e;
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2};
    e.Subscribe(&a, &Listener::Heard);
    const auto token = e.Subscribe([&](int v) { out.push_back(1000 + v); });
    e.Subscribe(&b, &Listener::Heard);
    e.Subscribe(&a, &Listener::Other);
    e.Raise(5);
    EXPECT_EQ(out, (std::vector<int>{105, 1005, 205, -5}));
    out.clear();
    e.Unsubscribe(token);
    e.Unsubscribe(&a, &Listener::Heard); // only this pair: a's other member stays
    e.Raise(1);
    EXPECT_EQ(out, (std::vector<int>{201, -1}));
    e.Unsubscribe(&b, &Listener::Other); // not subscribed: nothing happens
    EXPECT_EQ(e.Count(), 2u);
}

TEST(EventTest, ChangesMadeWhileRaisingTakeEffectFromTheNextRaise) {
    Event<> e;
    std::vector<std::string> out;
    // Declared before the first handler, which captures it by reference and reads the token only
    // when raised, after it has been assigned.
    Event<>::Token second = 0;
    e.Subscribe([&] {
        out.push_back("first");
        e.Subscribe([&] { out.push_back("added"); });
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&] { out.push_back("second"); });
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    out.clear();
    // The first handler subscribes another "added" during this raise too, but that one would be
    // heard only from a third raise, so the word appears once.
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, ConcurrentSubscribersAreNeverLost) {
    Event<> e;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) e.Subscribe([&] { ++calls; });
        });
    // All threads must finish before the raise, so that the count covers all 4 * 250
    // subscriptions; a lost one would leave it below 1000.
    for (auto& th : threads) th.join();
    e.Raise();
    EXPECT_EQ(calls.load(), 1000);
}

} // namespace
