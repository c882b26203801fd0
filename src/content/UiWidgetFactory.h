#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

namespace engine {
class World;
}

// Creates UI widgets laid out on a portrait reference screen of 1080 x 1920 pixels. Each widget
// gets a rectangle relative to its parent, and its transform is put at the rectangle's pivot in
// reference pixels (origin at the bottom-left corner, y up, as pointer positions are), so code that
// moves widgets or reads their world positions works in the units the pointer reports.
class UiWidgetFactory {
public:
    static constexpr engine::Vec2 k_ReferenceSize{1080.0f, 1920.0f};

    // Where a widget sits in its parent, as a UI rectangle takes it.
    struct Placement {
        engine::Vec2 AnchorMin{0.5f, 0.5f};
        engine::Vec2 AnchorMax{0.5f, 0.5f};
        engine::Vec2 Position;
        engine::Vec2 Size;
        engine::Vec2 Pivot{0.5f, 0.5f};
    };
    // A widget of a fixed size whose centre lies i_Offset away from the point i_Anchor of its parent
    // (fractions of the parent: 0,0 bottom-left, 1,1 top-right).
    static Placement At(engine::Vec2 i_Anchor, engine::Vec2 i_Offset, engine::Vec2 i_Size);
    // Covers the parent.
    static Placement Fill();

    explicit UiWidgetFactory(engine::World& i_World) : m_World(i_World) {}

    // The reference-sized root that every screen lies in.
    engine::SceneObject& Canvas(engine::SceneObject& i_Parent);
    // A screen root covering the canvas, drawn over screens of a lower sort order; a backdrop with
    // any opacity fills it with that colour.
    engine::SceneObject& Screen(std::string i_Name, engine::SceneObject& i_Canvas, int i_SortOrder,
                                engine::Color i_Backdrop);
    // A rectangle without a picture, to group or mark places.
    engine::SceneObject& Node(std::string i_Name, engine::SceneObject& i_Parent, const Placement& i_Placement);

    template <class T = engine::UiImage>
    T& Image(std::string i_Name, engine::SceneObject& i_Parent, const Placement& i_Placement, engine::Color i_Color) {
        T& image = Node(std::move(i_Name), i_Parent, i_Placement).AddComponent<T>();
        image.SetColor(i_Color);
        return image;
    }
    // An image with rounded corners, for panels and badges.
    engine::UiImage& Panel(std::string i_Name, engine::SceneObject& i_Parent, const Placement& i_Placement,
                           engine::Color i_Color);
    // An image that shows a named picture or shape (white shows a picture in its own colours).
    engine::UiImage& Picture(std::string i_Name, engine::SceneObject& i_Parent, const Placement& i_Placement,
                             std::string i_Sprite, engine::Color i_Color = engine::Color::White());
    engine::UiLabel& Label(std::string i_Name, engine::SceneObject& i_Parent, const Placement& i_Placement,
                           std::string i_Text, int i_FontSize, engine::Color i_Color = engine::Color::White());
    // A coloured, rounded button with its caption over the whole of it.
    engine::UiButton& Button(std::string i_Name, engine::SceneObject& i_Parent, const Placement& i_Placement,
                             std::string i_Caption, engine::Color i_Color, int i_FontSize = k_ButtonFontSize);

    static constexpr int k_ButtonFontSize = 64;

private:
    engine::World& m_World;
};
