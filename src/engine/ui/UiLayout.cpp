#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTouchArea.h"

namespace engine {

UiLayout::UiLayout(int i_ScreenWidth, int i_ScreenHeight)
    : m_Width(std::max(0, i_ScreenWidth)), m_Height(std::max(0, i_ScreenHeight)) {
    const float w = static_cast<float>(m_Width);
    const float h = static_cast<float>(m_Height);
    m_Scale = std::min(w / k_ReferenceSize.x, h / k_ReferenceSize.y);
    const Vec2 size = k_ReferenceSize * m_Scale;
    // A screen wider than the reference gets bars at the sides. A taller one is the reference's
    // width all the way up: what is anchored to the top or the bottom stays at that edge, and the
    // extra height opens up in between.
    const float height = h > size.y ? h : size.y;
    m_Reference = {(w - size.x) * 0.5f, (h - height) * 0.5f, size.x, height};
}

UiBox UiLayout::Place(const UiRect& i_Rect, const UiBox& i_Parent) const {
    const Vec2 anchorMin = i_Rect.AnchorMin();
    const Vec2 anchorMax = i_Rect.AnchorMax();
    const Vec2 pivot = i_Rect.Pivot();
    const float width = (anchorMax.x - anchorMin.x) * i_Parent.Width + i_Rect.SizeDelta().x * m_Scale;
    const float height = (anchorMax.y - anchorMin.y) * i_Parent.Height + i_Rect.SizeDelta().y * m_Scale;
    // The reference point between the anchors lies at the pivot's fraction of their span.
    const float pivotX = i_Parent.X + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * i_Parent.Width +
                         i_Rect.AnchoredPosition().x * m_Scale;
    const float pivotY = i_Parent.Y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * i_Parent.Height +
                         i_Rect.AnchoredPosition().y * m_Scale;
    return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

UiBox UiLayout::BoxOf(const SceneObject& i_Object) const {
    const UiBox parent = i_Object.Parent() ? BoxOf(*i_Object.Parent()) : m_Reference;
    const UiRect* rect = i_Object.GetComponent<UiRect>();
    return rect ? Place(*rect, parent) : parent;
}

Vec2 UiLayout::ToReference(Vec2 i_ScreenPoint) const {
    if (m_Scale <= 0.0f) return {};
    return {(i_ScreenPoint.x - m_Reference.X) / m_Scale, (i_ScreenPoint.y - m_Reference.Y) / m_Scale};
}

std::vector<UiScreen*> UiLayout::DrawOrder(const World& i_World) {
    std::vector<UiScreen*> screens = i_World.FindComponents<UiScreen>();
    std::erase_if(screens, [](const UiScreen* s) { return !s->IsActiveAndEnabled(); });
    std::stable_sort(screens.begin(), screens.end(),
                     [](const UiScreen* a, const UiScreen* b) { return a->SortOrder() < b->SortOrder(); });
    return screens;
}

bool UiLayout::StartsOwnScreen(const SceneObject& i_Object) { return i_Object.GetComponent<UiScreen>() != nullptr; }

namespace {
// Whether the object shows something that takes the touch, or takes a press itself.
bool CatchesTouch(const SceneObject& i_Object) {
    if (const UiTouchArea* area = i_Object.GetComponent<UiTouchArea>(); area && area->CanInteract()) return true;
    if (const UiImage* image = i_Object.GetComponent<UiImage>(); image && image->CatchesPointer()) return true;
    const UiLabel* label = i_Object.GetComponent<UiLabel>();
    return label && label->CatchesPointer();
}
} // namespace

const SceneObject* UiLayout::HitIn(const SceneObject& i_Object, const UiBox& i_Parent, const UiTurn& i_Turn,
                                   Vec2 i_Point) const {
    if (!i_Object.ActiveInHierarchy()) return nullptr;
    const UiRect* rect = i_Object.GetComponent<UiRect>();
    const UiBox box = rect ? Place(*rect, i_Parent) : i_Parent;
    const UiTurn turn = UiTurn::Of(i_Object, rect, box, i_Turn);
    // Scaled down to nothing, it and its children are not drawn.
    if (turn.Vanished()) return nullptr;
    // Children are drawn after their parent and later siblings after earlier ones, so they come first.
    for (std::size_t i = i_Object.ChildCount(); i-- > 0;) {
        const SceneObject& child = i_Object.Child(i);
        if (StartsOwnScreen(child)) continue;
        if (const SceneObject* found = HitIn(child, box, turn, i_Point)) return found;
    }
    return CatchesTouch(i_Object) && box.Contains(turn.Undo(i_Point)) ? &i_Object : nullptr;
}

const SceneObject* UiLayout::TopmostAt(const World& i_World, Vec2 i_ScreenPoint) const {
    const std::vector<UiScreen*> screens = DrawOrder(i_World);
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        const SceneObject& root = (*it)->Object();
        const auto [parent, turn] = root.Parent() ? Placed(*root.Parent()) : std::pair{m_Reference, UiTurn{}};
        if (const SceneObject* found = HitIn(root, parent, turn, i_ScreenPoint)) return found;
    }
    return nullptr;
}

UiTouchArea* UiLayout::HitTest(const World& i_World, Vec2 i_ScreenPoint) const {
    // The touch goes to the nearest touch area that holds what it landed on, within its screen.
    for (const SceneObject* o = TopmostAt(i_World, i_ScreenPoint); o; o = o->Parent()) {
        if (UiTouchArea* area = o->GetComponent<UiTouchArea>(); area && area->IsActiveAndEnabled())
            return area->CanInteract() ? area : nullptr;
        if (o->GetComponent<UiScreen>()) break;
    }
    return nullptr;
}

std::pair<UiBox, UiTurn> UiLayout::Placed(const SceneObject& i_Object) const {
    const auto [parent, parentTurn] = i_Object.Parent() ? Placed(*i_Object.Parent()) : std::pair{m_Reference, UiTurn{}};
    const UiRect* rect = i_Object.GetComponent<UiRect>();
    const UiBox box = rect ? Place(*rect, parent) : parent;
    return {box, UiTurn::Of(i_Object, rect, box, parentTurn)};
}

bool UiLayout::Covers(const SceneObject& i_Object, Vec2 i_ScreenPoint) const {
    const auto [box, turn] = Placed(i_Object);
    return !turn.Vanished() && box.Contains(turn.Undo(i_ScreenPoint));
}

} // namespace engine
