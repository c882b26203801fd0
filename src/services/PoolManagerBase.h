#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "frame/Singleton.h"
#include "services/PoolConfig.h"
#include "services/SerializedDictionary.h"
#include "services/ePoolType.h"

class PoolManager;

namespace ZorvikSDKSlim {

using DictionaryPoolTypeListPoolConfig = SerializedDictionary<ePoolType, PoolConfig>;
using DictionaryPoolTypeListObjects = SerializedDictionary<ePoolType, SceneObjectList>;
using DictionaryPoolTypeHolder = SerializedDictionary<ePoolType, engine::Ref<engine::SceneObject>>;

// The object pool: per pool type, copies of the type's templates made up front and kept disabled
// under a holder, handed out and given back instead of being created and destroyed. A game reset
// gives every handed-out copy back. Main thread only.
class PoolManagerBase : public Singleton<::PoolManager> {
public:
    DictionaryPoolTypeListPoolConfig PoolItemsDefinition;
    DictionaryPoolTypeListObjects ActiveObjects;
    DictionaryPoolTypeListObjects AvailableObjects;
    engine::Ref<engine::SceneObject> PoolHolder;
    DictionaryPoolTypeHolder PoolHolderType;

    // A copy, enabled (and first put at i_Position); nothing when the type has no template.
    engine::SceneObject* Dequeue(ePoolType i_type);
    engine::SceneObject* Dequeue(ePoolType i_type, engine::Vec3 i_Position);
    // A copy left disabled.
    engine::SceneObject* DequeueObject(ePoolType i_type);
    // Gives a copy back; one that is waiting already changes nothing, one never handed out is adopted.
    void Queue(ePoolType i_Type, engine::SceneObject& i_Object);

    void Prebake();
    void CreateFromExistingHolders();
    void RemoveHolders();
    void CreateHolders();
    void RebuildLists();
    void ClearLists();

    virtual void OnCoreLoop_Reset();

protected:
    void OnAwakeEvent() override;
    void OnStart() override;
    void OnDisable() override;
    void OnEnable() override;

    engine::Ref<engine::SceneObject> m_DummyObject;
    engine::Ref<engine::SceneObject> m_DummyNode;

private:
    engine::SceneObject* Holder(ePoolType i_Type) const;
};

} // namespace ZorvikSDKSlim

// The game's pool adds nothing to the framework's.
class PoolManager : public ZorvikSDKSlim::PoolManagerBase {};
