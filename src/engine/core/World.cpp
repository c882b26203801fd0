/*
 * Drives scene objects and their components through creation, activation, frame steps, scene
 * changes and destruction. A registered component gets its creation hooks at once, at the end of
 * the open batch, or when its staged scene is activated; enabling it queues it for the start pass,
 * which enters it in the per-hook lists that each step runs. Destroy only marks and queues, and
 * the teardown follows at set points, so a running hook can still use what it has just destroyed.
 * The component list, hook lists and start batch get null slots on removal, which keeps indexes
 * valid during a walk.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

namespace {
World* g_Current = nullptr;

// Indexed by the list constants below, so the order of the bits here must match their values.
constexpr uint8_t k_ListBits[] = {k_PhysicsStepHook, k_FrameHook, k_AfterFrameHook};
constexpr int k_PhysicsList = 0;
constexpr int k_FrameList = 1;
constexpr int k_AfterFrameList = 2;
} // namespace

// Collects depth-first, an object before its children. Activation keeps this order between equal
// execution orders through its stable sort, and teardown runs its hooks directly in it.
void World::CollectAll(SceneObject& i_Object, std::vector<Component*>& o_Found) {
    for (auto& c : i_Object.m_Components) o_Found.push_back(c.get());
    for (auto& child : i_Object.m_Children) CollectAll(*child, o_Found);
}

World::World() {
    if (!g_Current) g_Current = this;
}

World::~World() {
    m_InFrame = false;
    // The roots are copied as raw pointers because DestroyNow takes each one out of the vector
    // that owns it.
    std::vector<SceneObject*> roots;
    for (auto& r : m_Roots) roots.push_back(r.get());
    for (auto& r : m_KeptRoots) roots.push_back(r.get());
    for (auto& r : m_StagedRoots) roots.push_back(r.get());
    for (SceneObject* r : roots) DestroyNow(*r);
    DestroyPending();
    CommitStore();
    if (g_Current == this) g_Current = nullptr;
}

// Needs a current world, as the pointer is dereferenced unchecked; CurrentOrNull serves callers
// that may run without one.
World& World::Current() { return *g_Current; }
World* World::CurrentOrNull() { return g_Current; }
void World::MakeCurrent() { g_Current = this; }

void World::SetStore(std::unique_ptr<KeyValueStore> i_Store) { m_Store = std::move(i_Store); }

// The first access without a store creates one in memory, so callers need no null check. SetStore
// destroys the previous store, so a reference from here must not be held across it.
KeyValueStore& World::Store() {
    if (!m_Store) m_Store = KeyValueStore::InMemory();
    return *m_Store;
}

SceneObject& World::CreateObject(std::string i_Name, SceneObject* i_Parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(i_Name)));
    SceneObject& ref = *object;
    ref.m_Parent = i_Parent;
    if (i_Parent) {
        i_Parent->m_Children.push_back(std::move(object));
        // A child created under an inactive parent starts inactive, so its components get no
        // creation hooks until it is activated.
        ref.m_ActiveInHierarchy = i_Parent->m_ActiveInHierarchy;
    } else if (m_Staging) {
        ref.m_Staged = true;
        m_StagedRoots.push_back(std::move(object));
    } else {
        m_Roots.push_back(std::move(object));
    }
    return ref;
}

// The batch holds back the hooks of everything the template builds until the tree is complete.
// Inside an outer batch they wait for that one to end.
SceneObject& World::Instantiate(const Template& i_Template, SceneObject* i_Parent) {
    BeginBatch();
    SceneObject& root = CreateObject(i_Template.Name(), i_Parent);
    i_Template.Build(root);
    EndBatch();
    return root;
}

void World::EndBatch() {
    if (m_BatchDepth == 0 || --m_BatchDepth > 0) return;
    // The list is moved out first, so a hook that opens a batch of its own fills a fresh list and
    // cannot disturb this walk.
    std::vector<Component*> pending = std::move(m_BatchPending);
    m_BatchPending.clear();
    std::stable_sort(pending.begin(), pending.end(), RunsBefore);
    std::vector<Ref<Component>> refs(pending.begin(), pending.end());
    for (auto& ref : refs) {
        // Checked again for each component, because an earlier hook of the batch may have
        // destroyed it or deactivated its object.
        Component* c = ref.Get();
        if (c && !c->m_Destroying && c->Object().ActiveInHierarchy()) CreateHooks(*c);
    }
    // Outside a frame nothing else would reach the end-of-frame destruction, so it runs here,
    // after every hook of the batch has returned.
    if (!m_InFrame) DestroyPending();
}

void World::Register(Component& i_Component) {
    // The serial breaks ties in RunsFirst, so equal execution orders run in order of registration.
    // The execution order is read once, here; a different answer later has no effect.
    i_Component.m_Serial = m_NextSerial++;
    i_Component.m_Order = i_Component.ExecutionOrder();
    if (m_Staging) {
        // Joins the scene's components, and gets its hooks, when the staged scene is activated.
        m_StagedComponents.push_back(&i_Component);
        m_StagedPending.push_back(&i_Component);
        return;
    }
    // Appending breaks the order only if the newcomer runs before the last entry: after an order
    // of 5, another 5 keeps the flag and a 3 clears it. A null last entry needs no test, since
    // teardown clears the flag itself.
    if (!m_Components.empty() && m_Components.back() && RunsBefore(&i_Component, m_Components.back()))
        m_ComponentsSorted = false;
    i_Component.m_Slot = m_Components.size();
    m_Components.push_back(&i_Component);
    if (m_BatchDepth > 0) {
        m_BatchPending.push_back(&i_Component);
        return;
    }
    // On an inactive object the creation hooks wait for OnActivated.
    if (i_Component.Object().ActiveInHierarchy() && !i_Component.Object().IsDestroying()) CreateHooks(i_Component);
}

void World::CreateHooks(Component& i_Component) {
    if (i_Component.m_Created) return;
    // Set before OnCreate, so an activation triggered from inside that hook does not run it a
    // second time.
    i_Component.m_Created = true;
    Ref<Component> alive(&i_Component);
    i_Component.OnCreate();
    if (alive && i_Component.IsActiveAndEnabled()) EnableHook(i_Component);
}

void World::EnableHook(Component& i_Component) {
    if (i_Component.m_HookEnabled || !i_Component.IsActiveAndEnabled()) return;
    // Set before OnEnable, so a nested call returns early and each OnEnable is matched by one
    // OnDisable.
    i_Component.m_HookEnabled = true;
    // Only a component that becomes enabled can become due to start, so the start pass looks at these.
    if (!i_Component.m_Started) m_StartPending.push_back(&i_Component);
    i_Component.OnEnable();
}

void World::DisableHook(Component& i_Component) {
    if (!i_Component.m_HookEnabled) return;
    i_Component.m_HookEnabled = false;
    i_Component.OnDisable();
    // Stopped after OnDisable, so routines started by that hook end too. Pending calls are left
    // alone here; teardown is what cancels them.
    m_Routines.StopAll(&i_Component);
}

void World::OnActivated(SceneObject& i_Object) {
    std::vector<Component*> found;
    CollectAll(i_Object, found);
    std::stable_sort(found.begin(), found.end(), RunsBefore);
    std::vector<Ref<Component>> refs(found.begin(), found.end());
    for (auto& ref : refs) {
        Component* c = ref.Get();
        if (!c || c->m_Destroying || !c->Object().ActiveInHierarchy()) continue;
        // A component that was registered while its object was inactive gets its OnCreate on this
        // first activation; the others just get enabled again.
        if (!c->m_Created) CreateHooks(*c);
        else EnableHook(*c);
    }
}

void World::OnDeactivated(SceneObject& i_Object) {
    std::vector<Component*> found;
    CollectAll(i_Object, found);
    std::vector<Ref<Component>> refs(found.begin(), found.end());
    // The active state is read again for each component, since an earlier OnDisable may have
    // switched the object back on.
    for (auto& ref : refs)
        if (Component* c = ref.Get(); c && !c->Object().ActiveInHierarchy()) DisableHook(*c);
}

void World::SortComponents() {
    if (m_ComponentsSorted) return;
    // Nulls go first because RunsBefore reads both of its arguments. The slots are rewritten after
    // the sort because RemoveFromList finds a component by its slot.
    std::erase(m_Components, nullptr);
    std::stable_sort(m_Components.begin(), m_Components.end(), RunsBefore);
    for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->m_Slot = i;
    m_ComponentsSorted = true;
}

bool World::RunsBefore(const Component* a, const Component* b) { return a->m_Order < b->m_Order; }

// The serial makes this a total order, so the unstable std::sort still gives one definite result
// and upper_bound one definite place.
bool World::RunsFirst(const Component* a, const Component* b) {
    if (a->m_Order != b->m_Order) return a->m_Order < b->m_Order;
    return a->m_Serial < b->m_Serial;
}

void World::RunStarts() {
    SortComponents();
    if (m_StartPending.empty()) return;
    // ListForHooks compares list entries through RunsFirst, which cannot read a null, so gaps are
    // closed before this pass inserts anything.
    CompactHookLists();
    // Components enabled while this pass runs wait for the next one, as they always have.
    m_StartBatch.swap(m_StartPending);
    m_StartPending.clear();
    std::sort(m_StartBatch.begin(), m_StartBatch.end(), RunsFirst);
    for (std::size_t i = 0; i < m_StartBatch.size(); ++i) {
        Component* c = m_StartBatch[i];
        // A component disabled and enabled again before its start is queued twice; m_Started lets
        // only one entry through. One that is inactive now is dropped, and EnableHook queues it
        // again as long as it has not started.
        if (!c || c->m_Started || !c->m_Created || !c->IsActiveAndEnabled()) continue;
        c->m_Started = true;
        // Step runs the start pass before its hook passes, so a component that stays active gets
        // its first OnFrame in the same step as its OnStart.
        ListForHooks(*c);
        c->OnStart();
    }
    m_StartBatch.clear();
}

void World::ListForHooks(Component& i_Component) {
    for (int list = 0; list < k_HookLists; ++list) {
        if (!(i_Component.m_FrameHooks & k_ListBits[list])) continue;
        auto& hooks = m_HookLists[list];
        // With orders 0 and 5 listed, a newcomer of order 2 goes between them, and one of order 5
        // with a higher serial goes last.
        hooks.insert(std::upper_bound(hooks.begin(), hooks.end(), &i_Component, RunsFirst), &i_Component);
    }
}

// The start batch and hook lists may be in the middle of a walk, so their entries become null; the
// pending list is not walked and can be erased from. An unstarted component is in no hook list.
void World::Unlist(Component& i_Component) {
    for (Component*& slot : m_StartBatch)
        if (slot == &i_Component) slot = nullptr;
    std::erase(m_StartPending, &i_Component);
    if (!i_Component.m_Started) return;
    for (int list = 0; list < k_HookLists; ++list) {
        if (!(i_Component.m_FrameHooks & k_ListBits[list])) continue;
        for (Component*& slot : m_HookLists[list])
            if (slot == &i_Component) slot = nullptr;
    }
    m_HookListsHaveGaps = true;
}

void World::CompactHookLists() {
    // Closing gaps during a pass would shift entries under RunHook's index and skip some. The flag
    // then stays set, and a later start or hook pass does the work.
    if (!m_HookListsHaveGaps || m_HookPassDepth > 0) return;
    for (auto& hooks : m_HookLists) std::erase(hooks, nullptr);
    m_HookListsHaveGaps = false;
}

void World::RunHook(int i_List, void (Component::*i_Hook)()) {
    SortComponents();
    CompactHookLists();
    // Components listed during the pass are not yet started and wait for the next one; a removed
    // one leaves a null slot until the pass is over.
    ++m_HookPassDepth;
    const auto& hooks = m_HookLists[i_List];
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        Component* c = hooks[i];
        // Tested at the moment of the call, because an earlier hook in this pass may have
        // disabled, deactivated or destroyed the component.
        if (c && c->m_Enabled && !c->m_Destroying && c->m_Object->m_ActiveInHierarchy) (c->*i_Hook)();
    }
    --m_HookPassDepth;
}

void World::Destroy(SceneObject& i_Object) {
    if (i_Object.m_Destroying) return;
    // Hooks of the doomed subtree stop now; the objects themselves live to the end of the frame.
    MarkDestroying(i_Object);
    // Queued as a Ref, since a scene unload can tear the object down before the queue is worked
    // off.
    m_ToDestroy.emplace_back(&i_Object);
}

void World::Destroy(Component& i_Component) {
    if (i_Component.m_Destroying) return;
    // Only the mark is set here: hook passes and component lookups skip the component from now on,
    // while OnDisable and OnDestroy follow at the teardown.
    i_Component.m_Destroying = true;
    m_ComponentsToDestroy.emplace_back(&i_Component);
}

void World::FlushDestroyed() {
    if (!m_InFrame) DestroyPending();
}

void World::DestroyPending() {
    // Teardown hooks may destroy more, so this repeats until both queues are empty. Each queue is
    // moved out before its walk, so additions land in the next round.
    while (!m_ToDestroy.empty() || !m_ComponentsToDestroy.empty()) {
        auto components = std::move(m_ComponentsToDestroy);
        m_ComponentsToDestroy.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        auto objects = std::move(m_ToDestroy);
        m_ToDestroy.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
}

void World::RemoveFromList(Component& i_Component) {
    const std::size_t slot = i_Component.m_Slot;
    // A staged component has no place in this list yet, so the entry is compared before it is
    // cleared. The null leaves the slots of the others valid until the next sort.
    if (slot < m_Components.size() && m_Components[slot] == &i_Component) m_Components[slot] = nullptr;
}

void World::DestroyComponentNow(Component& i_Component) {
    i_Component.m_Destroying = true;
    // The hooks count as enabled until here, so OnDisable still pairs with OnEnable.
    if (i_Component.m_HookEnabled) {
        i_Component.m_HookEnabled = false;
        i_Component.OnDisable();
    }
    if (i_Component.m_Created) i_Component.OnDestroy();
    // From here on, everything in the world that still refers to the component is cleared before
    // the erase below frees it; a list missed here would keep a dangling pointer.
    i_Component.m_Connections.clear();
    m_Routines.StopAll(&i_Component);
    m_Calls.CancelAll(i_Component);
    RemoveFromList(i_Component);
    std::erase(m_BatchPending, &i_Component);
    Unlist(i_Component);
    std::erase(m_StagedComponents, &i_Component);
    std::erase(m_StagedPending, &i_Component);
    m_ComponentsSorted = false;
    auto& owned = i_Component.m_Object->m_Components;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &i_Component; });
    if (it != owned.end()) {
        // The component has to be asked before the erase, which destroys it.
        if (i_Component.FollowsLocalPosition()) --i_Component.m_Object->m_PositionFollowers;
        owned.erase(it);
    }
}

std::vector<Component*> World::MarkDestroying(SceneObject& i_Object) {
    std::vector<Component*> found;
    CollectAll(i_Object, found);
    std::vector<SceneObject*> stack{&i_Object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->m_Destroying = true;
        for (auto& child : o->m_Children) stack.push_back(child.get());
    }
    // Marks the whole subtree at once, so a later Destroy of any object or component in it returns
    // early instead of queueing it twice.
    for (Component* c : found) c->m_Destroying = true;
    return found;
}

void World::DestroyNow(SceneObject& i_Object) {
    const std::vector<Component*> found = MarkDestroying(i_Object);
    // Two passes, so every enabled component in the subtree has had its OnDisable before the first
    // OnDestroy runs.
    for (Component* c : found) {
        if (c->m_HookEnabled) {
            c->m_HookEnabled = false;
            c->OnDisable();
        }
    }
    for (Component* c : found) {
        if (c->m_Created) c->OnDestroy();
        c->m_Connections.clear();
        m_Routines.StopAll(c);
        m_Calls.CancelAll(*c);
        RemoveFromList(*c);
        std::erase(m_BatchPending, c);
        Unlist(*c);
        std::erase(m_StagedComponents, c);
        std::erase(m_StagedPending, c);
    }
    m_ComponentsSorted = false;
    // Ownership leaves the sibling list first, so that list no longer holds the object while its
    // destructor runs.
    std::unique_ptr<SceneObject> owned = TakeOut(i_Object);
    owned.reset();
}

std::unique_ptr<SceneObject> World::TakeOut(SceneObject& i_Object) {
    auto& siblings = i_Object.Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &i_Object; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

void World::KeepAcrossLoads(SceneObject& i_Root) {
    // Only roots can be kept, so a child is detached from its parent first. Scene loads destroy
    // what is in m_Roots, and moving the ownership to m_KeptRoots is what spares the object.
    if (i_Root.m_Parent) i_Root.SetParent(nullptr);
    if (i_Root.m_Kept) return;
    std::unique_ptr<SceneObject> owned = TakeOut(i_Root);
    i_Root.m_Kept = true;
    m_KeptRoots.push_back(std::move(owned));
}

void World::RegisterScene(std::string i_Name, std::function<void(World&)> i_Build) {
    // A single build function is stored as a scene of one stage, so both kinds of load treat all
    // scenes alike.
    m_Scenes[std::move(i_Name)] = {std::move(i_Build)};
}

void World::RegisterScene(std::string i_Name, std::vector<std::function<void(World&)>> i_Stages) {
    m_Scenes[std::move(i_Name)] = std::move(i_Stages);
}

std::shared_ptr<SceneLoad> World::LoadSceneInBackground(std::string_view i_Name) {
    if (!HasScene(i_Name)) {
        Log::Error("no scene named \"" + std::string(i_Name) + "\"");
        return nullptr;
    }
    // A new request replaces an unfinished one, whose staged objects are destroyed.
    DropBackgroundLoad();
    m_Background = std::make_shared<SceneLoad>();
    m_BackgroundScene = std::string(i_Name);
    m_BackgroundStage = 0;
    return m_Background;
}

// Runs at most one stage per call, and Step calls it once, so building is spread over frames.
// Activation comes in a later call than the last stage, and waits for as long as
// AllowSceneActivation is false.
void World::AdvanceBackgroundLoad() {
    if (!m_Background) return;
    const auto& stages = m_Scenes.find(m_BackgroundScene)->second;
    if (m_BackgroundStage < stages.size()) {
        // Stages may toggle their own objects; that runs creation hooks at once, as in a synchronous load.
        const auto stage = stages[m_BackgroundStage++];
        m_Staging = true;
        stage(*this);
        m_Staging = false;
        // The stages share the first 0.9 of the progress: three of them report 0.3, 0.6 and 0.9.
        // The value 1 is set on activation.
        m_Background->m_Progress = 0.9f * static_cast<float>(m_BackgroundStage) / static_cast<float>(stages.size());
        return;
    }
    m_Background->m_Progress = 0.9f;
    if (m_Background->AllowSceneActivation) ActivateBackgroundLoad();
}

void World::ActivateBackgroundLoad() {
    std::vector<SceneObject*> unloading;
    // Only m_Roots is unloaded; kept roots stay, and the staged roots are still in their own list
    // until the old scene is gone.
    for (auto& r : m_Roots) unloading.push_back(r.get());
    for (SceneObject* r : unloading) DestroyNow(*r);
    DestroyPending();
    m_ActiveScene = m_BackgroundScene;
    for (auto& r : m_StagedRoots) {
        r->m_Staged = false;
        m_Roots.push_back(std::move(r));
    }
    m_StagedRoots.clear();
    for (Component* c : m_StagedComponents) {
        // Staged components were registered without a slot, so they get one as they join the list.
        c->m_Slot = m_Components.size();
        m_Components.push_back(c);
    }
    m_StagedComponents.clear();
    m_ComponentsSorted = false;
    // The creation hooks of the whole scene, together in execution order, as for a synchronous load.
    BeginBatch();
    m_BatchPending.insert(m_BatchPending.end(), m_StagedPending.begin(), m_StagedPending.end());
    m_StagedPending.clear();
    // The load is detached and marked done before EndBatch runs the creation hooks, so a hook that
    // starts another background load finds none in progress and its new one is not cleared
    // afterwards.
    const std::shared_ptr<SceneLoad> load = std::move(m_Background);
    m_Background = nullptr;
    load->m_Progress = 1.0f;
    load->m_Done = true;
    EndBatch();
}

void World::DropBackgroundLoad() {
    if (!m_Background) return;
    m_Background = nullptr;
    std::vector<SceneObject*> staged;
    for (auto& r : m_StagedRoots) staged.push_back(r.get());
    for (SceneObject* r : staged) DestroyNow(*r);
    // Components a stage added to objects outside the staged roots are dropped with the load.
    for (Component* c : std::vector<Component*>(m_StagedComponents)) DestroyComponentNow(*c);
    m_StagedComponents.clear();
    m_StagedPending.clear();
}

bool World::HasScene(std::string_view i_Name) const { return m_Scenes.find(i_Name) != m_Scenes.end(); }

bool World::LoadScene(std::string_view i_Name) {
    if (!HasScene(i_Name)) {
        Log::Error("no scene named \"" + std::string(i_Name) + "\"");
        return false;
    }
    // During a frame the name is only noted, and Step loads it once the frame is over; a second
    // request in the same frame replaces the first.
    if (m_InFrame) m_PendingScene = std::string(i_Name);
    else LoadSceneNow(std::string(i_Name));
    return true;
}

void World::LoadSceneNow(const std::string& i_Name) {
    std::vector<SceneObject*> unloading;
    for (auto& r : m_Roots) unloading.push_back(r.get());
    for (SceneObject* r : unloading) DestroyNow(*r);
    DestroyPending();
    m_ActiveScene = i_Name;
    // Copied, so a stage that registers scenes cannot change the list being walked. The batch
    // around the stages delays creation hooks until all of them have built their part.
    const auto stages = m_Scenes.find(i_Name)->second;
    BeginBatch();
    for (const auto& stage : stages) stage(*this);
    EndBatch();
}

void World::Step(float i_RealDelta) {
    // Before the clock moves: what another thread hands over for the dispatcher lands in a fixed frame.
    m_Dispatcher.SettleProducers();
    m_InFrame = true;
    m_Clock.BeginFrame(i_RealDelta);
    if (m_Wall.IsFixed() && m_Wall.FollowsFrames()) m_Wall.Advance(m_Clock.RealFrameDelta());
    m_Dispatcher.RunDue();
    // Starts come before the physics and frame hooks, which run only for started components.
    RunStarts();
    const int steps = m_Clock.TakePhysicsSteps();
    // With no physics step due, the physics hooks, physics routines and fixed tweens are all
    // skipped for this frame.
    for (int i = 0; i < steps; ++i) {
        m_Clock.SetInPhysicsStep(true);
        RunHook(k_PhysicsList, &Component::OnPhysicsStep);
        if (m_StepPhysics) m_StepPhysics(m_Clock.PhysicsStep());
        m_Routines.RunPhysicsStep();
        m_Tweens.AdvanceFixed(m_Clock.PhysicsStep(), m_Clock.PhysicsStep());
        m_Clock.SetInPhysicsStep(false);
    }
    RunHook(k_FrameList, &Component::OnFrame);
    m_Calls.RunDue();
    m_Routines.RunFrame();
    m_Tweens.Advance(m_Clock.FrameDelta(), m_Clock.RealFrameDelta());
    RunHook(k_AfterFrameList, &Component::OnAfterFrame);
    DestroyPending();
    m_InFrame = false;
    // The scene changes only after the frame's hooks, calls, routines and tweens are done, so the
    // unload frees nothing they are still using. Taking the name out keeps the next step from
    // loading it again.
    if (!m_PendingScene.empty()) {
        const std::string next = std::exchange(m_PendingScene, {});
        LoadSceneNow(next);
    }
    AdvanceBackgroundLoad();
    // Stages and activation hooks ran after the frame's own teardown, so what they destroyed is
    // removed here, before the commit.
    DestroyPending();
    CommitStore();
}

// Walks a copy, because a hook may register components and so reallocate the list; those newcomers
// do not get this call.
template <class F>
void World::ForEachCreated(F&& i_Call) {
    SortComponents();
    const std::vector<Component*> snapshot = m_Components;
    for (Component* c : snapshot)
        if (c && c->m_Created && !c->m_Destroying) i_Call(*c);
}

void World::Pause() {
    ForEachCreated([](Component& c) { c.OnAppPause(true); });
    // Committed after the hooks, so what they wrote to the store is included.
    CommitStore();
}

void World::Resume() {
    ForEachCreated([](Component& c) { c.OnAppPause(false); });
}

void World::Quit() {
    if (m_Quitting) return;
    // Set before the hooks, so a hook that calls Quit again returns at once and OnAppQuit is not
    // sent twice.
    m_Quitting = true;
    ForEachCreated([](Component& c) { c.OnAppQuit(); });
    CommitStore();
}

void World::CommitStore() {
    if (m_Store) m_Store->Commit();
}

} // namespace engine
