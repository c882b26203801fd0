#pragma once

#include <mutex>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "frame/ISingelton.h"
#include "frame/SingletonBase.h"
#include "frame/TypeName.h"

namespace ZorvikSDKSlim {

// A scene service that exists once. Instance finds the one in the loaded scenes or creates a new
// object carrying a fresh T. The instance is held weakly: once its scene unloads it reads as empty
// and the next Instance call searches (and creates) again.
template <class T>
class Singleton : public SingletonBase<Singleton<T>>, public ISingelton {
public:
    bool KeepAcrossScenes = false;

    static T* Instance() {
        if (engine::Component* existing = s_Instance.Get()) return static_cast<T*>(existing);
        engine::World& world = engine::World::Current();
        T* found = world.FindComponent<T>();
        s_Instance = found;
        if (found) {
            (void)found->IsSingletonLogsEnabled();
            return found;
        }
        // Late calls while the app shuts down create nothing.
        applicationIsQuitting = world.IsQuitting();
        if (!applicationIsQuitting) {
            engine::SceneObject& object = world.CreateObject("[Singleton] " + FullTypeName<T>());
            T& created = object.AddComponent<T>();
            s_Instance = static_cast<engine::Component*>(&created);
        }
        return static_cast<T*>(s_Instance.Get());
    }

    static bool IsInstanceNull() { return !s_Instance; }

    bool IsSingletonLogsEnabled() const override { return m_IsSingletonLogsEnabled; }
    void SetIsSingletonLogsEnabled(bool i_Enabled) override { m_IsSingletonLogsEnabled = i_Enabled; }

    // Keeps this service across scene loads, as a root object.
    void setPersistent() {
        KeepAcrossScenes = true;
        engine::SceneObject& object = this->Object();
        if (object.Parent()) object.SetParent(nullptr);
        object.GetWorld().KeepAcrossLoads(object);
    }

protected:
    void OnCreate() override {
        // The instance is held as a component so this hook compiles where T is still incomplete.
        if (!s_Instance) {
            s_Instance = static_cast<engine::Component*>(this);
        } else if (s_Instance.Get() != static_cast<engine::Component*>(this)) {
            m_IsDestroyed = true;
            this->GetWorld().Destroy(this->Object());
            return;
        }
        if (KeepAcrossScenes) setPersistent();
        OnAwakeEvent();
    }

    // The services' own start-up; overrides chain to the base first.
    virtual void OnAwakeEvent() {}
    void OnStart() override {}
    void OnDisable() override {}
    void OnDestroy() override {}

    bool m_IsSingletonLogsEnabled = false;
    std::string emptyTitle;
    bool m_IsDestroyed = false;

    static inline engine::Ref<engine::Component> s_Instance;
    // All access is on the main thread; the lock exists but is never taken.
    static inline std::mutex _lock;
    static inline bool applicationIsQuittingFlag = false;
    static inline bool applicationIsQuitting = false;
};

} // namespace ZorvikSDKSlim
