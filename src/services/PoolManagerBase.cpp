/*
 * Moves copies between two lists per type: waiting ones in AvailableObjects, handed-out ones in
 * ActiveObjects. On awake the lists are filled either by building the holder tree afresh or by
 * reading the copies out of the tree already there. The Dequeue methods take a waiting copy, or
 * make a new one from a template when none waits, and Queue brings it back under its type's node.
 * A game reset runs the active lists through Queue.
 */
#include "services/PoolManagerBase.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "game/GameManagerBase.h"

namespace ZorvikSDKSlim {

namespace {

constexpr const char* k_PoolHolderName = "Pool Holder";

// The trailing space lets CreateHolders append a number; copies made on demand or given back carry
// the name without one.
std::string CopyName(ePoolType i_Type) { return std::string(PoolTypeName(i_Type)) + " Pool "; }

// Depth first: a child is compared before its own descendants, and the first match wins. The root
// itself is not compared.
engine::SceneObject* FindDescendant(const engine::SceneObject& i_Root, const std::string& i_Name) {
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i) {
        engine::SceneObject& child = i_Root.Child(i);
        if (child.Name() == i_Name) return &child;
        if (engine::SceneObject* found = FindDescendant(child, i_Name)) return found;
    }
    return nullptr;
}

bool Holds(const SceneObjectList& i_List, const engine::SceneObject& i_Object) {
    return std::any_of(i_List.List.begin(), i_List.List.end(),
                       [&](const engine::Ref<engine::SceneObject>& i_Entry) { return i_Entry.Get() == &i_Object; });
}

} // namespace

void PoolManagerBase::OnAwakeEvent() {
    Singleton<::PoolManager>::OnAwakeEvent();
    if (PoolItemsDefinition.empty()) return;
    // The holder has one child node per defined type, so with 4 definitions and 4 nodes the
    // existing tree is reused, while 3 nodes cause a full rebuild.
    if (!PoolHolder || PoolItemsDefinition.size() != PoolHolder->ChildCount()) {
        Prebake();
    } else {
        ClearLists();
        RebuildLists();
    }
}

void PoolManagerBase::OnStart() { Singleton<::PoolManager>::OnStart(); }

void PoolManagerBase::OnEnable() {
    GameManagerV1::GameManagerBase::OnGameReset.Subscribe(this, &PoolManagerBase::OnCoreLoop_Reset);
}

void PoolManagerBase::OnDisable() {
    Singleton<::PoolManager>::OnDisable();
    GameManagerV1::GameManagerBase::OnGameReset.Unsubscribe(this, &PoolManagerBase::OnCoreLoop_Reset);
}

void PoolManagerBase::Prebake() {
    RemoveHolders();
    CreateHolders();
}

void PoolManagerBase::CreateFromExistingHolders() {
    ClearLists();
    RebuildLists();
}

// Removes every child of this object, not just the pool holder. Copies still parented below it go
// too, including handed-out ones.
void PoolManagerBase::RemoveHolders() {
    engine::SceneObject& self = Object();
    engine::World& world = GetWorld();
    // Taken out of the tree at once, so a rebuild never finds them; the world frees them later.
    while (self.ChildCount() > 0) {
        engine::SceneObject& child = self.Child(self.ChildCount() - 1);
        // Detaching is what shrinks ChildCount and lets the loop end.
        child.SetParent(nullptr);
        world.Destroy(child);
    }
    ClearLists();
}

// Expects the old holder to be gone, as Prebake arranges. Copies go under their type's node and
// not directly under the holder, which keeps the holder's child count equal to the number of
// definitions that OnAwakeEvent compares.
void PoolManagerBase::CreateHolders() {
    engine::World& world = GetWorld();
    engine::SceneObject& holder = world.CreateObject(k_PoolHolderName, &Object());
    PoolHolder = &holder;
    for (const auto& definition : PoolItemsDefinition) {
        const auto& type = definition.first;
        const auto& config = definition.second;
        engine::SceneObject& node = world.CreateObject(PoolTypeName(type), &holder);
        m_DummyNode = &node;
        PoolHolderType[type] = &node;
        SceneObjectList available;
        // With UseList the quantity counts per template: InitialQuantity 3 and two set templates
        // give 6 copies, and both copies of one round share the same number in their names.
        for (int q = 0; q < config.InitialQuantity; ++q) {
            const auto make = [&](const engine::Template& i_Template) {
                engine::SceneObject& copy = world.Instantiate(i_Template, &node);
                copy.SetActive(false);
                copy.SetName(CopyName(type) + std::to_string(q));
                available.List.emplace_back(&copy);
            };
            if (config.UseList) {
                for (const engine::Template& each : config.TemplateList)
                    if (each.IsSet()) make(each);
            } else if (config.Template.IsSet()) {
                make(config.Template);
            }
        }
        AvailableObjects[type] = std::move(available);
        ActiveObjects[type] = SceneObjectList();
    }
}

