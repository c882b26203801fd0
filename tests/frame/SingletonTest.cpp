/*
 * Checks how singletons and persistent objects behave inside a world: creation on first request,
 * removal of a second copy, and survival or loss when scenes load. Each test gets a world of its
 * own, makes it current, builds scenes through callbacks and then reads the world's object lists.
 * Where a removed object would disturb the count, FlushDestroyed runs before the lists are read.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "frame/PersistentObject.h"
#include "frame/Singleton.h"

using namespace ZorvikSDKSlim;

namespace {

class Service : public Singleton<Service> {
public:
    int Awakes = 0;

protected:
    void OnAwakeEvent() override {
        // This override replaces the base hook, so the base step has to be forwarded by hand
        // before the count goes up.
        Singleton<Service>::OnAwakeEvent();
        ++Awakes;
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }
    engine::World world;
};

TEST_F(SingletonTest, InstanceCreatesOneNamedObjectAndThenReturnsIt) {
    EXPECT_TRUE(Service::IsInstanceNull());
    EXPECT_TRUE(world.RootObjects().empty()); // asking creates nothing
    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(world.RootObjects().size(), 1u);
    EXPECT_EQ(world.RootObjects()[0]->Name(), "[Singleton] (anonymous namespace).Service");
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(world.RootObjects().size(), 1u);
    EXPECT_EQ(first->Awakes, 1);
    EXPECT_FALSE(Service::IsInstanceNull());
}

TEST_F(SingletonTest, SecondCopyDestroysItsWholeObjectWithoutAwaking) {
    world.RegisterScene("Two", [](engine::World& w) {
        w.CreateObject("a").AddComponent<Service>();
        engine::SceneObject& b = w.CreateObject("b");
        // The child is made before the second Service is added, so it is there when b is
        // destroyed; a child left behind as a root would make the count below 2.
        w.CreateObject("b-child", &b);
        b.AddComponent<Service>();
    });
    world.LoadScene("Two");
    world.FlushDestroyed();
    ASSERT_EQ(world.RootObjects().size(), 1u);
    EXPECT_EQ(world.RootObjects()[0]->Name(), "a");
    EXPECT_EQ(Service::Instance()->Awakes, 1);
}

TEST_F(SingletonTest, KeepAcrossScenesMovesTheServiceToTheRootAndItSurvivesLoads) {
    world.RegisterScene("Start", [](engine::World& w) {
        engine::SceneObject& holder = w.CreateObject("holder");
        engine::SceneObject& object = w.CreateObject("service", &holder);
        object.AddComponent<Service>().KeepAcrossScenes = true; // set before creation hooks run
    });
    world.RegisterScene("Next", [](engine::World&) {});
    world.LoadScene("Start");
    Service* service = Service::Instance();
    EXPECT_EQ(service->Object().Parent(), nullptr);
    world.LoadScene("Next");
    EXPECT_EQ(Service::Instance(), service);
}

TEST_F(SingletonTest, InstanceReadsEmptyAfterItsSceneUnloadsAndIsFoundAgain) {
    world.RegisterScene("Start", [](engine::World& w) { w.CreateObject("svc").AddComponent<Service>(); });
    world.LoadScene("Start");
    Service* before = Service::Instance();
    // Reloading unloads the object that before points to, so from here on the pointer must not be
    // dereferenced.
    world.LoadScene("Start");
    Service* after = Service::Instance();
    ASSERT_NE(after, nullptr);
    // The name tells a component found in the scene from one made on request, whose object name
    // starts with "[Singleton]".
    EXPECT_EQ(after->Object().Name(), "svc");
    EXPECT_EQ(world.RootObjects().size(), 1u);
    (void)before;
}

TEST_F(SingletonTest, PersistentObjectSurvivesReloadOnceByNameAndPlace) {
    // The keys are static and outlive a world, so entries left by another test in the same process
    // could make the first Keeper look like a copy.
    PersistentObject::PersistentObjectKeys.clear();
    world.RegisterScene("Start", [](engine::World& w) {
        w.CreateObject("first");
        w.CreateObject("Keeper").AddComponent<PersistentObject>();
    });
    world.LoadScene("Start");
    world.LoadScene("Start");
    world.FlushDestroyed();
    int keepers = 0;
    // A kept object may stand in either list, so both are counted; a surviving duplicate would
    // make the sum 2.
    for (const auto& root : world.RootObjects()) keepers += root->Name() == "Keeper";
    for (const auto& root : world.KeptObjects()) keepers += root->Name() == "Keeper";
    EXPECT_EQ(keepers, 1);
    world.Quit();
    EXPECT_TRUE(PersistentObject::PersistentObjectKeys.empty());
}

} // namespace
