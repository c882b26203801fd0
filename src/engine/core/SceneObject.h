#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

// A node of the scene: a name, an active flag, a transform relative to its parent, ordered
// children and the components attached to it. Objects are created and destroyed through the world.
class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& GetWorld() const { return *m_World; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string i_Name) { m_Name = std::move(i_Name); }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool i_Active);
    bool IsDestroying() const { return m_Destroying; }
    // Objects kept across scene loads are roots that the next scene load leaves alone.
    bool KeptAcrossLoads() const;

    // Hierarchy.
    SceneObject* Parent() const { return m_Parent; }
    // Moves the object under a new parent (null: to the root). With i_KeepWorld the world
    // position, rotation and scale stay as they were.
    void SetParent(SceneObject* i_Parent, bool i_KeepWorld = true);
    std::size_t ChildCount() const { return m_Children.size(); }
    SceneObject& Child(std::size_t i_Index) const { return *m_Children.at(i_Index); }
    // The first direct child with this name, or null.
    SceneObject* FindChild(std::string_view i_Name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int i_Index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsDescendantOf(const SceneObject& i_Ancestor) const;

    // Transform, local to the parent.
    Vec3 LocalPosition() const { return m_LocalPosition; }
    // Tells the components that follow the local position (Component::FollowsLocalPosition).
    void SetLocalPosition(Vec3 i_Position);
    Quat LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quat i_Rotation);
    Vec3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 i_Degrees) { SetLocalRotation(Quat::Euler(i_Degrees)); }
    Vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 i_Scale);

    // Transform in the world.
    Vec3 Position() const;
    void SetPosition(Vec3 i_Position);
    Quat Rotation() const;
    void SetRotation(Quat i_Rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 i_Degrees) { SetRotation(Quat::Euler(i_Degrees)); }
    Vec3 LossyScale() const;
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 TransformPoint(Vec3 i_Local) const;
    Vec3 InverseTransformPoint(Vec3 i_World) const;
    void LookAt(Vec3 i_Target, Vec3 i_Up = Vec3::Up());

    // Components.
    template <class T, class... A>
    T& AddComponent(A&&... i_Args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(i_Args)...);
        T& ref = *component;
        ref.m_FrameHooks = FrameHooksOf<T>();
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_Destroying) return t;
        return nullptr;
    }
    // Every component of the type on this object alone.
    template <class T>
    void GetComponents(std::vector<T*>& o_Found) const {
        for (const auto& c : m_Components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_Destroying) o_Found.push_back(t);
    }
    // This object first, then its descendants depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool i_IncludeInactive = false) const {
        if (!i_IncludeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : m_Children)
            if (T* found = child->GetComponentInChildren<T>(i_IncludeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& o_Found, bool i_IncludeInactive = false) const {
        if (!i_IncludeInactive && !m_ActiveInHierarchy) return;
        for (const auto& c : m_Components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_Destroying) o_Found.push_back(t);
        for (const auto& child : m_Children) child->GetComponentsInChildren<T>(o_Found, i_IncludeInactive);
    }
    // The nearest component of the type on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_Parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t ComponentCount() const { return m_Components.size(); }

    std::shared_ptr<const void> AliveToken() const { return m_Alive; }

private:
    friend class World;
    friend class Component;
    SceneObject(World& i_World, std::string i_Name);

    void Attach(std::unique_ptr<Component> i_Component);
    void RefreshActiveInHierarchy(bool i_ParentActive);
    std::vector<std::unique_ptr<SceneObject>>& Siblings();
    // Marks the cached world transforms of the object and its descendants as outdated.
    void TransformChanged();
    // Brings the cached world transform up to date (the parent's first).
    void RefreshWorldTransform() const;

    World* m_World;
    std::string m_Name;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Destroying = false;
    bool m_Kept = false;
    bool m_Staged = false; // a root of a scene still being built in the background
    SceneObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    Vec3 m_LocalPosition;
    Quat m_LocalRotation;
    Vec3 m_LocalScale = Vec3::One();
    int m_PositionFollowers = 0; // attached components that follow the local position
    // The world position, rotation and scale as last worked out, valid while not marked dirty.
    // A change marks the object and everything under it; a dirty object's descendants are
    // always dirty too, so marking stops at one already marked. The values are computed exactly
    // as walking up the parents would, so a cached value is the same number a fresh one would be.
    mutable bool m_TransformDirty = true;
    mutable bool m_UnitScaleChain = false; // its own and every ancestor's local scale are exactly one
    mutable Vec3 m_CachedPosition;
    mutable Quat m_CachedRotation;
    mutable Vec3 m_CachedScale;
    std::shared_ptr<const void> m_Alive;
};

} // namespace engine
