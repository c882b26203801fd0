// Cost of drawing one frame of the UI in the software renderer at the reference size 1080 x 1920:
// one screen of 40 widgets (a backdrop, panels, buttons with captions, labels, striped images and
// a partly filled bar) under a translucent overlay screen, as a menu over the duel table.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace {

using namespace engine;

class StripedImage : public UiImage {};

SceneObject& Node(World& i_World, std::string i_Name, SceneObject& i_Parent, Vec2 i_Centre, Vec2 i_Size) {
    SceneObject& object = i_World.CreateObject(std::move(i_Name), &i_Parent);
    UiRect& rect = object.AddComponent<UiRect>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetAnchoredPosition(i_Centre);
    rect.SetSizeDelta(i_Size);
    return object;
}

SceneObject& Screen(World& i_World, std::string i_Name, SceneObject& i_Canvas, int i_Order, Color i_Backdrop) {
    SceneObject& root = i_World.CreateObject(std::move(i_Name), &i_Canvas);
    UiRect& rect = root.AddComponent<UiRect>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({});
    root.AddComponent<UiScreen>().SetSortOrder(i_Order);
    root.AddComponent<UiImage>().SetColor(i_Backdrop);
    return root;
}

// 40 widgets on the menu; returns how many were made.
int BuildMenu(World& i_World) {
    SceneObject& canvas = i_World.CreateObject("Canvas");
    canvas.AddComponent<UiRect>().SetSizeDelta(UiLayout::k_ReferenceSize);
    SceneObject& menu = Screen(i_World, "Menu", canvas, 0, {0.09f, 0.10f, 0.14f, 0.97f});
    int widgets = 1;
    SceneObject& panel = Node(i_World, "Panel", menu, {540, 1000}, {960, 1400});
    panel.AddComponent<UiImage>().SetColor({0.16f, 0.18f, 0.24f, 0.96f});
    ++widgets;
    UiLabel& title = Node(i_World, "Title", menu, {540, 1800}, {1000, 160}).AddComponent<UiLabel>();
    title.SetText("Choose your country");
    title.SetFontSize(96);
    ++widgets;
    for (int i = 0; i < 8; ++i) { // buttons: a face and a caption each
        SceneObject& face = Node(i_World, "Button" + std::to_string(i), panel,
                                 {static_cast<float>(260 + 440 * (i % 2)), static_cast<float>(200 + 170 * (i / 2))},
                                 {400, 140});
        face.AddComponent<UiImage>().SetColor({0.85f, 0.27f, 0.20f});
        face.AddComponent<UiButton>();
        UiLabel& caption = Node(i_World, "Caption", face, {200, 70}, {400, 140}).AddComponent<UiLabel>();
        caption.SetText("Option " + std::to_string(i));
        caption.SetFontSize(64);
        widgets += 2;
    }
    for (int i = 0; i < 10; ++i) { // striped images with a name label beside each
        const Vec2 at{static_cast<float>(120 + 200 * (i % 5)), static_cast<float>(1000 + 180 * (i / 5))};
        Node(i_World, "Flag" + std::to_string(i), panel, at, {150, 100}).AddComponent<StripedImage>();
        UiLabel& name = Node(i_World, "Name" + std::to_string(i), panel, at - Vec2{0, 80}, {180, 50})
                            .AddComponent<UiLabel>();
        name.SetText("Country " + std::to_string(i));
        name.SetFontSize(34);
        widgets += 2;
    }
    SceneObject& bar = Node(i_World, "Bar", menu, {540, 120}, {900, 60});
    bar.AddComponent<UiImage>().SetColor({0.06f, 0.07f, 0.09f});
    Node(i_World, "Fill", bar, {450, 30}, {900, 60}).AddComponent<UiImage>().SetFillAmount(0.6f);
    widgets += 2;
    Screen(i_World, "Overlay", canvas, 10, {0.0f, 0.0f, 0.0f, 0.35f});
    return widgets + 1;
}

void BM_RenderMenuFrame(benchmark::State& io_State) {
    World world;
    const int widgets = BuildMenu(world);
    SoftwareRenderer renderer(1080, 1920);
    renderer.SetStripeSource([](const UiImage& i_Image, UiStripes& o_Stripes) {
        if (!dynamic_cast<const StripedImage*>(&i_Image)) return false;
        o_Stripes.Vertical = true;
        o_Stripes.Colors = {{0.0f, 0.3f, 0.7f}, {1, 1, 1}, {0.8f, 0.1f, 0.1f}};
        return true;
    });
    for (auto _ : io_State) benchmark::DoNotOptimize(renderer.Render(world).Data());
    io_State.counters["widgets"] = widgets;
}
BENCHMARK(BM_RenderMenuFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