// Takes whatever sits under a type's node as waiting and starts with empty active lists.
// PoolHolder is only read here, not set.
void PoolManagerBase::RebuildLists() {
    for (const auto& [type, config] : PoolItemsDefinition) {
        engine::SceneObject* node = FindDescendant(Object(), PoolTypeName(type));
        // May be null when no node has the type's name; the type then starts with no copies, and
        // Holder returns null for it.
        PoolHolderType[type] = node;
        m_DummyNode = node;
        SceneObjectList available;
        if (node)
            for (std::size_t i = 0; i < node->ChildCount(); ++i)
                if (&node->Child(i) != PoolHolder.Get()) available.List.emplace_back(&node->Child(i));
        AvailableObjects[type] = std::move(available);
        ActiveObjects[type] = SceneObjectList();
    }
}

// Drops the references only; the scene objects and PoolHolder stay as they are.
void PoolManagerBase::ClearLists() {
    ActiveObjects.clear();
    AvailableObjects.clear();
    PoolHolderType.clear();
}

engine::SceneObject* PoolManagerBase::Holder(ePoolType i_Type) const {
    const auto found = PoolHolderType.find(i_Type);
    return found == PoolHolderType.end() ? nullptr : found->second.Get();
}

// Moves one copy from the waiting list to the active list, growing the pool when nothing waits. A
// type without a definition can still hand out copies that Queue adopted, but cannot grow.
engine::SceneObject* PoolManagerBase::DequeueObject(ePoolType i_type) {
    const auto configFound = PoolItemsDefinition.find(i_type);
    const PoolConfig* config = configFound == PoolItemsDefinition.end() ? nullptr : &configFound->second;
    std::vector<engine::Ref<engine::SceneObject>>& available = AvailableObjects[i_type].List;
    // Copies destroyed by someone else are no longer there to hand out.
    std::erase_if(available, [](const engine::Ref<engine::SceneObject>& i_Entry) { return !i_Entry; });
    engine::SceneObject* copy = nullptr;
    if (!available.empty()) {
        // A list pool picks at random so its templates mix; the index must stay below the size, so
        // the end of the range is relied on as exclusive. Otherwise the last entry is taken: with
        // 3 waiting, index 2, the copy given back most recently.
        const std::size_t at = config && config->UseList
                                   ? static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(available.size())))
                                   : available.size() - 1;
        copy = available[at].Get();
        available.erase(available.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        // Nothing waits, so a new copy is needed, and only a definition can supply its template.
        if (!config) return nullptr;
        const engine::Template* source = nullptr;
        if (config->UseList) {
            if (!config->TemplateList.empty())
                source = &config->TemplateList[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int32_t>(config->TemplateList.size())))];
        } else {
            source = &config->Template;
        }
        if (!source || !source->IsSet()) return nullptr;
        copy = &GetWorld().Instantiate(*source, Holder(i_type));
        copy->SetName(CopyName(i_type));
    }
    m_DummyObject = copy;
    ActiveObjects[i_type].List.emplace_back(copy);
    return copy;
}

engine::SceneObject* PoolManagerBase::Dequeue(ePoolType i_type) {
    engine::SceneObject* copy = DequeueObject(i_type);
    if (copy) copy->SetActive(true);
    return copy;
}

// The position is set before enabling, so the copy does not become active at its old place.
engine::SceneObject* PoolManagerBase::Dequeue(ePoolType i_type, engine::Vec3 i_Position) {
    engine::SceneObject* copy = DequeueObject(i_type);
    if (!copy) return nullptr;
    copy->SetPosition(i_Position);
    copy->SetActive(true);
    return copy;
}

// i_Type must be the type the copy was handed out for, because only that type's active list is
// searched.
void PoolManagerBase::Queue(ePoolType i_Type, engine::SceneObject& i_Object) {
    std::vector<engine::Ref<engine::SceneObject>>& active = ActiveObjects[i_Type].List;
    const auto at = std::find_if(active.begin(), active.end(),
                                 [&](const engine::Ref<engine::SceneObject>& i_Entry) { return i_Entry.Get() == &i_Object; });
    if (at != active.end()) active.erase(at);
    SceneObjectList& available = AvailableObjects[i_Type];
    // A second entry for the same copy would let two Dequeue calls hand it to two users.
    if (Holds(available, i_Object)) return;
    available.List.emplace_back(&i_Object);
    i_Object.SetParent(Holder(i_Type));
    i_Object.SetPosition({0.0f, 0.0f, 0.0f});
    // Dequeue sets at most a position, so the rotation left by the last user has to be cleared
    // here. Scale is not reset.
    i_Object.SetRotation(engine::Quat::Identity());
    i_Object.SetName(CopyName(i_Type));
    i_Object.SetActive(false);
}

void PoolManagerBase::OnCoreLoop_Reset() {
    // Queue looks up a type that is already a key here, so it adds nothing to the map being
    // walked.
    for (auto& [type, list] : ActiveObjects) {
        // Queue takes each copy out of the list it walks, so walk a copy of it.
        const std::vector<engine::Ref<engine::SceneObject>> handedOut = list.List;
        // Walking backwards restores the order for pools that take the last entry: waiting 1, 2, 3
        // are handed out as 3, 2, 1, come back as 1, 2, 3, and go out as 3, 2, 1 again. Destroyed
        // copies are skipped.
        for (std::size_t i = handedOut.size(); i-- > 0;)
            if (engine::SceneObject* copy = handedOut[i].Get()) Queue(type, *copy);
    }
}

} // namespace ZorvikSDKSlim
