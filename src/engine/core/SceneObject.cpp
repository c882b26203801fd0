/*
 * Maintains a tree of objects that own their children and components, and works out world
 * transforms only when they are read. Setters change local values and mark the subtree dirty; the
 * next read refreshes the ancestors first and then the object. Each object stores its own active
 * flag and the state combined with its ancestors, and the world is told of a change once the whole
 * subtree has been updated. Root objects live in lists held by the world, so changing parent also
 * moves ownership between lists.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& i_World, std::string i_Name)
    : m_World(&i_World), m_Name(std::move(i_Name)), m_Alive(std::make_shared<int>(0)) {}

SceneObject::~SceneObject() = default;

// Only the root's flag counts, so a child is kept or dropped together with its whole tree.
bool SceneObject::KeptAcrossLoads() const {
    const SceneObject* root = this;
    while (root->m_Parent) root = root->m_Parent;
    return root->m_Kept;
}

void SceneObject::SetActive(bool i_Active) {
    if (m_ActiveSelf == i_Active) return;
    m_ActiveSelf = i_Active;
    const bool parentActive = !m_Parent || m_Parent->m_ActiveInHierarchy;
    const bool was = m_ActiveInHierarchy;
    RefreshActiveInHierarchy(parentActive);
    // Switching an object under an inactive parent changes its own flag but not its combined
    // state, so the world has nothing to be told.
    if (was == m_ActiveInHierarchy || m_Destroying) return;
    if (m_ActiveInHierarchy) m_World->OnActivated(*this);
    else m_World->OnDeactivated(*this);
}

void SceneObject::RefreshActiveInHierarchy(bool i_ParentActive) {
    m_ActiveInHierarchy = i_ParentActive && m_ActiveSelf;
    // A child's own flag is left alone, so one that was switched off stays off when its parent
    // comes back.
    for (auto& child : m_Children) child->RefreshActiveInHierarchy(m_ActiveInHierarchy);
}

// Returns the list that owns this object, chosen from its parent and flags. Those must agree with
// the list it really is in, so ownership has to move whenever they change. The staged flag is
// tested before the kept one.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
    if (m_Parent) return m_Parent->m_Children;
    if (m_Staged) return m_World->m_StagedRoots;
    return m_Kept ? m_World->m_KeptRoots : m_World->m_Roots;
}

void SceneObject::SetParent(SceneObject* i_Parent, bool i_KeepWorld) {
    // Putting an object under itself or one of its descendants would make a cycle that owns itself
    // and hangs off no root.
    if (i_Parent == m_Parent || i_Parent == this || (i_Parent && i_Parent->IsDescendantOf(*this))) return;
    // The world values must be read before the parent changes, since afterwards they would be
    // worked out from the new parent.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = m_ActiveInHierarchy;

    // Between the two lists the object is owned by this local pointer alone. It leaves the old
    // list before m_Parent changes, as m_Parent decides which list Siblings() returns.
    std::unique_ptr<SceneObject> self = m_World->TakeOut(*this);
    m_Parent = i_Parent;
    TransformChanged();
    // The flag has meaning on roots only; cleared here, it does not send the object back to the
    // kept list if it is detached later.
    if (i_Parent) m_Kept = false;
    Siblings().push_back(std::move(self));

    // Local values are recomputed so the object stays where it was: at world (5, 0, 0) under an
    // unturned, unscaled parent at (2, 0, 0), the local position becomes (3, 0, 0). Otherwise the
    // local values stay and the object moves into the new parent's space.
    if (i_KeepWorld) {
        // A new parent is no move of the object: the followers of its local position are not told.
        m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(worldPos) : worldPos;
        SetRotation(worldRot);
        const Vec3 parentScale = m_Parent ? m_Parent->LossyScale() : Vec3::One();
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. Under a parent scale of
        // 0 no local value could restore the size, so the world value is kept as it is.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        m_LocalScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                        safeDiv(worldScale.z, parentScale.z)};
        TransformChanged();
    }
    RefreshActiveInHierarchy(!m_Parent || m_Parent->m_ActiveInHierarchy);
    if (wasActive != m_ActiveInHierarchy && !m_Destroying) {
        if (m_ActiveInHierarchy) m_World->OnActivated(*this);
        else m_World->OnDeactivated(*this);
    }
}

// Looks at direct children only and returns the first of that name, or null.
SceneObject* SceneObject::FindChild(std::string_view i_Name) const {
    for (const auto& child : m_Children)
        if (child->m_Name == i_Name) return child.get();
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    // The cast only allows Siblings() to be reused; the list is not changed here.
    const auto& siblings = const_cast<SceneObject*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int i_Index) {
    auto& siblings = Siblings();
    const int current = SiblingIndex();
    if (current < 0) return;
    // The target is a position in the list after the object has been taken out: moving A to 2 in A
    // B C D gives B C A D. Indices out of range go to the nearest end.
    const int target = std::clamp(i_Index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

// The search starts at the parent, so an object is not its own descendant.
bool SceneObject::IsDescendantOf(const SceneObject& i_Ancestor) const {
    for (const SceneObject* o = m_Parent; o; o = o->m_Parent)
        if (o == &i_Ancestor) return true;
    return false;
}

void SceneObject::TransformChanged() {
    // Stopping here relies on a rule: below a dirty object everything is dirty too. It holds
    // because a refresh cleans the ancestors before the object itself, and it keeps repeated
    // setters cheap.
    if (m_TransformDirty) return;
    m_TransformDirty = true;
    for (auto& child : m_Children) child->TransformChanged();
}

void SceneObject::RefreshWorldTransform() const {
    if (!m_TransformDirty) return;
    const bool unitScale = m_LocalScale == Vec3::One();
    if (!m_Parent) {
        m_CachedPosition = m_LocalPosition;
        m_CachedRotation = m_LocalRotation;
        m_CachedScale = m_LocalScale;
        m_UnitScaleChain = unitScale;
    } else {
        m_Parent->RefreshWorldTransform();
        // The scale multiplies from this object up to the root, in that order; factors of exactly
        // one change nothing.
        Vec3 s = m_LocalScale;
        // When every ancestor's scale is exactly one, the walk to the root can be skipped.
        if (!m_Parent->m_UnitScaleChain)
            for (const SceneObject* o = m_Parent; o; o = o->m_Parent) s = Vec3::Scale(s, o->m_LocalScale);
        m_CachedScale = s;
        m_UnitScaleChain = unitScale && m_Parent->m_UnitScaleChain;
        m_CachedRotation = m_Parent->m_CachedRotation * m_LocalRotation;
        // The local position is scaled, then turned, then moved. With a parent at (10, 0, 0),
        // scale 2, turned 90 degrees about Y, local (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0),
        // then (12, 0, 0).
        m_CachedPosition = m_Parent->m_CachedPosition +
                           m_Parent->m_CachedRotation * Vec3::Scale(m_Parent->m_CachedScale, m_LocalPosition);
    }
    m_TransformDirty = false;
}

Vec3 SceneObject::LossyScale() const {
    RefreshWorldTransform();
    return m_CachedScale;
}

Quat SceneObject::Rotation() const {
    RefreshWorldTransform();
    return m_CachedRotation;
}

void SceneObject::SetRotation(Quat i_Rotation) {
    // The world rotation is parent times local, so the parent's inverse goes on the left to
    // recover the local one.
    SetLocalRotation(m_Parent ? m_Parent->Rotation().Inverse() * i_Rotation : i_Rotation);
}

void SceneObject::SetLocalRotation(Quat i_Rotation) {
    m_LocalRotation = i_Rotation;
    TransformChanged();
}

void SceneObject::SetLocalScale(Vec3 i_Scale) {
    m_LocalScale = i_Scale;
    TransformChanged();
}

Vec3 SceneObject::TransformPoint(Vec3 i_Local) const {
    RefreshWorldTransform();
    return m_CachedPosition + m_CachedRotation * Vec3::Scale(m_CachedScale, i_Local);
}

Vec3 SceneObject::Position() const {
    RefreshWorldTransform();
    return m_CachedPosition;
}

// Undoes TransformPoint in reverse order: the move, the turn, then the scale.
Vec3 SceneObject::InverseTransformPoint(Vec3 i_World) const {
    const Vec3 rel = Rotation().Inverse() * (i_World - Position());
    const Vec3 s = LossyScale();
    // A zero scale flattens the axis and its local value cannot be recovered, so 0 is returned for
    // it.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(rel.x, s.x), safeDiv(rel.y, s.y), safeDiv(rel.z, s.z)};
}

void SceneObject::SetLocalPosition(Vec3 i_Position) {
    const Vec3 from = m_LocalPosition;
    m_LocalPosition = i_Position;
    TransformChanged();
    // Followers are told after the transform is marked dirty, so the world position they read is
    // the new one. Setting the same position again tells nobody.
    if (m_PositionFollowers == 0 || from == i_Position) return;
    // The loop goes by index and rereads the size because a follower may attach a component, which
    // can reallocate the list.
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component& c = *m_Components[i];
        if (!c.m_Destroying && c.FollowsLocalPosition()) c.OnLocalPositionSet(from);
    }
}

void SceneObject::SetPosition(Vec3 i_Position) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(i_Position) : i_Position);
}

void SceneObject::LookAt(Vec3 i_Target, Vec3 i_Up) {
    const Vec3 dir = i_Target - Position();
    // A target at the object's own position gives no direction, so the rotation is left as it is.
    if (dir.Length() < 1e-6f) return;
    SetRotation(Quat::LookRotation(dir, i_Up));
}

void SceneObject::Attach(std::unique_ptr<Component> i_Component) {
    // Moving the unique_ptr does not move the component, so this reference stays valid after the
    // push.
    Component& c = *i_Component;
    // The back pointer is set first, so the component can already reach its object, and through it
    // the world, when it is registered.
    c.m_Object = this;
    if (c.FollowsLocalPosition()) ++m_PositionFollowers;
    m_Components.push_back(std::move(i_Component));
    m_World->Register(c);
}

} // namespace engine
