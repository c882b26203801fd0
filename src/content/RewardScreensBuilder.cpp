/*
 * Builds the widgets of the reward screens in code and hands them to the components that run them.
 * Apart from the match-won chest, which is a bare component, the Build methods add a component to
 * a root, make widgets through the shared factory, store them in the component's public fields and
 * subscribe its methods to button clicks. Later changes of state are left to those components.
 * BuildRewardPopUp finds the Chests component through the manager, so BuildChests must have run
 * and the manager's ChestsCanvas must be set before it. Widgets made later lie over earlier
 * siblings, so the order of creation matters.
 */
#include "content/RewardScreensBuilder.h"

#include <cmath>
#include <string>

#include "content/IconSprites.h"
#include "content/ItemLooks.h"
#include "content/ScreenPalette.h"
#include "engine/core/World.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/GameConfig.h"
#include "meta/Chests.h"
#include "meta/HappyWheel.h"
#include "meta/MatchRewardChest.h"
#include "meta/RewardItem.h"
#include "meta/SpecialRewardChests.h"
#include "meta/TournamentReward.h"
#include "ui/OnEnableSpinRays.h"
#include "ui/UiManager.h"

namespace {

using namespace screen_palette;
using engine::Color;
using engine::Vec2;
using Placement = UiWidgetFactory::Placement;

// The anchor is a fraction of the parent, the offset counts from that anchor in reference pixels.
// Offsets grow to the right and upwards, which is why widgets hung from a top anchor have a
// negative y and those on a bottom anchor a positive one.
Placement At(Vec2 i_Anchor, Vec2 i_Offset, Vec2 i_Size) { return UiWidgetFactory::At(i_Anchor, i_Offset, i_Size); }

constexpr Color k_Video{0.85f, 0.45f, 0.15f};
// The fourth value is the opacity: rays at 0.35 let the panel show through, the dim at 0.75 leaves
// the screen below faintly visible, and the menu colour at 0.97 all but covers it.
constexpr Color k_Rays{1.0f, 0.9f, 0.5f, 0.35f};
constexpr Color k_Dim{0.0f, 0.0f, 0.0f, 0.75f};
constexpr Color k_Menu{0.09f, 0.10f, 0.14f, 0.97f};
// AnchorBox divides by this size, so it must stay the size the factory lays screens out in;
// otherwise the start boxes would no longer lie over the chest pictures.
constexpr Vec2 k_Reference = UiWidgetFactory::k_ReferenceSize;

// Calls a member of a component when the button is clicked, while the component lives.
template <class T>
void Wire(engine::UiButton& i_Button, T& i_Target, void (T::*i_Handler)()) {
    // The lambda outlives this call, so it holds a Ref and not the reference itself: once the
    // component is destroyed, Get gives null and the click does nothing. The handler is a member
    // pointer without arguments, so it can't learn from the call which button was clicked.
    i_Button.Clicked.Subscribe([target = engine::Ref<T>(&i_Target), i_Handler] {
        if (T* live = target.Get()) (live->*i_Handler)();
    });
}

// A rectangle on i_Screen (which covers the reference screen) over the box of the given centre
// and size in reference pixels, by its anchors alone: where an opening chest starts or ends.
engine::UiRect& AnchorBox(UiWidgetFactory& i_Ui, engine::SceneObject& i_Screen, std::string i_Name, Vec2 i_Centre,
                          Vec2 i_Size) {
    // Half the size is taken from and added to the centre, then divided by the reference size to
    // give fractions of the screen. A box half as wide as the reference and centred on it runs
    // from 0.5 - 0.25 = 0.25 to 0.5 + 0.25 = 0.75 in x. The centre counts from the lower left
    // corner, not from the middle as the offsets given to At(k_Center, ...) do.
    const Vec2 min{(i_Centre.x - 0.5f * i_Size.x) / k_Reference.x, (i_Centre.y - 0.5f * i_Size.y) / k_Reference.y};
    const Vec2 max{(i_Centre.x + 0.5f * i_Size.x) / k_Reference.x, (i_Centre.y + 0.5f * i_Size.y) / k_Reference.y};
    return *i_Ui.Node(std::move(i_Name), i_Screen, Placement{min, max, {}, {}}).GetComponent<engine::UiRect>();
}

// A chest that moves from its start box to its end box while it opens; hidden until then.
engine::UiRect& OpeningChest(UiWidgetFactory& i_Ui, engine::SceneObject& i_Screen, std::string i_Name,
                             const engine::UiRect& i_Start, const std::string& i_Sprite, engine::UiImage*& o_Image) {
    // Takes over the anchors of the start box, again with zero offset and size, so the chest first
    // appears exactly where that box lies.
    engine::SceneObject& chest =
        i_Ui.Node(std::move(i_Name), i_Screen, Placement{i_Start.AnchorMin(), i_Start.AnchorMax(), {}, {}});
    // The picture fills its parent, so it grows with the chest's rectangle and needs no motion of
    // its own. It is handed out separately because the owner keeps the image beside the rectangle,
    // along with a closed and an open sprite.
    o_Image = &i_Ui.Picture("Image", chest, UiWidgetFactory::Fill(), i_Sprite);
    chest.SetActive(false);
    return *chest.GetComponent<engine::UiRect>();
}

// A button in the video colour with a camera-side icon slot at its left edge. Captions passed in
// start with spaces to keep the words off the icon.
engine::UiButton& VideoButton(UiWidgetFactory& i_Ui, engine::SceneObject& i_Parent, std::string i_Name,
                              const Placement& i_Placement, std::string i_Caption, int i_FontSize = 52) {
    engine::UiButton& button = i_Ui.Button(std::move(i_Name), i_Parent, i_Placement, std::move(i_Caption), k_Video,
                                           i_FontSize);
    // Anchored to the middle of the left edge: centred 52 in and 64 wide, the icon covers 20 to 84
    // from that edge. A longer caption or larger font must still leave that strip free.
    i_Ui.Picture("VideoIcon", button.Object(), At({0.0f, 0.5f}, {52.0f, 6.0f}, {64.0f, 64.0f}), IconSprites::k_Video);
    return button;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Chest screen

void RewardScreensBuilder::BuildChests(engine::SceneObject& i_Screen, engine::SceneObject& i_BackButton) {
    // The component goes on the screen itself and is filled field by field below. Two texts, the
    // countdowns, go to the manager instead, since they are fields of UiManager.
    Chests& chests = i_Screen.AddComponent<Chests>();
    chests.BackButton = &i_BackButton;
    constexpr Vec2 k_PanelSize{500.0f, 860.0f};
    constexpr float k_PanelY = 40.0f;
    constexpr float k_PictureY = 170.0f;
    constexpr Vec2 k_Picture{260.0f, 260.0f};
    // Makes the parts both chest panels share: frame, caption and closed chest picture. The caller
    // adds the controls that differ.
    const auto panel = [&](std::string i_Name, float i_X, std::string i_Caption, const char* i_Sprite) -> engine::SceneObject& {
        engine::SceneObject& root =
            m_Ui.Panel(std::move(i_Name), i_Screen, At(k_Center, {i_X, k_PanelY}, k_PanelSize), k_Panel).Object();
        m_Ui.Label("Caption", root, At(k_Top, {0.0f, -70.0f}, {460.0f, 90.0f}), std::move(i_Caption), 56, k_Gold);
        // The picture's place is given relative to the screen's middle but set relative to the
        // panel's: 170 - 40 = 130 above the panel's centre. The start boxes further down use the
        // same 170, so changing either constant moves picture and box together.
        m_Ui.Picture("Picture", root, At(k_Center, {0.0f, k_PictureY - k_PanelY + 0.0f}, k_Picture), i_Sprite);
        return root;
    };
    // With panels 500 wide, centres at -262 and 262 leave a gap of 24 between them: the left one
    // ends at -12, the right one starts at 12. The values are used again for the start boxes.
    const float dailyX = -262.0f;
    const float adX = 262.0f;
    engine::SceneObject& daily = panel("DailyChestPanel", dailyX, "Daily chest", IconSprites::k_Chest);
    engine::SceneObject& ad = panel("AdChestPanel", adX, "Video chest", IconSprites::k_Chest);

    // The daily chest: ready with its open control, or the time until the next one.
    chests.DailyChestAvailabeNow =
        &m_Ui.Label("DailyChestAvailabeNow", daily, At(k_Center, {0.0f, -110.0f}, {460.0f, 80.0f}), "Ready!", 56, k_Confirm)
             .Object();
    engine::UiButton& openDaily =
        m_Ui.Button("DailyChestOpenButton", daily, At(k_Bottom, {0.0f, 110.0f}, {400.0f, 150.0f}), "Open", k_Confirm);
    Wire(openDaily, chests, &Chests::OpenDailyChest);
    chests.DailyChestOpenButton = &openDaily.Object();
    // Caption and countdown sit under one node, so a single SetActive on DailyChestTimer shows or
    // hides both. The node shares the lower part of the panel with the open button.
    engine::SceneObject& dailyTimer = m_Ui.Node("DailyChestTimer", daily, At(k_Bottom, {0.0f, 190.0f}, {460.0f, 300.0f}));
    m_Ui.Label("Caption", dailyTimer, At(k_Top, {0.0f, -50.0f}, {460.0f, 70.0f}), "Next chest in", 44);
    m_Manager.DailyChestTimerText =
        &m_Ui.Label("DailyChestTimerText", dailyTimer, At(k_Center, {0.0f, -20.0f}, {460.0f, 100.0f}), "", 60, k_Gold);
    chests.DailyChestTimer = &dailyTimer;

    // The ad chest: the videos counter, then a watch control, a countdown or the open control.
    engine::SceneObject& counter = m_Ui.Node("WatchedAdsCounter", ad, At(k_Center, {0.0f, -75.0f}, {440.0f, 110.0f}));
    engine::SceneObject& track =
        m_Ui.Picture("Track", counter, At(k_Top, {0.0f, -20.0f}, {400.0f, 36.0f}), engine::SoftwareRenderer::k_Pill, k_Field)
            .Object();
    // The bar covers the whole track and shows progress through its fill amount, not its width. It
    // starts empty, to agree with the 0/0 text until real counts are set.
    engine::UiImage& fill = m_Ui.Picture("WatchedAdsFillBar", track, UiWidgetFactory::Fill(),
                                         engine::SoftwareRenderer::k_Pill, k_Gold);
    fill.SetFillAmount(0.0f);
    chests.WatchedAdsFillBar = &fill;
    chests.WatchedAdsText =
        &m_Ui.Label("WatchedAdsText", counter, At(k_Bottom, {0.0f, 28.0f}, {440.0f, 60.0f}), "0/0", 44);
    chests.WatchedAdsCounter = &counter;
    chests.AdChestAvailabeNow =
        &m_Ui.Label("AdChestAvailabeNow", ad, At(k_Center, {0.0f, -175.0f}, {460.0f, 80.0f}), "Ready!", 56, k_Confirm)
             .Object();
    engine::UiButton& openAd =
        m_Ui.Button("AdChestOpenButton", ad, At(k_Bottom, {0.0f, 110.0f}, {400.0f, 150.0f}), "Open", k_Confirm);
    Wire(openAd, chests, &Chests::OpenAdChest);
    // The refresh shows one of the ad chest's controls by its state.
    openAd.Object().SetActive(false);
    chests.AdChestOpenButton = &openAd.Object();
    // Has the same place and size as the open button, so the two must not be shown together; that
    // is why the open button was switched off above.
    engine::UiButton& watch =
        VideoButton(m_Ui, ad, "AdChestWatchButton", At(k_Bottom, {0.0f, 110.0f}, {400.0f, 150.0f}), "   Watch");
    Wire(watch, chests, &Chests::WatchAd);
    chests.AdChestWatchButton = &watch.Object();
    engine::SceneObject& adTimer = m_Ui.Node("AdChestWatchTimer", ad, At(k_Bottom, {0.0f, 150.0f}, {460.0f, 220.0f}));
    m_Ui.Label("Caption", adTimer, At(k_Top, {0.0f, -40.0f}, {460.0f, 70.0f}), "Next video in", 44);
    m_Manager.AdChestTimerText =
        &m_Ui.Label("AdChestTimerText", adTimer, At(k_Center, {0.0f, -30.0f}, {460.0f, 100.0f}), "", 60, k_Gold);
    chests.AdChestWatchTimer = &adTimer;

    // The opening: each chest grows from its picture to the middle of the screen.
    const float pictureY = 0.5f * k_Reference.y + k_PictureY;
    // The box lies over the daily picture. Half the reference size turns the offset from the
    // middle into the corner-based centre AnchorBox expects, and k_Picture gives it the picture's
    // 260 by 260 size.
    engine::UiRect& dailyStart = AnchorBox(m_Ui, i_Screen, "DailyChestStartPos",
                                           {0.5f * k_Reference.x + dailyX, pictureY}, k_Picture);
    engine::UiRect& adStart = AnchorBox(m_Ui, i_Screen, "AdvChestStartPos", {0.5f * k_Reference.x + adX, pictureY}, k_Picture);
    // Both chests end in the same place, 80 above the middle of the screen, and grow from 260 to
    // 560, a little more than double.
    const Vec2 endCentre{0.5f * k_Reference.x, 0.5f * k_Reference.y + 80.0f};
    chests.DailyChestStartPos = &dailyStart;
    chests.AdvChestStartPos = &adStart;
    chests.DailyChestEndPos = &AnchorBox(m_Ui, i_Screen, "DailyChestEndPos", endCentre, {560.0f, 560.0f});
    chests.AdvChestEndPos = &AnchorBox(m_Ui, i_Screen, "AdvChestEndPos", endCentre, {560.0f, 560.0f});
    // A dark veil behind the opening chest keeps it clear of the panels.
    engine::UiImage* image = nullptr;
    // OpeningChest writes the new picture into image, and the same variable serves both chests, so
    // each result must be stored before the next call overwrites it.
    chests.DailyChest = &OpeningChest(m_Ui, i_Screen, "DailyChest", dailyStart, IconSprites::k_Chest, image);
    chests.DailyChestImage = image;
    chests.AdvChest = &OpeningChest(m_Ui, i_Screen, "AdvChest", adStart, IconSprites::k_Chest, image);
    chests.AdvChestImage = image;
    // Both chests on this screen share one pair of sprites, unlike the reward chests after a
    // tournament, which have a pair each.
    chests.DailyChestClosedSprite = chests.AdvChestClosedSprite = IconSprites::k_Chest;
    chests.DailyChestOpenSprite = chests.AdvChestOpenSprite = ItemLooks::k_ChestOpen;
}

// ---------------------------------------------------------------------------------------------
// Reward pop-up

void RewardScreensBuilder::BuildRewardPopUp(engine::SceneObject& i_Canvas) {
    engine::SceneObject& root = m_Ui.Screen("RewardItemCanvas", i_Canvas, 35, k_Dim);
    ::RewardItem& popUp = root.AddComponent<::RewardItem>();
    engine::SceneObject& panel = m_Ui.Panel("Panel", root, At(k_Center, {0.0f, 40.0f}, {900.0f, 1000.0f}), k_Panel).Object();
    m_Ui.Label("Title", panel, At(k_Top, {0.0f, -90.0f}, {860.0f, 120.0f}), "You got", 80, k_Gold);
    // Made before the item's images so that the fan lies behind them, and centred on the same
    // point, 110 above the panel's centre.
    engine::SceneObject& rays =
        m_Ui.Picture("RewardPanelRays", panel, At(k_Center, {0.0f, 110.0f}, {640.0f, 640.0f}), IconSprites::k_Rays, k_Rays)
            .Object();
    OnEnableSpinRays& spin = rays.AddComponent<OnEnableSpinRays>();
    // One turn takes six seconds; linear easing keeps the speed even, where a curved one would
    // slow and quicken within each turn.
    spin.FullSpinDuration = 6.0f;
    spin.EaseType = engine::Ease::Linear;
    // The shadow has the item's size of 380 but sits 12 to the right and 12 lower (98 against
    // 110). It must be made before ItemImage to lie under it. Both images, like the rarity and
    // name labels, get their content when a reward is shown.
    popUp.ItemShadowImage =
        &m_Ui.Picture("ItemShadowImage", panel, At(k_Center, {12.0f, 98.0f}, {380.0f, 380.0f}), "",
                      Color{0.0f, 0.0f, 0.0f, 0.45f});
    popUp.ItemImage = &m_Ui.Picture("ItemImage", panel, At(k_Center, {0.0f, 110.0f}, {380.0f, 380.0f}), "");
    popUp.ItemRarety = &m_Ui.Label("ItemRarety", panel, At(k_Center, {0.0f, -160.0f}, {800.0f, 90.0f}), "", 60, k_Gold);
    popUp.ItemName = &m_Ui.Label("ItemName", panel, At(k_Center, {0.0f, -250.0f}, {860.0f, 100.0f}), "", 72);
    engine::UiButton& claim =
        m_Ui.Button("RewardClaimButton", panel, At(k_Bottom, {0.0f, 120.0f}, {520.0f, 160.0f}), "Claim", k_Confirm);
    Wire(claim, popUp, &::RewardItem::ClaimItem);
    popUp.ClaimButton = &claim.Object();
    // Publishes the pop-up through the manager, where other code can reach it without knowing the
    // widget tree.
    m_Manager.RewardItem = &popUp;
    // The chest screen keeps a reference to this pop-up's rays. If ChestsCanvas is null or carries
    // no Chests component yet, the link is skipped without a message, so the chest screen has to
    // be built first.
    if (Chests* chests = m_Manager.ChestsCanvas ? m_Manager.ChestsCanvas->GetComponent<Chests>() : nullptr)
        chests->RewardPanelRays = &rays;
    // Hidden last, when the widgets are in place; the pop-up stays closed until something
    // activates its root.
    root.SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Prize wheel

void RewardScreensBuilder::BuildWheel(engine::SceneObject& i_Screen) {
    HappyWheel& wheel = i_Screen.AddComponent<HappyWheel>();
    constexpr float k_WheelY = 120.0f;
    constexpr float k_WheelSize = 880.0f;
    // The disc is an object of its own because the amount labels become its children: turning it
    // carries them along, while the pointer and buttons, children of the screen, stay still.
    engine::SceneObject& disc =
        m_Ui.Picture("Wheel", i_Screen, At(k_Center, {0.0f, k_WheelY}, {k_WheelSize, k_WheelSize}), ItemLooks::k_PrizeWheel)
            .Object();
    wheel.Wheel = &disc;
    // Label k lies on segment k, k x 45 degrees clockwise from the top; the labels ride round
    // with the wheel and stay upright.
    constexpr float k_LabelRadius = 0.31f * k_WheelSize;
    for (int k = 0; k < HappyWheel::k_Segments; ++k) {
        // Sine goes to x and cosine to y, which puts angle 0 at the top and counts clockwise. The
        // radius is 0.31 x 880 = 272.8, so label 0 lies at (0, 272.8), label 1 at about (192.9,
        // 192.9) and label 2 at (272.8, 0), on the right. The step of 45 degrees closes the circle
        // for eight segments only.
        const float a = 45.0f * static_cast<float>(k) * engine::k_DegToRad;
        // Added in order, so RewardAmounts[k] is the label of segment k. The amount shown here is
        // a placeholder until the component writes its own.
        wheel.RewardAmounts.emplace_back(&m_Ui.Label("RewardAmount" + std::to_string(k), disc,
                                                     At(k_Center, {k_LabelRadius * std::sin(a), k_LabelRadius * std::cos(a)},
                                                        {250.0f, 80.0f}),
                                                     "$0", 46));
    }
    // Centred 10 inside the wheel's upper rim: 120 + 440 - 10 = 550, with the rim at 560. It marks
    // the segment that stops at the top, matching the label angles that start there.
    wheel.Cursor = &m_Ui.Picture("Cursor", i_Screen, At(k_Center, {0.0f, k_WheelY + 0.5f * k_WheelSize - 10.0f}, {110.0f, 130.0f}),
                                 ItemLooks::k_WheelPointer)
                        .Object();
    engine::UiButton& spin = m_Ui.Button("SpinButton", i_Screen, At(k_Center, {0.0f, -470.0f}, {560.0f, 170.0f}), "Spin",
                                         k_Confirm, 72);
    Wire(spin, wheel, &HappyWheel::Spin);
    wheel.SpinButton = &spin.Object();
    // Relies on the factory making the caption the button's first child. If Button ever adds
    // another child before it, this lookup finds no label.
    wheel.SpinButtonText = spin.Object().Child(0).GetComponent<engine::UiLabel>();
    engine::UiButton& advert =
        VideoButton(m_Ui, i_Screen, "AdvSpinButton", At(k_Center, {0.0f, -470.0f}, {660.0f, 170.0f}), "   Free spin", 64);
    // Both controls call the same Spin, and the click doesn't say which was used; the component
    // has to know from its own state whether the spin needs a video.
    Wire(advert, wheel, &HappyWheel::Spin);
    // The set-up shows one of the two spin controls.
    advert.Object().SetActive(false);
    wheel.AdvSpinButton = &advert.Object();

    // Made after the wheel and the buttons so that it covers them when shown; it stays hidden
    // until a prize is won.
    engine::SceneObject& prize =
        m_Ui.Panel("RewardPanel", i_Screen, At(k_Center, {0.0f, 60.0f}, {820.0f, 620.0f}), k_Panel).Object();
    m_Ui.Label("Title", prize, At(k_Top, {0.0f, -90.0f}, {760.0f, 120.0f}), "You won", 84, k_Gold);
    m_Ui.Picture("Coins", prize, At(k_Center, {0.0f, 60.0f}, {160.0f, 160.0f}), IconSprites::k_Coin);
    wheel.RewardText = &m_Ui.Label("RewardText", prize, At(k_Center, {0.0f, -80.0f}, {760.0f, 120.0f}), "", 96, k_Gold);
    // The claim button isn't kept in a field: it appears and vanishes with the prize panel, its
    // parent.
    Wire(m_Ui.Button("WheelClaimButton", prize, At(k_Bottom, {0.0f, 110.0f}, {480.0f, 150.0f}), "Claim", k_Confirm),
         wheel, &HappyWheel::ClaimReward);
    prize.SetActive(false);
    wheel.RewardPanel = &prize;
}

// ---------------------------------------------------------------------------------------------
// Tournament reward panel

void RewardScreensBuilder::BuildTournamentReward(engine::SceneObject& i_Screen) {
    TournamentReward& panel = i_Screen.AddComponent<TournamentReward>();
    // Stored as an object, not a label, since it is only switched on and off. WinTitle takes the
    // very same place, so it starts hidden and the two must be shown in turn.
    panel.PickRewardText =
        &m_Ui.Label("PickRewardText", i_Screen, At(k_Center, {0.0f, 260.0f}, {1000.0f, 100.0f}), "Pick a chest", 64).Object();
    engine::SceneObject& won =
        m_Ui.Label("WinTitle", i_Screen, At(k_Center, {0.0f, 260.0f}, {1000.0f, 100.0f}), "All rewards taken", 64, k_Gold)
            .Object();
    won.SetActive(false);
    panel.WinTitle = &won;
    // Builds one chest panel with both of its controls. The output parameters are the component's
    // own fields, passed by reference, so the lambda can fill the cosmetic or the gold pair alike.
    const auto chest = [&](std::string i_Name, float i_X, std::string i_Caption, const char* i_Sprite,
                           void (TournamentReward::*i_Open)(), engine::Ref<engine::SceneObject>& o_OpenButton,
                           engine::Ref<engine::SceneObject>& o_WatchButton) -> engine::SceneObject& {
        engine::SceneObject& root =
            m_Ui.Panel(std::move(i_Name), i_Screen, At(k_Center, {i_X, -140.0f}, {480.0f, 640.0f}), k_Panel).Object();
        m_Ui.Label("Caption", root, At(k_Top, {0.0f, -70.0f}, {440.0f, 90.0f}), std::move(i_Caption), 54, k_Gold);
        m_Ui.Picture("Picture", root, At(k_Center, {0.0f, 40.0f}, {280.0f, 280.0f}), i_Sprite);
        engine::UiButton& open =
            m_Ui.Button("OpenButton", root, At(k_Bottom, {0.0f, 100.0f}, {400.0f, 150.0f}), "Open", k_Confirm);
        Wire(open, panel, i_Open);
        o_OpenButton = &open.Object();
        engine::UiButton& watch =
            VideoButton(m_Ui, root, "WatchButton", At(k_Bottom, {0.0f, 100.0f}, {400.0f, 150.0f}), "   Watch AD", 48);
        // The video control calls the same method as the open control, so that method must itself
        // decide whether a video comes first. The two buttons overlap exactly, and the panel
        // starts with the open one showing.
        Wire(watch, panel, i_Open);
        watch.Object().SetActive(false);
        o_WatchButton = &watch.Object();
        return root;
    };
    panel.CosmeticChestPanel = &chest("CosmeticChestPanel", -255.0f, "Special gun", ItemLooks::k_CosmeticChest,
                                      &TournamentReward::OpenCosmeticChest, panel.OpenButtonCosmetic,
                                      panel.WatchButtonCosmetic);
    panel.GoldChestPanel = &chest("GoldChestPanel", 255.0f, "Gold", ItemLooks::k_GoldChest, &TournamentReward::OpenGoldChest,
                                  panel.OpenButtonGold, panel.WatchButtonGold);
}

// ---------------------------------------------------------------------------------------------
// Reward chests after a won tournament

void RewardScreensBuilder::BuildSpecialRewardChests(engine::SceneObject& i_Canvas, engine::SceneObject& i_WonScreen,
                                                    const Placement& i_Placement) {
    // Unlike the reward pop-up, this root is switched off before its component and widgets are
    // added, so they are all created under an inactive object. Its button on the won screen is
    // what activates it.
    engine::SceneObject& root = m_Ui.Screen("SpecialRewardChestsCanvas", i_Canvas, 25, k_Menu);
    root.SetActive(false);
    SpecialRewardChests& chests = root.AddComponent<SpecialRewardChests>();
    engine::UiButton& show =
        m_Ui.Button("RewardChestsButton", i_WonScreen, i_Placement, "Reward chests", screen_palette::k_Gold);
    // The button belongs to the won screen and the root to the canvas, so either can go without
    // the other; the Ref covers a root that is destroyed first.
    show.Clicked.Subscribe([screen = engine::Ref<engine::SceneObject>(&root)] {
        if (engine::SceneObject* live = screen.Get()) live->SetActive(true);
    });

    // Created first among the root's widgets so that the glow lies behind the title, chests and
    // panel.
    engine::UiImage& glow = m_Ui.Picture("BackgroundImage", root, At(k_Center, {0.0f, 100.0f}, {1060.0f, 1060.0f}),
                                         IconSprites::k_Rays, Color{1.0f, 0.85f, 0.4f, 0.6f});
    chests.BackgroundImage = &glow;
    m_Ui.Label("Title", root, At(k_Top, {0.0f, -300.0f}, {1000.0f, 160.0f}), "Reward chests", 96, k_Gold);

    // Lays out one chest with caption, still picture and button, fills the button fields through
    // its output parameters and returns the box the opening chest starts from. i_Name is reused
    // for several widget names, so it is never moved from.
    const auto chest = [&](std::string i_Name, float i_X, std::string i_Caption, const char* i_Closed, const char* i_Open,
                           void (SpecialRewardChests::*i_Handler)(), engine::Ref<engine::SceneObject>& o_Button,
                           engine::Ref<engine::UiLabel>& o_Text) -> engine::UiRect& {
        // The same place as the picture below, counted from the lower left corner: half the
        // reference size plus (i_X, 120). Keep the 120 and the 300 by 300 size equal in both, or
        // the opening chest will jump when it appears.
        const Vec2 centre{0.5f * k_Reference.x + i_X, 0.5f * k_Reference.y + 120.0f};
        m_Ui.Label(i_Name + "Caption", root, At(k_Center, {i_X, 400.0f}, {460.0f, 90.0f}), std::move(i_Caption), 56);
        m_Ui.Picture(i_Name + "Picture", root, At(k_Center, {i_X, 120.0f}, {300.0f, 300.0f}), i_Closed);
        engine::UiButton& button =
            m_Ui.Button(i_Name + "Button", root, At(k_Center, {i_X, -160.0f}, {420.0f, 150.0f}), "OPEN", k_Confirm);
        Wire(button, chests, i_Handler);
        o_Button = &button.Object();
        // The component changes this text, so it needs the label itself, again taken as the
        // button's first child.
        o_Text = button.Object().Child(0).GetComponent<engine::UiLabel>();
        engine::UiRect& start = AnchorBox(m_Ui, root, i_Name + "StartPos", centre, {300.0f, 300.0f});
        (void)i_Open;
        return start;
    };
    engine::UiRect& cosmeticStart =
        chest("CosmeticChest", -255.0f, "Special gun", ItemLooks::k_CosmeticChest, ItemLooks::k_CosmeticChestOpen,
              &SpecialRewardChests::ButtonOpenCosmeticChest, chests.OpenCosmeticChestButton,
              chests.OpenCosmeticChestButtonText);
    engine::UiRect& goldStart = chest("GoldChest", 255.0f, "Gold", ItemLooks::k_GoldChest, ItemLooks::k_GoldChestOpen,
                                      &SpecialRewardChests::ButtonOpenGoldChest, chests.OpenGoldChestButton,
                                      chests.OpenGoldChestButtonText);
    chests.CosmeticChestStartPos = &cosmeticStart;
    chests.GoldChestStartPos = &goldStart;
    // Both chests finish at one point, 60 above the middle, at 600 by 600: twice the size of their
    // pictures.
    const Vec2 endCentre{0.5f * k_Reference.x, 0.5f * k_Reference.y + 60.0f};
    chests.CosmeticChestEndPos = &AnchorBox(m_Ui, root, "CosmeticChestEndPos", endCentre, {600.0f, 600.0f});
    chests.GoldChestEndPos = &AnchorBox(m_Ui, root, "GoldChestEndPos", endCentre, {600.0f, 600.0f});
    engine::UiImage* image = nullptr;
    // Made after the still pictures and buttons, so the growing chest passes over them. As on the
    // chest screen, image must be read before the second call replaces it.
    chests.CosmeticChest = &OpeningChest(m_Ui, root, "CosmeticChest", cosmeticStart, ItemLooks::k_CosmeticChest, image);
    chests.CosmeticChestImage = image;
    chests.GoldChest = &OpeningChest(m_Ui, root, "GoldChest", goldStart, ItemLooks::k_GoldChest, image);
    chests.GoldChestImage = image;
    chests.CosmeticChestClosedSprite = ItemLooks::k_CosmeticChest;
    chests.CosmeticChestOpenSprite = ItemLooks::k_CosmeticChestOpen;
    chests.GoldChestClosedSprite = ItemLooks::k_GoldChest;
    chests.GoldChestOpenSprite = ItemLooks::k_GoldChestOpen;

    // The panel that shows what the chest gave.
    engine::SceneObject& panel = m_Ui.Panel("RewardItemPanel", root, At(k_Center, {0.0f, 40.0f}, {880.0f, 1000.0f}), k_Panel)
                                     .Object();
    // Added to the panel before the badge, image and texts, so that it lies behind them.
    engine::SceneObject& rays =
        m_Ui.Picture("RewardPanelRays", panel, At(k_Center, {0.0f, 130.0f}, {640.0f, 640.0f}), IconSprites::k_Rays, k_Rays)
            .Object();
    chests.RewardPanelRays = &rays;
    chests.RaretyImageBg = &m_Ui.Picture("RaretyImageBg", panel, At(k_Top, {0.0f, -90.0f}, {110.0f, 110.0f}), ItemLooks::k_Badge);
    chests.RewardImage = &m_Ui.Picture("RewardImage", panel, At(k_Center, {0.0f, 130.0f}, {380.0f, 380.0f}), "");
    chests.RaretyText = &m_Ui.Label("RaretyText", panel, At(k_Center, {0.0f, -150.0f}, {800.0f, 90.0f}), "", 64);
    chests.ItemNameText = &m_Ui.Label("ItemNameText", panel, At(k_Center, {0.0f, -250.0f}, {840.0f, 100.0f}), "", 72);
    engine::UiButton& claim =
        m_Ui.Button("ClaimButton", panel, At(k_Bottom, {0.0f, 120.0f}, {520.0f, 160.0f}), "Claim", k_Confirm);
    Wire(claim, chests, &SpecialRewardChests::ClaimReward);
    // This field holds the button's image, whereas BackButton further down holds the object; code
    // that hides or tints them has to allow for the difference.
    chests.ClaimButton = claim.Object().GetComponent<engine::UiImage>();
    // The panel starts hidden. Its rectangle is still fetched afterwards, as the component stays
    // on the inactive object.
    panel.SetActive(false);
    chests.RewardItemPanel = panel.GetComponent<engine::UiRect>();

    // Leaving goes on to the world map, the tournament completed.
    engine::UiButton& back =
        m_Ui.Button("SpecialRewardsBackButton", root, At(k_Bottom, {0.0f, 170.0f}, {600.0f, 160.0f}), "Continue", k_Neutral);
    Wire(back, chests, &SpecialRewardChests::TournamentLevelComplete);
    // A second subscription beside the component's own handler: one click both completes the
    // tournament level and closes this screen.
    back.Clicked.Subscribe([screen = engine::Ref<engine::SceneObject>(&root)] {
        if (engine::SceneObject* live = screen.Get()) live->SetActive(false);
    });
    chests.BackButton = &back.Object();
}

// ---------------------------------------------------------------------------------------------
// Match-won chest

void RewardScreensBuilder::BuildMatchRewardChest(engine::SceneObject& i_RewardPanel) {
    // No widgets are made here and no fields are set; the component starts with its default values
    // on the panel it is given.
    i_RewardPanel.AddComponent<MatchRewardChest>();
}
