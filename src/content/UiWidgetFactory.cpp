/*
 * Creates widgets as scene objects whose rectangle and transform describe the same place. Panel,
 * Picture, Label, Button and Screen all go through Node, which makes the object, fills in its
 * rectangle and works out its local position from the parent's size and pivot. Both are read from
 * the parent at that moment, so a parent needs its own rectangle before children are added to it.
 * Canvas is the exception: it sets up its own rectangle and position.
 */
#include "content/UiWidgetFactory.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace {

engine::Vec2 Times(engine::Vec2 i_A, engine::Vec2 i_B) { return {i_A.x * i_B.x, i_A.y * i_B.y}; }

// The size of an object's rectangle in reference pixels; an object without one spans the screen.
engine::Vec2 SizeOf(const engine::SceneObject* i_Object) {
    const engine::UiRect* rect = i_Object ? i_Object->GetComponent<engine::UiRect>() : nullptr;
    // Also ends the recursion below: the walk up the parents stops at a null parent or at the
    // first object without a rectangle.
    if (!rect) return UiWidgetFactory::k_ReferenceSize;
    // Equal anchors cancel the parent's share, leaving the size delta alone. Full anchors in a 400
    // x 300 parent with a delta of (0, -10) give 400 x 290.
    return Times(rect->AnchorMax() - rect->AnchorMin(), SizeOf(i_Object->Parent())) + rect->SizeDelta();
}

engine::Vec2 PivotOf(const engine::SceneObject& i_Object) {
    const engine::UiRect* rect = i_Object.GetComponent<engine::UiRect>();
    return rect ? rect->Pivot() : engine::Vec2{0.5f, 0.5f};
}

} // namespace

UiWidgetFactory::Placement UiWidgetFactory::At(engine::Vec2 i_Anchor, engine::Vec2 i_Offset, engine::Vec2 i_Size) {
    // Both anchors are the same point, so the size doesn't follow the parent. Pivot keeps its
    // default of (0.5, 0.5), which is what makes i_Offset lead to the widget's centre.
    return Placement{i_Anchor, i_Anchor, i_Offset, i_Size};
}

UiWidgetFactory::Placement UiWidgetFactory::Fill() { return Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}}; }

engine::SceneObject& UiWidgetFactory::Canvas(engine::SceneObject& i_Parent) {
    engine::SceneObject& canvas = m_World.CreateObject("Canvas", &i_Parent);
    // Over the whole reference area, which on a tall screen is taller than the reference itself.
    engine::UiRect& rect = canvas.AddComponent<engine::UiRect>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    // Centre of the reference screen, so every widget's world position is in screen pixels.
    canvas.SetPosition({k_ReferenceSize.x * 0.5f, k_ReferenceSize.y * 0.5f, 0.0f});
    return canvas;
}

engine::SceneObject& UiWidgetFactory::Screen(std::string i_Name, engine::SceneObject& i_Canvas, int i_SortOrder,
                                             engine::Color i_Backdrop) {
    engine::SceneObject& root = Node(std::move(i_Name), i_Canvas, Fill());
    root.AddComponent<engine::UiScreen>().SetSortOrder(i_SortOrder);
    // A backdrop with zero alpha adds no image component at all, so the root then has only its
    // rectangle and UiScreen.
    if (i_Backdrop.a > 0.0f) root.AddComponent<engine::UiImage>().SetColor(i_Backdrop);
    return root;
}

engine::SceneObject& UiWidgetFactory::Node(std::string i_Name, engine::SceneObject& i_Parent,
                                           const Placement& i_Placement) {
    engine::SceneObject& object = m_World.CreateObject(std::move(i_Name), &i_Parent);
    engine::UiRect& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchorMin(i_Placement.AnchorMin);
    rect.SetAnchorMax(i_Placement.AnchorMax);
    rect.SetAnchoredPosition(i_Placement.Position);
    rect.SetSizeDelta(i_Placement.Size);
    rect.SetPivot(i_Placement.Pivot);

    // The pivot's place measured from the parent's bottom-left corner, then from the parent's pivot.
    const engine::Vec2 parentSize = SizeOf(&i_Parent);
    // With anchors at (0.5, 1), a centred pivot and a 1080 x 1920 parent this is (540, 1920). An
    // offset of (0, -430) and a parent pivot at the centre then give a local position of (540,
    // 1920) + (0, -430) - (540, 960) = (0, 530).
    const engine::Vec2 anchorPoint = Times(
        i_Placement.AnchorMin + Times(i_Placement.AnchorMax - i_Placement.AnchorMin, i_Placement.Pivot), parentSize);
    const engine::Vec2 local = anchorPoint + i_Placement.Position - Times(PivotOf(i_Parent), parentSize);
    rect.PlaceTransform({local.x, local.y, 0.0f});
    return object;
}

engine::UiImage& UiWidgetFactory::Panel(std::string i_Name, engine::SceneObject& i_Parent,
                                        const Placement& i_Placement, engine::Color i_Color) {
    return Picture(std::move(i_Name), i_Parent, i_Placement, engine::SoftwareRenderer::k_RoundRect, i_Color);
}

engine::UiImage& UiWidgetFactory::Picture(std::string i_Name, engine::SceneObject& i_Parent,
                                          const Placement& i_Placement, std::string i_Sprite, engine::Color i_Color) {
    engine::UiImage& image = Image(std::move(i_Name), i_Parent, i_Placement, i_Color);
    image.SetSprite(std::move(i_Sprite));
    return image;
}

engine::UiLabel& UiWidgetFactory::Label(std::string i_Name, engine::SceneObject& i_Parent, const Placement& i_Placement,
                                        std::string i_Text, int i_FontSize, engine::Color i_Color) {
    engine::UiLabel& label = Node(std::move(i_Name), i_Parent, i_Placement).AddComponent<engine::UiLabel>();
    label.SetText(std::move(i_Text));
    label.SetFontSize(i_FontSize);
    label.SetColor(i_Color);
    return label;
}

engine::UiButton& UiWidgetFactory::Button(std::string i_Name, engine::SceneObject& i_Parent,
                                          const Placement& i_Placement, std::string i_Caption, engine::Color i_Color,
                                          int i_FontSize) {
    engine::UiImage& face = Panel(std::move(i_Name), i_Parent, i_Placement, i_Color);
    // The button component goes on the same object as the face image, so placement, picture and
    // clicks belong to one object and the caption is its child.
    engine::UiButton& button = face.Object().AddComponent<engine::UiButton>();
    // The caption sits on the raised face, above the lip the button stands on.
    constexpr float k_Lip = engine::SoftwareRenderer::k_ButtonLip;
    // The rectangle is shorter than the face by the lip and raised by half of it, which keeps the
    // top edges level. If the lip were 10 on a face 160 high, the caption would be 150 high and
    // span 10 to 160.
    Label("Caption", face.Object(), Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f * k_Lip}, {0.0f, -k_Lip}},
          std::move(i_Caption), i_FontSize);
    return button;
}
