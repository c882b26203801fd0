/*
 * Drives a World through frames and scene loads and checks the order in which components receive
 * their hooks, along with deferred destruction, physics timing, templates and transforms. Probe
 * components append a line per hook to one global log, and the tests compare that log with the
 * expected sequence. Tests that look at a later phase clear the log first, so the comparison
 * covers just the steps since then. The transform tests instead check results against hand-worked
 * numbers or against values recomputed by walking up the parents.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by every Probe, so the order of its lines is the order of hooks across all components,
// not just within one.
std::vector<std::string> g_Log;

// Records every hook it receives as "<name>.<hook>".
class Probe : public Component {
public:
    Probe(std::string i_Name, int i_Order = 0) : m_Name(std::move(i_Name)), m_Order(i_Order) {}
    int ExecutionOrder() const override { return m_Order; }
    std::function<void()> OnFrameAction;

protected:
    void OnCreate() override { g_Log.push_back(m_Name + ".create"); }
    void OnEnable() override { g_Log.push_back(m_Name + ".enable"); }
    void OnStart() override { g_Log.push_back(m_Name + ".start"); }
    void OnPhysicsStep() override { g_Log.push_back(m_Name + ".physics"); }
    void OnFrame() override {
        g_Log.push_back(m_Name + ".frame");
        // Runs after the frame line is logged, so hooks set off by the action appear behind it.
        // The check is needed because calling an empty std::function throws.
        if (OnFrameAction) OnFrameAction();
    }
    void OnAfterFrame() override { g_Log.push_back(m_Name + ".after"); }
    void OnDisable() override { g_Log.push_back(m_Name + ".disable"); }
    void OnDestroy() override { g_Log.push_back(m_Name + ".destroy"); }

private:
    std::string m_Name;
    int m_Order;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is global and outlives a fixture, so lines from the previous test must be
        // dropped here.
        g_Log.clear();
        world.MakeCurrent();
        world.Time().SetPhysicsStep(1.0f); // no physics steps at 0.1 s frames unless a test wants them
    }
    // GoogleTest builds a new fixture for each test, so scenes, objects and clock settings do not
    // carry over.
    World world;
};

// Execution order decides, not the order of creation: the scene adds 0, 100, -300 and -70, and the
// hooks run at -300, -70, 0 and 100. During the load each component gets create and enable back to
// back before the next one has its turn. In the frame each hook runs over all components before
// the following hook begins.
TEST_F(WorldTest, SceneLoadRunsCreationHooksInExecutionOrderThenStartBeforeFirstFrame) {
    world.RegisterScene("Main", [](World& w) {
        w.CreateObject("a").AddComponent<Probe>("plain");
        w.CreateObject("b").AddComponent<Probe>("camera", 100);
        w.CreateObject("c").AddComponent<Probe>("storage", -300);
        w.CreateObject("d").AddComponent<Probe>("game", -70);
    });
    ASSERT_TRUE(world.LoadScene("Main"));
    EXPECT_EQ(g_Log, (std::vector<std::string>{"storage.create", "storage.enable", "game.create", "game.enable",
                                               "plain.create", "plain.enable", "camera.create", "camera.enable"}));
    g_Log.clear();
    world.Step(0.1f);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"storage.start", "game.start", "plain.start", "camera.start",
                                               "storage.frame", "game.frame", "plain.frame", "camera.frame",
                                               "storage.after", "game.after", "plain.after", "camera.after"}));
}

// Create and enable run at once, inside the spawner's own frame hook, so they land between its
// frame and after lines. The new component gets nothing more in that frame, not even the after
// hook. Its order of -500 counts only from the next frame, where it runs ahead of the spawner.
TEST_F(WorldTest, ObjectCreatedMidFrameStartsNextFrameBeforeItsFirstFrameHook) {
    auto& spawner = world.CreateObject("spawner").AddComponent<Probe>("spawner");
    bool spawned = false;
    spawner.OnFrameAction = [&] {
        // Without this guard the second step would spawn another object and add its lines to the
        // log.
        if (spawned) return;
        spawned = true;
        world.CreateObject("late").AddComponent<Probe>("late", -500);
    };
    world.Step(0.1f);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"spawner.create", "spawner.enable", "spawner.start", "spawner.frame",
                                               "late.create", "late.enable", "spawner.after"}));
    g_Log.clear();
    world.Step(0.1f);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"late.start", "late.frame", "spawner.frame", "late.after",
                                               "spawner.after"}));
}

TEST_F(WorldTest, PhysicsStepsFollowScaledTime) {
    world.CreateObject("p").AddComponent<Probe>("p");
    world.Time().SetPhysicsStep(0.02f);
    world.Step(0.1f);
    // At full speed 0.1 s of frame time holds five steps of 0.02 s.
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "p.physics"), 5);
    g_Log.clear();
    world.Time().SetTimeScale(0.5f);
    world.Step(0.1f);
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "p.physics"), 2); // 0.05 s of game time
    g_Log.clear();
    // The previous frame used 0.04 s of its 0.05 s. The 0.01 s left over and another 0.05 s make
    // 0.06 s, enough for three steps.
    world.Step(0.1f);
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "p.physics"), 3); // the remainder carries over
}

TEST_F(WorldTest, InactiveObjectCreatesOnFirstActivationAndDisableEnablePair) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    // The child is not switched off itself, but its inactive parent keeps it inactive in the
    // hierarchy, so adding the probe runs no hook until the parent is activated.
    SceneObject& child = world.CreateObject("child", &parent);
    auto& probe = child.AddComponent<Probe>("c");
    EXPECT_TRUE(g_Log.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"c.create", "c.enable"}));
    g_Log.clear();
    // While the component itself is disabled, switching the parent off and on logs nothing. One
    // disable and one enable remain for the four calls, and create is not repeated.
    probe.SetEnabled(false);
    parent.SetActive(false);
    parent.SetActive(true);
    probe.SetEnabled(true);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"c.disable", "c.enable"}));
}

TEST_F(WorldTest, DestroyIsDeferredToEndOfFrameAndWeakReferencesThenReadEmpty) {
    SceneObject& root = world.CreateObject("root");
    SceneObject& child = world.CreateObject("child", &root);
    auto& probe = child.AddComponent<Probe>("victim");
    auto& killer = world.CreateObject("killer").AddComponent<Probe>("killer");
    // One weak reference to the root and one to a component on its child, so the test sees that
    // destroying an object takes its whole subtree along.
    Ref<SceneObject> rootRef(&root);
    Ref<Probe> probeRef(&probe);
    bool seenAliveAfterDestroy = false;
    killer.OnFrameAction = [&] {
        if (!rootRef) return;
        world.Destroy(root);
        // Read while the frame is still running, where both references must still be set. They
        // turn empty only once the step has returned.
        seenAliveAfterDestroy = static_cast<bool>(rootRef) && static_cast<bool>(probeRef);
    };
    world.Step(0.1f);
    EXPECT_TRUE(seenAliveAfterDestroy);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(probeRef);
    // The victim ran before the killer this frame; after the destroy request it got no further hook
    // but its disable and destroy.
    auto after = std::find(g_Log.begin(), g_Log.end(), "killer.frame");
    // Keeps just the lines behind the killer's frame line, that is, what happened after the
    // destroy request. The victim's after hook is missing there because a doomed component is
    // skipped.
    std::vector<std::string> rest(after + 1, g_Log.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"killer.after", "victim.disable", "victim.destroy"}));
    EXPECT_EQ(world.FindComponent<Probe>(), &killer);
}

TEST_F(WorldTest, SceneLoadKeepsObjectsMarkedToSurvive) {
    world.RegisterScene("One", [](World& w) {
        w.CreateObject("kept").AddComponent<Probe>("kept");
        w.CreateObject("gone").AddComponent<Probe>("gone");
    });
    world.RegisterScene("Two", [](World& w) { w.CreateObject("fresh"); });
    world.LoadScene("One");
    // Roots are listed in the order of creation, so index 0 is "kept" and index 1 is "gone".
    SceneObject* kept = world.RootObjects()[0].get();
    Ref<SceneObject> gone(world.RootObjects()[1].get());
    world.KeepAcrossLoads(*kept);
    // A load clears the old scene before it returns, with no frame needed: the weak reference is
    // empty straight away. The marked object is then listed under KeptObjects and no longer among
    // the roots.
    world.LoadScene("Two");
    EXPECT_FALSE(gone);
    ASSERT_EQ(world.RootObjects().size(), 1u);
    EXPECT_EQ(world.RootObjects()[0]->Name(), "fresh");
    ASSERT_EQ(world.KeptObjects().size(), 1u);
    EXPECT_EQ(world.KeptObjects()[0]->Name(), "kept");
    EXPECT_EQ(world.ActiveSceneName(), "Two");
    EXPECT_FALSE(world.LoadScene("Missing"));
}

TEST_F(WorldTest, TemplatesBuildTreesWithOrderedChildren) {
    // The builder receives the new root and fills it through that root's world. It runs once per
    // Instantiate, which is why "second.create" is logged twice in the end.
    Template arena("Arena", [](SceneObject& root) {
        World& w = root.GetWorld();
        for (const char* name : {"first", "second", "third"}) w.CreateObject(name, &root).AddComponent<Probe>(name);
    });
    SceneObject& a = world.Instantiate(arena);
    SceneObject& b = world.Instantiate(arena);
    EXPECT_NE(&a, &b);
    ASSERT_EQ(a.ChildCount(), 3u);
    EXPECT_EQ(a.Child(1).Name(), "second");
    EXPECT_EQ(a.Child(1).SiblingIndex(), 1);
    // Moves "first" behind its siblings and closes the gap: first, second, third becomes second,
    // third, first.
    a.Child(0).SetAsLastSibling();
    EXPECT_EQ(a.Child(2).Name(), "first");
    EXPECT_EQ(a.Child(0).Name(), "second");
    EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "second.create"), 2);
}

TEST_F(WorldTest, WorldTransformComposesParentAndKeepsWorldOnReparent) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    SceneObject& child = world.CreateObject("child", &parent);
    child.SetLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0,
    // 0), and added to the parent's (10, 0, 0), giving x = 12.
    const Vec3 p = child.Position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // Reparenting keeps the world transform by rewriting the local one. Without a parent the two
    // are equal, so the local position takes over 12 and the local scale the parent's 2.
    child.SetParent(nullptr);
    EXPECT_NEAR(child.LocalPosition().x, 12, 1e-4);
    EXPECT_NEAR(child.LocalScale().x, 2, 1e-4);
    child.SetPosition({1, 2, 3});
    child.SetParent(&parent);
    EXPECT_NEAR(child.Position().y, 2, 1e-4);
    EXPECT_NEAR(child.Position().z, 3, 1e-4);
}

TEST_F(WorldTest, ABackgroundLoadBuildsAStageAFrameAndHooksTheSceneOnlyWhenActivated) {
    world.RegisterScene("Old", [](World& w) { w.CreateObject("old").AddComponent<Probe>("old"); });
    // Each function is one stage of the load. The stage with the later execution order is built
    // first, so the hooks at activation show whether order is applied across stages.
    world.RegisterScene("New", std::vector<std::function<void(World&)>>{
                                   [](World& w) { w.CreateObject("late").AddComponent<Probe>("late", 10); },
                                   [](World& w) { w.CreateObject("early").AddComponent<Probe>("early", -10); }});
    world.LoadScene("Old");
    world.Step(0.1f);
    g_Log.clear();
    std::shared_ptr<SceneLoad> load = world.LoadSceneInBackground("New");
    ASSERT_TRUE(load);
    EXPECT_EQ(world.LoadSceneInBackground("Missing"), nullptr);
    load = world.LoadSceneInBackground("New");
    world.Step(0.1f);
    // One of two stages is built, which is half of the 0.9 that building accounts for.
    EXPECT_FLOAT_EQ(load->Progress(), 0.45f);
    world.Step(0.1f);
    // No stage is left for this frame; progress stays at 0.9 until activation is allowed.
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    // Built but held: not among the roots, not found, no hooks; the old scene runs on.
    EXPECT_EQ(world.RootObjects().size(), 1u);
    EXPECT_EQ(world.FindComponents<Probe>(true).size(), 1u);
    // rfind with position 0 can match only at the start, so this tests that the line begins with
    // "old.".
    for (const std::string& line : g_Log) EXPECT_EQ(line.rfind("old.", 0), 0u) << line;
    g_Log.clear();
    load->AllowSceneActivation = true;
    // The switch comes at the end of the frame: the old scene still gets its frame and after
    // hooks, then is disabled and destroyed before the new components are created. Their start
    // hooks wait for a later frame.
    world.Step(0.1f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.ActiveSceneName(), "New");
    EXPECT_EQ(g_Log, (std::vector<std::string>{"old.frame", "old.after", "old.disable", "old.destroy", "early.create",
                                               "early.enable", "late.create", "late.enable"}));
    EXPECT_EQ(world.RootObjects().size(), 2u);
}

namespace {

// World transforms worked out by walking up the parents, as a reference for the cached ones.
Vec3 WalkedScale(const SceneObject& o) {
    Vec3 s = o.LocalScale();
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) s = Vec3::Scale(s, p->LocalScale());
    return s;
}
Quat WalkedRotation(const SceneObject& o) {
    // The parent's rotation stands on the left, so the local rotation is applied to a vector
    // first.
    return o.Parent() ? WalkedRotation(*o.Parent()) * o.LocalRotation() : o.LocalRotation();
}
Vec3 WalkedPosition(const SceneObject& o) {
    const SceneObject* p = o.Parent();
    if (!p) return o.LocalPosition();
    // The parent's scale acts on the local offset before its rotation does. Swapping the two would
    // give a different point wherever the scale is uneven.
    return WalkedPosition(*p) + WalkedRotation(*p) * Vec3::Scale(WalkedScale(*p), o.LocalPosition());
}

} // namespace

TEST_F(WorldTest, WorldTransformFollowsEveryChangeAboveIt) {
    SceneObject& top = world.CreateObject("top");
    SceneObject& other = world.CreateObject("other");
    other.SetLocalPosition({-3, 1, 0});
    other.SetLocalEulerAngles({10, 0, 30});
    SceneObject& mid = world.CreateObject("mid", &top);
    mid.SetLocalPosition({0, 1, 2});
    mid.SetLocalEulerAngles({0, 45, 0});
    SceneObject& leaf = world.CreateObject("leaf", &mid);
    leaf.SetLocalPosition({1, 0, 0});
    // The changes run in this order on the same three objects, and each starts from the state the
    // previous one left. Moving or removing an entry alters the situation that later ones test.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"top position", [&] { top.SetLocalPosition({5, 0, 0}); }},
        {"top rotation", [&] { top.SetLocalRotation(Quat::Euler({0, 90, 0})); }},
        {"top euler", [&] { top.SetLocalEulerAngles({30, 0, 0}); }},
        {"top scale", [&] { top.SetLocalScale({2, 3, 4}); }},
        {"mid world position", [&] { mid.SetPosition({1, 1, 1}); }},
        {"mid world rotation", [&] { mid.SetRotation(Quat::Euler({0, 0, 60})); }},
        {"mid reparented", [&] { mid.SetParent(&other); }},
        {"mid reparented keeping local", [&] { mid.SetParent(&top, false); }},
        {"leaf to the root", [&] { leaf.SetParent(nullptr); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        (void)leaf.Position(); // reads before the change must not linger after it
        change();
        EXPECT_EQ(leaf.Position(), WalkedPosition(leaf));
        EXPECT_EQ(leaf.Rotation(), WalkedRotation(leaf));
        EXPECT_EQ(leaf.LossyScale(), WalkedScale(leaf));
        EXPECT_EQ(leaf.TransformPoint({1, 2, 3}),
                  WalkedPosition(leaf) + WalkedRotation(leaf) * Vec3::Scale(WalkedScale(leaf), {1, 2, 3}));
    }
}

// Different angles can name the same rotation, such as 350 and -10 degrees, so the angles are not
// compared directly. Both rotations turn the same vector, which lies off all three axes so that a
// turn about any one of them moves it.
TEST(MathTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 30}, {350, 10, 5}};
    for (Vec3 e : cases) {
        const Quat q = Quat::Euler(e);
        const Quat back = Quat::Euler(q.EulerAngles());
        const Vec3 v{0.3f, 0.5f, 0.8f};
        const Vec3 a = q * v;
        const Vec3 b = back * v;
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
}

} // namespace
