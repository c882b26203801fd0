#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/sched/CallScheduler.h"
#include "engine/sched/MainThreadDispatcher.h"
#include "engine/sched/RoutineRunner.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The running game: the loaded scene and the objects kept across loads, the clocks, the scheduler,
// the routines, the tweens, the main-thread dispatcher and the store. Step() runs one frame:
//   dispatcher -> pending starts -> physics steps (hooks, routines) -> per-frame hooks ->
//   calls by name -> routines -> tweens -> after-frame hooks -> destruction -> scene load ->
//   store commit.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game code runs in: the last one made current (a new world makes itself
    // current when there is none).
    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    Clock& Time() { return m_Clock; }
    WallClock& Wall() { return m_Wall; }
    CallScheduler& Calls() { return m_Calls; }
    RoutineRunner& Routines() { return m_Routines; }
    MainThreadDispatcher& Dispatcher() { return m_Dispatcher; }
    TweenManager& Tweens() { return m_Tweens; }

    // The persistent store; the world commits it after every frame and on pause and quit.
    void SetStore(std::unique_ptr<KeyValueStore> i_Store);
    KeyValueStore& Store();
    std::unique_ptr<KeyValueStore> ReleaseStore() { return std::move(m_Store); }
    bool HasStore() const { return static_cast<bool>(m_Store); }

    // Hooks run around each frame by platform pieces that live outside the core (input, physics).
    void SetPhysicsStepper(std::function<void(float)> i_StepPhysics) { m_StepPhysics = std::move(i_StepPhysics); }

    // Objects.
    SceneObject& CreateObject(std::string i_Name, SceneObject* i_Parent = nullptr);
    SceneObject& Instantiate(const Template& i_Template, SceneObject* i_Parent = nullptr);
    // Destruction happens at the end of the frame (outside a frame: at the end of the current
    // batch, or at the next FlushDestroyed); until then the object still reads as alive.
    void Destroy(SceneObject& i_Object);
    void Destroy(Component& i_Component);
    void FlushDestroyed();
    void KeepAcrossLoads(SceneObject& i_Root);
    // Root objects of the loaded scene, and the roots kept across loads (a scene of their own, so
    // sibling places among them do not depend on the loaded scene).
    const std::vector<std::unique_ptr<SceneObject>>& RootObjects() const { return m_Roots; }
    const std::vector<std::unique_ptr<SceneObject>>& KeptObjects() const { return m_KeptRoots; }

    // Creation batches: components added inside a batch get their creation hooks when the
    // outermost batch ends, all together in execution order (as for a loaded scene).
    void BeginBatch() { ++m_BatchDepth; }
    void EndBatch();

    // The first component of the type in the loaded scenes, in creation order.
    template <class T>
    T* FindComponent(bool i_IncludeInactive = false) const {
        for (Component* c : m_Components) {
            if (!c || c->m_Destroying) continue;
            if (!i_IncludeInactive && !c->Object().ActiveInHierarchy()) continue;
            if (auto* t = ComponentCast<T>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool i_IncludeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : m_Components) {
            if (!c || c->m_Destroying) continue;
            if (!i_IncludeInactive && !c->Object().ActiveInHierarchy()) continue;
            if (auto* t = ComponentCast<T>(c)) found.push_back(t);
        }
        return found;
    }

    // Scenes, registered by name with the builder that creates their objects.
    void RegisterScene(std::string i_Name, std::function<void(World&)> i_Build);
    // A scene built in stages: a synchronous load runs them all at once, a background load one a frame.
    void RegisterScene(std::string i_Name, std::vector<std::function<void(World&)>> i_Stages);
    bool HasScene(std::string_view i_Name) const;
    // Loads at the end of the current frame (at once when no frame is running). Every root object
    // not kept across loads is destroyed first. Returns false for an unknown name.
    bool LoadScene(std::string_view i_Name);
    const std::string& ActiveSceneName() const { return m_ActiveScene; }
    // Builds the scene at the end of each frame, one stage at a time, beside the loaded one: its
    // objects are neither drawn nor found and its components get no hooks until it is activated,
    // which replaces the loaded scene as LoadScene does. Null for an unknown name; a new background
    // load drops one still being built.
    std::shared_ptr<SceneLoad> LoadSceneInBackground(std::string_view i_Name);

    // One frame of i_RealDelta seconds.
    void Step(float i_RealDelta);
    bool InFrame() const { return m_InFrame; }

    // The application life cycle: each tells every created component, then commits the store.
    void Pause();
    void Resume();
    void Quit();
    bool IsQuitting() const { return m_Quitting; }
    // Asks the front-end to end the run after the current frame; it then quits as usual.
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

private:
    friend class SceneObject;
    friend class Component;

    static void CollectAll(SceneObject& i_Object, std::vector<Component*>& o_Found);
    void Register(Component& i_Component);
    void CreateHooks(Component& i_Component);
    void OnActivated(SceneObject& i_Object);
    void OnDeactivated(SceneObject& i_Object);
    void EnableHook(Component& i_Component);
    void DisableHook(Component& i_Component);
    // By execution order alone (stable sorts keep creation order among equals), and by execution
    // order then creation order.
    static bool RunsBefore(const Component* a, const Component* b);
    static bool RunsFirst(const Component* a, const Component* b);
    void RunStarts();
    // Runs one hook on the started, active and enabled components listed for it, in order.
    void RunHook(int i_List, void (Component::*i_Hook)());
    // Lists a component that has just started under each per-frame hook its type uses.
    void ListForHooks(Component& i_Component);
    void Unlist(Component& i_Component);
    void CompactHookLists();
    template <class F>
    void ForEachCreated(F&& i_Call);
    void SortComponents();
    void DestroyPending();
    // Marks the subtree as being destroyed; returns all its components.
    std::vector<Component*> MarkDestroying(SceneObject& i_Object);
    void DestroyNow(SceneObject& i_Object);
    void DestroyComponentNow(Component& i_Component);
    // Leaves a null in the component's place in m_Components.
    void RemoveFromList(Component& i_Component);
    void LoadSceneNow(const std::string& i_Name);
    void AdvanceBackgroundLoad();
    void ActivateBackgroundLoad();
    void DropBackgroundLoad();
    void CommitStore();
    std::unique_ptr<SceneObject> TakeOut(SceneObject& i_Object);

    Clock m_Clock;
    WallClock m_Wall;
    CallScheduler m_Calls{m_Clock};
    RoutineRunner m_Routines{m_Clock};
    MainThreadDispatcher m_Dispatcher{m_Clock};
    TweenManager m_Tweens;
    std::unique_ptr<KeyValueStore> m_Store;
    std::function<void(float)> m_StepPhysics;

    std::vector<std::unique_ptr<SceneObject>> m_Roots;
    std::vector<std::unique_ptr<SceneObject>> m_KeptRoots;
    std::vector<Component*> m_Components; // every live component; null marks a removed slot
    bool m_ComponentsSorted = true;
    // Per hook (physics step, frame, after frame), the started components whose type overrides
    // it, in execution order then creation order; null marks a removed slot.
    static constexpr int k_HookLists = 3;
    std::vector<Component*> m_HookLists[k_HookLists];
    bool m_HookListsHaveGaps = false;
    int m_HookPassDepth = 0;
    // Components enabled since the last start pass that have not started yet.
    std::vector<Component*> m_StartPending;
    std::vector<Component*> m_StartBatch;
    uint64_t m_NextSerial = 1;
    int m_BatchDepth = 0;
    std::vector<Component*> m_BatchPending;
    std::vector<Ref<SceneObject>> m_ToDestroy;
    std::vector<Ref<Component>> m_ComponentsToDestroy;

    std::map<std::string, std::vector<std::function<void(World&)>>, std::less<>> m_Scenes;
    // The scene being built in the background: its roots and components stay apart until activation.
    std::shared_ptr<SceneLoad> m_Background;
    std::string m_BackgroundScene;
    size_t m_BackgroundStage = 0;
    bool m_Staging = false;
    std::vector<std::unique_ptr<SceneObject>> m_StagedRoots;
    std::vector<Component*> m_StagedComponents;
    std::vector<Component*> m_StagedPending;
    std::string m_ActiveScene;
    std::string m_PendingScene;
    bool m_InFrame = false;
    bool m_Quitting = false;
    bool m_QuitRequested = false;
};

} // namespace engine
