#include "content/MoneyPileBuilder.h"

#include <string>

#include "content/UiWidgetFactory.h"
#include "engine/core/World.h"
#include "engine/render/MeshShape.h"
#include "meta/MoneyBillUI.h"
#include "meta/MoneyFx.h"
#include "meta/MoneyStack.h"

namespace {

constexpr engine::Vec3 k_BillSize{0.18f, 0.05f, 0.09f};
constexpr engine::Vec3 k_GoldSize{0.22f, 0.07f, 0.11f};
constexpr engine::Vec3 k_CaseSize{0.5f, 0.3f, 0.12f};
// The table's felt lies this far below the pile's place; each pool node sits so that its first layer
// rests on it.
constexpr float k_TableTopBelowPlace = 0.035f;

constexpr engine::Color k_BillGreen{0.24f, 0.60f, 0.30f};
constexpr engine::Color k_GoldYellow{1.0f, 0.78f, 0.18f};
constexpr engine::Color k_CaseBrown{0.30f, 0.18f, 0.10f};
constexpr engine::Color k_NoteGreen{0.30f, 0.72f, 0.36f};

constexpr engine::Vec2 k_NoteSize{90.0f, 45.0f};
// The two landing points lie this far left-below and right-above the coin icon's centre.
constexpr engine::Vec2 k_LandingOffset{22.0f, 6.0f};

engine::SceneObject& Piece(engine::SceneObject& i_Parent, const std::string& i_Name, engine::Vec3 i_Local,
                           engine::Vec3 i_Size, engine::Color i_Colour) {
    engine::SceneObject& piece = i_Parent.GetWorld().CreateObject(i_Name, &i_Parent);
    piece.SetLocalPosition(i_Local);
    // Drawn only: the pile is scenery on the table, so it neither catches falling duelists nor
    // stands in the way of a shot's aim ray.
    piece.AddComponent<engine::MeshShape>(engine::ShapeDesc::Box(i_Size), i_Colour);
    return piece;
}

// A pool node at i_Local with i_Count hidden pieces; the pile places them as they are shown.
engine::SceneObject& Pool(engine::SceneObject& i_Place, const char* i_Name, engine::Vec3 i_Local, int i_Count,
                          const char* i_PieceName, engine::Vec3 i_Size, engine::Color i_Colour) {
    engine::SceneObject& pool = i_Place.GetWorld().CreateObject(i_Name, &i_Place);
    pool.SetLocalPosition(i_Local);
    for (int i = 0; i < i_Count; ++i)
        Piece(pool, i_PieceName + std::to_string(i), {}, i_Size, i_Colour).SetActive(false);
    return pool;
}

} // namespace

MoneyStack& MoneyPileBuilder::BuildPile(engine::SceneObject& i_Place, bool i_StartScreen) {
    MoneyStack& stack = i_Place.AddComponent<MoneyStack>();
    stack.StartScreen = i_StartScreen;
    // The layouts leave a little room between neighbours and lay each layer flat on the last.
    stack.BillsLayout = {3, 2, {k_BillSize.x + 0.01f, k_BillSize.y, k_BillSize.z + 0.01f}};
    stack.GoldLayout = {2, 2, {k_GoldSize.x + 0.01f, k_GoldSize.y, k_GoldSize.z + 0.01f}};
    stack.SmallBills = &Pool(i_Place, "SmallBills", {-0.2f, k_BillSize.y * 0.5f - k_TableTopBelowPlace, 0.0f},
                             k_NoteBundles, "Bundle", k_BillSize, k_BillGreen);
    stack.BigMoney = &Pool(i_Place, "BigMoney", {0.35f, k_GoldSize.y * 0.5f - k_TableTopBelowPlace, 0.0f},
                           k_GoldBars, "GoldBar", k_GoldSize, k_GoldYellow);
    // Behind the pile as the camera sees the table.
    stack.SuitCase = &Piece(i_Place, "SuitCase", {0.0f, k_CaseSize.y * 0.5f - k_TableTopBelowPlace, 0.45f},
                            k_CaseSize, k_CaseBrown);
    return stack;
}

MoneyFx& MoneyPileBuilder::BuildMoneyFx(UiWidgetFactory& i_Ui, engine::SceneObject& i_Screen,
                                        engine::SceneObject& i_CoinIcon) {
    using Placement = UiWidgetFactory::Placement;
    engine::SceneObject& root = i_Ui.Node("MoneyFx", i_Screen, UiWidgetFactory::Fill());
    MoneyFx& fx = root.AddComponent<MoneyFx>();

    // The screen covers the reference screen, so a place measured from its bottom-left corner is a
    // world position in reference pixels.
    const engine::Vec3 coin = i_CoinIcon.Position();
    const engine::Vec2 landingA{coin.x - k_LandingOffset.x, coin.y - k_LandingOffset.y};
    const engine::Vec2 landingB{coin.x + k_LandingOffset.x, coin.y + k_LandingOffset.y};
    const Placement pointA = UiWidgetFactory::At({0.0f, 0.0f}, landingA, {1.0f, 1.0f});
    const Placement pointB = UiWidgetFactory::At({0.0f, 0.0f}, landingB, {1.0f, 1.0f});
    engine::SceneObject& targetA = i_Ui.Node("TargetA", root, pointA);
    engine::SceneObject& targetB = i_Ui.Node("TargetB", root, pointB);

    // The notes alone under one parent: which landing point a note takes follows its sibling place.
    engine::SceneObject& notes = i_Ui.Node("MoneyBills", root, UiWidgetFactory::Fill());
    for (int i = 0; i < k_Notes; ++i) {
        const engine::Vec2 rest = i % 2 == 1 ? landingB : landingA;
        engine::UiImage& note =
            i_Ui.Image("Note" + std::to_string(i), notes, UiWidgetFactory::At({0.0f, 0.0f}, rest, k_NoteSize), k_NoteGreen);
        MoneyBillUI& bill = note.Object().AddComponent<MoneyBillUI>();
        bill.TargetA = &targetA;
        bill.TargetB = &targetB;
        note.Object().SetActive(false);
        fx.MoneyBills.emplace_back(&bill);
    }
    return fx;
}
