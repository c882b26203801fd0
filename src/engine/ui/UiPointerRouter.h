#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiPointerEvent.h"
#include "engine/ui/UiTouchArea.h"

namespace engine {

class Component;
class UiScreen;
class World;

// Delivers one pointer's presses, drags and releases to widgets, picking the topmost widget of a
// name: shown screens from the highest sort order down (the later created first among equals),
// and within a screen the later sibling before the earlier and a child before its parent, the way
// they are drawn over each other. A press goes to one widget and its drags and release follow it.
class UiPointerRouter {
public:
    explicit UiPointerRouter(World& i_World) : m_World(i_World) {}

    // Topmost first.
    std::vector<UiScreen*> ShownScreens() const;

    // The topmost enabled widget of the type on an active object of that name; null when none.
    template <class T>
    T* FindWidget(std::string_view i_Name) const {
        return static_cast<T*>(FindTopmost(i_Name, [](const SceneObject& o) -> Component* {
            T* widget = o.GetComponent<T>();
            return widget && widget->IsActiveAndEnabled() ? widget : nullptr;
        }));
    }

    // Presses the topmost touch area (or button) of that name; false when there is none, it does not
    // take the press, or another press is still held.
    bool PressOn(std::string_view i_Name, const UiPointerEvent& i_Pointer = {});
    // Drags the pressed widget; false without one.
    bool Drag(Vec2 i_Delta, const UiPointerEvent& i_Pointer = {});
    // Releases the pressed widget; false without one.
    bool Release(bool i_Inside = true, const UiPointerEvent& i_Pointer = {});
    // Releases over the widget of that name: inside exactly when it is the pressed one.
    bool ReleaseOver(std::string_view i_Name, const UiPointerEvent& i_Pointer = {});
    // A press and an inside release on the widget of that name; false when the press was refused.
    bool ClickOn(std::string_view i_Name);

    // The widget holding the press, or null.
    UiTouchArea* PressedWidget() const { return m_Pressed.Get(); }

private:
    Component* FindTopmost(std::string_view i_Name,
                           const std::function<Component*(const SceneObject&)>& i_Pick) const;

    World& m_World;
    Ref<UiTouchArea> m_Pressed;
};

} // namespace engine
