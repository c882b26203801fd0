#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Event.h"

using namespace engine;

namespace {

// A handle owns exactly its subscription: dropping it, moving over it or disconnecting removes that
// one handler and leaves the others in order; a handle outliving its event does nothing.
TEST(ConnectionTest, AHandleRemovesItsOwnHandlerWhenDropped) {
    Event<int> e;
    std::vector<int> heard;
    Connection kept = e.Sink().Connect([&](int v) { heard.push_back(v); });
    {
        Connection scoped = e.Connect([&](int v) { heard.push_back(100 + v); });
        EXPECT_TRUE(scoped.Connected());
        e.Raise(1);
    }
    e.Raise(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 101, 2}));

    Connection moved = std::move(kept);
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect(); // an empty handle removes nothing
    e.Raise(3);
    moved = e.Connect([&](int v) { heard.push_back(200 + v); }); // the old subscription goes first
    e.Raise(4);
    EXPECT_EQ(heard, (std::vector<int>{1, 101, 2, 3, 204}));
    EXPECT_EQ(e.Count(), 1u);
    EXPECT_FALSE(Connection(e.Connect({})).Connected()) << "an empty handler connects nothing";

    auto shortLived = std::make_unique<Event<>>();
    Connection orphan = shortLived->Connect([] {});
    shortLived.reset();
    EXPECT_FALSE(orphan.Connected());
    orphan.Disconnect();
}

// A copied handler list keeps its copy when the source's connection is dropped.
TEST(ConnectionTest, DroppingAConnectionLeavesCopiesOfTheListAlone) {
    Event<> source;
    Event<> copy;
    int calls = 0;
    Connection c = source.Connect([&] { ++calls; });
    copy.AssignFrom(source);
    c.Disconnect();
    source.Raise();
    copy.Raise();
    EXPECT_EQ(calls, 1);
}

Event<std::string> g_Heard;

// Listens both for its whole life and while enabled.
class Listener : public Component {
public:
    std::vector<std::string>* Log = nullptr;

protected:
    void OnCreate() override {
        KeepConnection(g_Heard.Connect([this](std::string i_What) { Log->push_back("life " + i_What); }));
    }
    void OnEnable() override { m_WhileEnabled = g_Heard.Connect(this, &Listener::Heard); }
    void OnDisable() override { m_WhileEnabled.Disconnect(); }

private:
    void Heard(std::string i_What) { Log->push_back("enabled " + i_What); }
    Connection m_WhileEnabled;
};

class ConnectionWorldTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }
    void TearDown() override { g_Heard.Clear(); }
    World world;
    std::vector<std::string> log;
};

// Destroying the component, or the object under it, takes every one of its handlers away: a raise
// afterwards reaches nothing, and nothing is left on the event.
TEST_F(ConnectionWorldTest, ADyingComponentLeavesNoHandlerBehind) {
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        log.clear();
        SceneObject& holder = world.CreateObject("holder");
        Listener& listener = holder.AddComponent<Listener>();
        listener.Log = &log;
        g_Heard.Raise("one");
        listener.SetEnabled(false);
        g_Heard.Raise("two");
        listener.SetEnabled(true);
        EXPECT_EQ(g_Heard.Count(), 2u);
        if (wholeObject)
            world.Destroy(holder);
        else
            world.Destroy(listener);
        world.FlushDestroyed();
        EXPECT_EQ(g_Heard.Count(), 0u);
        g_Heard.Raise("three");
        EXPECT_EQ(log, (std::vector<std::string>{"life one", "enabled one", "life two"}));
        if (!wholeObject) world.Destroy(holder);
        world.FlushDestroyed();
    }
}

} // namespace
