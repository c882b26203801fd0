/*
 * Finds widgets by object name instead of by screen point and sends one pointer's press, drags and
 * release to the one found. FindWidget searches the shown screens from the top down through
 * FindTopmost; PressOn stores its result, and Drag and Release use that stored widget rather than
 * searching again.
 */
#include "engine/ui/UiPointerRouter.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiScreen.h"

namespace engine {

namespace {
// Depth-first in drawing order reversed: later siblings first, children before their parent.
Component* SearchTopmost(const SceneObject& i_Object, std::string_view i_Name,
                         const std::function<Component*(const SceneObject&)>& i_Pick) {
    if (!i_Object.ActiveInHierarchy()) return nullptr;
    for (std::size_t i = i_Object.ChildCount(); i-- > 0;)
        if (Component* found = SearchTopmost(i_Object.Child(i), i_Name, i_Pick)) return found;
    // Reached only when no descendant gave a result, which puts children ahead of their parent; a
    // null from i_Pick lets the search go on to other objects of that name.
    return i_Object.Name() == i_Name ? i_Pick(i_Object) : nullptr;
}
} // namespace

std::vector<UiScreen*> UiPointerRouter::ShownScreens() const {
    std::vector<UiScreen*> screens = m_World.FindComponents<UiScreen>();
    // Reversing before the stable sort puts later screens first among equals: A(0), B(1), C(0)
    // becomes C, B, A and then B, C, A.
    std::reverse(screens.begin(), screens.end());
    std::stable_sort(screens.begin(), screens.end(),
                     [](const UiScreen* a, const UiScreen* b) { return a->SortOrder() > b->SortOrder(); });
    std::erase_if(screens, [](const UiScreen* s) { return !s->IsActiveAndEnabled(); });
    return screens;
}

Component* UiPointerRouter::FindTopmost(std::string_view i_Name,
                                        const std::function<Component*(const SceneObject&)>& i_Pick) const {
    for (UiScreen* screen : ShownScreens())
        if (Component* found = SearchTopmost(screen->Object(), i_Name, i_Pick)) return found;
    return nullptr;
}

bool UiPointerRouter::PressOn(std::string_view i_Name, const UiPointerEvent& i_Pointer) {
    if (m_Pressed && m_Pressed->IsPressed()) return false;
    UiTouchArea* widget = FindWidget<UiTouchArea>(i_Name);
    if (!widget || !widget->Press(i_Pointer)) return false;
    m_Pressed.Reset(widget);
    return true;
}

bool UiPointerRouter::Drag(Vec2 i_Delta, const UiPointerEvent& i_Pointer) {
    UiTouchArea* widget = m_Pressed.Get();
    return widget && widget->Drag(i_Delta, i_Pointer);
}

bool UiPointerRouter::Release(bool i_Inside, const UiPointerEvent& i_Pointer) {
    UiTouchArea* widget = m_Pressed.Get();
    m_Pressed.Reset();
    return widget && widget->Release(i_Inside, i_Pointer);
}

bool UiPointerRouter::ReleaseOver(std::string_view i_Name, const UiPointerEvent& i_Pointer) {
    UiTouchArea* widget = m_Pressed.Get();
    return Release(widget && FindWidget<UiTouchArea>(i_Name) == widget, i_Pointer);
}

bool UiPointerRouter::ClickOn(std::string_view i_Name) {
    if (!PressOn(i_Name)) return false;
    // The result tells that the press was taken, whatever the release returns.
    Release(true);
    return true;
}

} // namespace engine
