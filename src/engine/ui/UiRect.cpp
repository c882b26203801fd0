/*
 * Keeps a widget's rectangle and its object's transform in step when the parent also has a
 * rectangle. Changes to anchors, size, pivot or offsets go through Reshape, which measures pivots
 * before and after and shifts the transforms of the widget and those inside it;
 * SetAnchoredPosition shifts only the widget's own. In the other direction, OnLocalPositionSet
 * adds a transform move to the anchored position, and m_MovingTransform keeps the two directions
 * from feeding each other.
 */
#include "engine/ui/UiRect.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

// Where a widget's pivot lies on the reference screen, in reference pixels.
Vec2 PivotPoint(const UiLayout& i_Reference, const UiRect& i_Rect) {
    // The box comes out in reference pixels because Reshape passes a layout of exactly the
    // reference size, whose scale is 1.
    const UiBox box = i_Reference.BoxOf(i_Rect.Object());
    return {box.X + i_Rect.Pivot().x * box.Width, box.Y + i_Rect.Pivot().y * box.Height};
}

void CollectRects(SceneObject& i_Object, std::vector<std::pair<UiRect*, Vec2>>& o_Rects, const UiLayout& i_Reference) {
    if (UiRect* rect = i_Object.GetComponent<UiRect>()) o_Rects.emplace_back(rect, PivotPoint(i_Reference, *rect));
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) CollectRects(i_Object.Child(i), o_Rects, i_Reference);
}

} // namespace

bool UiRect::InParentRect() const {
    const SceneObject* parent = Object().Parent();
    return parent && parent->GetComponent<UiRect>() != nullptr;
}

void UiRect::SetAnchorMin(Vec2 i_Anchor) {
    if (i_Anchor != m_AnchorMin) Reshape([&] { m_AnchorMin = i_Anchor; });
}

void UiRect::SetAnchorMax(Vec2 i_Anchor) {
    if (i_Anchor != m_AnchorMax) Reshape([&] { m_AnchorMax = i_Anchor; });
}

void UiRect::SetAnchoredPosition(Vec2 i_Position) {
    // Only the widget itself moves; what lies inside it keeps its place relative to it.
    const Vec2 by = i_Position - m_AnchoredPosition;
    m_AnchoredPosition = i_Position;
    MoveTransform(by);
}

void UiRect::SetSizeDelta(Vec2 i_Size) {
    if (i_Size != m_SizeDelta) Reshape([&] { m_SizeDelta = i_Size; });
}

void UiRect::SetPivot(Vec2 i_Pivot) {
    if (i_Pivot != m_Pivot) Reshape([&] { m_Pivot = i_Pivot; });
}

Vec2 UiRect::OffsetMin() const {
    // With size 100, pivot 0.5 and anchored position 10, the min offset is 10 - 50 = -40 and the
    // max offset 10 + 50 = 60.
    return {m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x, m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y};
}

Vec2 UiRect::OffsetMax() const {
    return {m_AnchoredPosition.x + m_SizeDelta.x * (1.0f - m_Pivot.x),
            m_AnchoredPosition.y + m_SizeDelta.y * (1.0f - m_Pivot.y)};
}

void UiRect::SetOffsetMin(Vec2 i_Offset) {
    Reshape([&] {
        // Read before the fields it derives from are overwritten. Keeping max at 60 and setting
        // min to -20 gives size 80 and position -20 + 80 * 0.5 = 20.
        const Vec2 max = OffsetMax();
        m_SizeDelta = max - i_Offset;
        m_AnchoredPosition = {i_Offset.x + m_SizeDelta.x * m_Pivot.x, i_Offset.y + m_SizeDelta.y * m_Pivot.y};
    });
}

void UiRect::SetOffsetMax(Vec2 i_Offset) {
    Reshape([&] {
        const Vec2 min = OffsetMin();
        m_SizeDelta = i_Offset - min;
        m_AnchoredPosition = {min.x + m_SizeDelta.x * m_Pivot.x, min.y + m_SizeDelta.y * m_Pivot.y};
    });
}

void UiRect::PlaceTransform(Vec3 i_LocalPosition) {
    m_MovingTransform = true;
    Object().SetLocalPosition(i_LocalPosition);
    m_MovingTransform = false;
}

void UiRect::MoveTransform(Vec2 i_By) {
    if (i_By == Vec2{} || !InParentRect()) return;
    const Vec3 local = Object().LocalPosition();
    PlaceTransform({local.x + i_By.x, local.y + i_By.y, local.z});
}

void UiRect::OnLocalPositionSet(Vec3 i_From) {
    // The flag is set while PlaceTransform writes; without it the anchored position would be
    // shifted a second time.
    if (m_MovingTransform || !InParentRect()) return;
    const Vec3 to = Object().LocalPosition();
    m_AnchoredPosition = m_AnchoredPosition + Vec2{to.x - i_From.x, to.y - i_From.y};
}

void UiRect::Reshape(const std::function<void()>& i_Change) {
    if (!InParentRect()) {
        i_Change();
        return;
    }
    // The pivots before and after, on the reference screen; each transform then moves by its own
    // pivot's move less what its parent's transform move already carried it.
    const UiLayout reference(static_cast<int>(UiLayout::k_ReferenceSize.x), static_cast<int>(UiLayout::k_ReferenceSize.y));
    std::vector<std::pair<UiRect*, Vec2>> rects;
    // Pivots must be recorded before i_Change runs, and parents ahead of children, so that
    // carriedBy later finds an ancestor's move already stored.
    CollectRects(Object(), rects, reference);
    i_Change();
    std::unordered_map<const SceneObject*, Vec2> carried;
    const auto carriedBy = [&](const SceneObject& i_Object) {
        // Objects without a rectangle are carried by their parent's transform and carry their children alike.
        for (const SceneObject* o = i_Object.Parent(); o && o != Object().Parent(); o = o->Parent())
            if (auto it = carried.find(o); it != carried.end()) return it->second;
        return Vec2{};
    };
    for (auto& [rect, before] : rects) {
        const Vec2 moved = PivotPoint(reference, *rect) - before;
        carried[&rect->Object()] = moved;
        // If this pivot moved by 30 and the parent widget's by 20, the parent accounts for 20, so
        // the local position changes by 10.
        rect->MoveTransform(moved - carriedBy(rect->Object()));
    }
}

} // namespace engine
