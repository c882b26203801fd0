/*
 * Builds the shop's widgets in code and connects them to the components that run it. Build lays
 * out a panel with two tabs, fills one holder with weapon entries and another with outfit entries,
 * then adds the page controls over both lists. Each entry goes through BuildEntry, which creates
 * the shared widgets and stores pointers to them in the entry's StoreEntry component. GridPlace
 * turns a running position into a place on a page. Clicks reach the components through Ref handles
 * that are checked on each click.
 */
#include "content/StoreBuilder.h"

#include <string>

#include "content/IconSprites.h"
#include "content/ItemLooks.h"
#include "content/ScreenPalette.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/GameConfig.h"
#include "meta/OutfitStore.h"
#include "meta/ShopTabs.h"
#include "meta/StorePages.h"
#include "meta/WeaponStore.h"
#include "ui/HideShowTween.h"
#include "ui/UiManager.h"

namespace {

using namespace screen_palette;
using engine::Color;
using engine::Vec2;
using Placement = UiWidgetFactory::Placement;

Placement At(Vec2 i_Anchor, Vec2 i_Offset, Vec2 i_Size) { return UiWidgetFactory::At(i_Anchor, i_Offset, i_Size); }

// A page of the list: two columns of three entries. The rows fit between the tabs and the close
// control even while the screen's bottom edge is raised above a banner.
constexpr int k_Columns = 2;
// Must stay a multiple of k_Columns, because GridPlace takes the column from the whole position
// and only the row from the position within the page. The same value goes to StorePages, so layout
// and paging agree on where a page ends.
constexpr int k_PageSize = 6;
// The step is larger than the entry by 20 across and 10 down, which are the gaps between
// neighbours. Three rows centred at 601, 963 and 1325 cover 425 to 1501 below the top, just inside
// the viewport panel's 420 to 1512.
constexpr Vec2 k_Entry{510.0f, 352.0f};
constexpr Vec2 k_Step{530.0f, 362.0f};
// The centre of the grid's first row, measured down from the top of the screen.
constexpr float k_GridTop = 601.0f;
// An entry's control (or its tournament-reward mark), measured up from the entry's bottom.
constexpr float k_ControlY = 65.0f;
constexpr float k_ControlHeight = 110.0f;
constexpr Color k_Selected{1.0f, 0.80f, 0.20f, 0.28f};
constexpr Color k_Buy{0.20f, 0.65f, 0.35f};
constexpr Color k_Select{0.22f, 0.48f, 0.85f};

// T is deduced from both the target and the handler, so the two must name the same class: a
// handler declared in StoreEntry needs a StoreEntry reference, not one to a derived store. The
// handler holds a Ref and does nothing if that gives null at the time of the click.
template <class T>
void Wire(engine::UiButton& i_Button, T& i_Target, void (T::*i_Handler)()) {
    i_Button.Clicked.Subscribe([target = engine::Ref<T>(&i_Target), i_Handler] {
        if (T* live = target.Get()) (live->*i_Handler)();
    });
}

// Falls back to a default-constructed configuration when no instance exists, so callers always get
// a valid reference. The fallback is a function static, made on first need and kept, which lets
// Build hold a reference into it.
const GameConfig& Config() {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    static const GameConfig k_Defaults;
    return k_Defaults;
}

// The parts both kinds of entry share, laid out in the entry's box from the top: the picture,
// the name, the price (or the owned mark) and the control (or the selected mark).
void BuildEntry(UiWidgetFactory& i_Ui, engine::SceneObject& i_Entry, StoreEntry& io_Store, const Item& i_Item) {
    // Filled in for every entry, with a translucent colour so that the entry's content stays
    // readable together with it.
    io_Store.SelectedBackground =
        &i_Ui.Panel("SelectedBackground", i_Entry, UiWidgetFactory::Fill(), k_Selected).Object();
    engine::UiImage& rays = i_Ui.Picture("RaysImage", i_Entry, At(k_Top, {0.0f, -80.0f}, {300.0f, 300.0f}),
                                         IconSprites::k_Rays, Color{1.0f, 0.9f, 0.5f, 0.9f});
    rays.Object().SetActive(false);
    io_Store.RaysImage = &rays;
    io_Store.Icon = &i_Ui.Picture("Icon", i_Entry, At(k_Top, {0.0f, -72.0f}, {250.0f, 124.0f}), i_Item.Image);
    i_Ui.Picture("RaretyMark", i_Entry, At({0.0f, 1.0f}, {32.0f, -32.0f}, {36.0f, 36.0f}), engine::SoftwareRenderer::k_Disc,
                 ItemLooks::ForRarety(i_Item.Rarety));
    i_Ui.Label("Name", i_Entry, At(k_Top, {0.0f, -157.0f}, {490.0f, 48.0f}), i_Item.Name, 40);

    // The price, its pop-out copy and the owned mark share this one row. It spans 182 to 230 below
    // the entry's top, and the control starts at 232 (352 - 65 - 55), so a taller row would run
    // into the control.
    const Placement row = At(k_Top, {0.0f, -206.0f}, {490.0f, 48.0f});
    engine::SceneObject& price = i_Ui.Node("PriceDisplay", i_Entry, row);
    i_Ui.Picture("Coin", price, At({0.0f, 0.5f}, {60.0f, 0.0f}, {44.0f, 44.0f}), IconSprites::k_Coin);
    // The text starts empty: only the picture, the rarity colour and the name are taken from the
    // item here.
    io_Store.PriceText = &i_Ui.Label("PriceText", price, At(k_Center, {24.0f, 0.0f}, {400.0f, 48.0f}), "", 44, k_Gold);
    io_Store.PriceDisplay = &price;
    engine::UiLabel& popOut = i_Ui.Label("PriceTextPopOut", i_Entry, row, "", 44, Color::White());
    popOut.Object().SetActive(false);
    io_Store.PriceTextPopOut = &popOut;
    io_Store.PurchasedText = &i_Ui.Label("PurchasedText", i_Entry, row, "OWNED", 42, k_Confirm).Object();

    // The buy control, the select control and the selected mark occupy the same box, so no more
    // than one of them should be visible at a time.
    const Placement control = At(k_Bottom, {0.0f, k_ControlY}, {440.0f, k_ControlHeight});
    engine::UiButton& buy = i_Ui.Button("BuyButton", i_Entry, control, "BUY", k_Buy, 56);
    Wire(buy, io_Store, &StoreEntry::PurchaseOrSelect);
    io_Store.BuyButton = &buy.Object();
    // Relies on the button's caption being its first child; a factory change that puts another
    // child first would break this lookup.
    io_Store.BuyText = buy.Object().Child(0).GetComponent<engine::UiLabel>();
    engine::UiButton& select = i_Ui.Button("SelectButton", i_Entry, control, "SELECT", k_Select, 56);
    // Both controls call the same handler, so the store itself has to decide between buying and
    // selecting.
    Wire(select, io_Store, &StoreEntry::PurchaseOrSelect);
    // The refresh shows one control or mark by the item's state.
    select.Object().SetActive(false);
    io_Store.SelectButton = &select.Object();
    io_Store.SelectedText = &i_Ui.Label("SelectedText", i_Entry, control, "SELECTED", 52, k_Gold).Object();
}

// The grid place of the entry at i_Position.
Placement GridPlace(int i_Position) {
    // Columns sit half a step either side of the centre, at -265 and 265. Position 9 gives column
    // 1 and row 9 % 6 / 2 = 1, the same place as position 3. Entries of different pages therefore
    // overlap unless only one page is shown.
    const int column = i_Position % k_Columns;
    const int row = i_Position % k_PageSize / k_Columns;
    return At(k_Top, {k_Step.x * (static_cast<float>(column) - 0.5f), -k_GridTop - k_Step.y * static_cast<float>(row)},
              k_Entry);
}

} // namespace

void StoreBuilder::Build(engine::SceneObject& i_Screen, engine::UiButton& i_CloseButton) {
    // Everything but the close control slides in and out with the panel.
    engine::SceneObject& panel = m_Ui.Node("ShopPanel", i_Screen, UiWidgetFactory::Fill());
    // The tween is a component of the screen, while the object it is given to move is the panel
    // beneath it.
    HideShowTween& slide = i_Screen.AddComponent<HideShowTween>();
    slide.Panel = panel.GetComponent<engine::UiRect>();
    m_Manager.ShopTween = &slide;
    i_CloseButton.Clicked.Subscribe([tween = engine::Ref<HideShowTween>(&slide)] {
        if (HideShowTween* live = tween.Get()) live->HidePanel();
    });
    m_Ui.Label("Title", panel, At(k_Top, {0.0f, -205.0f}, {700.0f, 110.0f}), "Shop", 96, k_Gold);

    ShopTabs& tabs = panel.AddComponent<ShopTabs>();
    tabs.GunBGSprite = engine::SoftwareRenderer::k_RoundRect;
    tabs.SkinBGSprite = engine::SoftwareRenderer::k_RoundRect;
    engine::UiImage& viewport = m_Ui.Panel("ViewportBG", panel, At(k_Top, {0.0f, -966.0f}, {1070.0f, 1092.0f}), k_Panel);
    tabs.ViewportBG = &viewport;

    // The tab controls, and the marks under the open one.
    engine::SceneObject& marks = m_Ui.Node("OverTabs", panel, At(k_Top, {0.0f, -424.0f}, {1000.0f, 12.0f}));
    const char* const k_TabNames[] = {"Guns", "Outfits"};
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -250.0f : 250.0f;
        // The first tab starts in the enabled colour, matching the outfit holder being switched
        // off further down. Both tabs are 480 wide and centred 250 either side of the middle,
        // leaving a gap of 20.
        engine::UiButton& tab = m_Ui.Button(std::string(k_TabNames[i]) + "Tab", panel, At(k_Top, {x, -340.0f}, {480.0f, 150.0f}),
                                            k_TabNames[i], i == 0 ? Config().HUD.ShopTabEnabledColor
                                                                  : Config().HUD.ShopTabDisabledColor,
                                            60);
        tabs.TabBGImages.emplace_back(tab.Object().GetComponent<engine::UiImage>());
        Wire(tab, tabs, i == 0 ? &ShopTabs::OpenGunTab : &ShopTabs::OpenSkinTab);
        // The index i is captured by value and must match the order of TabContents: 0 for guns, 1
        // for outfits.
        tab.Clicked.Subscribe([target = engine::Ref<ShopTabs>(&tabs), i] {
            if (ShopTabs* live = target.Get()) live->OpenTab(i);
        });
        m_Ui.Picture("Mark", marks, At(k_Center, {x, 0.0f}, {440.0f, 12.0f}), engine::SoftwareRenderer::k_Pill, k_Gold);
    }
    tabs.OverTabs = &marks;

    const LevelsVariablesEditor& levels = Config().Levels;
    engine::SceneObject& guns = m_Ui.Node("GunContentHolder", panel, UiWidgetFactory::Fill());
    int position = 0;
    // Captures position by reference, so numbering runs on from the regular guns into the special
    // ones. With 8 regular guns, the first special gun gets position 8, which is the second page's
    // row 1, column 0.
    const auto weapon = [&](const Gun& i_Gun) {
        engine::SceneObject& entry = m_Ui.Panel("WeaponEntry" + std::to_string(position), guns, GridPlace(position), k_Field)
                                         .Object();
        WeaponStore& store = entry.AddComponent<WeaponStore>();
        BuildEntry(m_Ui, entry, store, i_Gun);
        // Takes the place of the controls at the bottom of the entry and starts hidden. Only
        // weapon entries get this mark, so it is built here and not in BuildEntry.
        engine::SceneObject& badge = m_Ui.Node("TournamentReward", entry, At(k_Bottom, {0.0f, k_ControlY}, {480.0f, k_ControlHeight}));
        m_Ui.Picture("Badge", badge, At({0.0f, 0.5f}, {64.0f, 0.0f}, {100.0f, 100.0f}), ItemLooks::k_Badge, k_Gold);
        m_Ui.Label("Text", badge, At(k_Center, {50.0f, 26.0f}, {360.0f, 50.0f}), "Tournament", 46, k_Gold);
        m_Ui.Label("Text2", badge, At(k_Center, {50.0f, -26.0f}, {360.0f, 50.0f}), "reward only", 46, k_Gold);
        badge.SetActive(false);
        store.TournamentReward = &badge;
        ++position;
    };
    for (const Gun& gun : levels.Guns) weapon(gun);
    for (const Gun& gun : levels.SpecialGuns) weapon(gun);

    engine::SceneObject& skins = m_Ui.Node("SkinContentHolder", panel, UiWidgetFactory::Fill());
    // Outfits have a holder of their own, so their numbering and their pages start again from the
    // first grid place.
    position = 0;
    for (const Skin& skin : levels.Skins) {
        engine::SceneObject& entry = m_Ui.Panel("OutfitEntry" + std::to_string(position), skins, GridPlace(position), k_Field)
                                         .Object();
        BuildEntry(m_Ui, entry, entry.AddComponent<OutfitStore>(), skin);
        ++position;
    }
    skins.SetActive(false);
    tabs.GunContentHolder = &guns;
    tabs.SkinContentHolder = &skins;
    // The order here, in StorePages::Lists and in the tab loop has to stay the same, since tabs
    // and lists are matched by index.
    tabs.TabContents = {&guns, &skins};

    // The page controls beside the close control, and the page shown in the title row.
    StorePages& pages = panel.AddComponent<StorePages>();
    pages.Lists = {&guns, &skins};
    pages.PageSize = k_PageSize;
    pages.PageText = &m_Ui.Label("PageText", panel, At(k_TopRight, {-120.0f, -205.0f}, {200.0f, 90.0f}), "1/1", 56);
    // The page buttons are children of the screen, not of the panel handed to the tween, so they
    // are placed independently of it.
    Wire(m_Ui.Button("PreviousPageButton", i_Screen, At(k_BottomLeft, {100.0f, 170.0f}, {150.0f, 150.0f}), "<", k_Neutral, 80),
         pages, &StorePages::PreviousPage);
    Wire(m_Ui.Button("NextPageButton", i_Screen, At(k_BottomRight, {-100.0f, 170.0f}, {150.0f, 150.0f}), ">", k_Neutral, 80),
         pages, &StorePages::NextPage);
    // A separate loop is needed because StorePages is created only after the tabs. Each tab image
    // shares its object with the tab's button, which is how the button is found again. The refresh
    // is subscribed after the handlers that open a tab, so that the page shown can follow the
    // newly opened list.
    for (engine::UiImage* tab : {tabs.TabBGImages[0].Get(), tabs.TabBGImages[1].Get()})
        tab->Object().GetComponent<engine::UiButton>()->Clicked.Subscribe([target = engine::Ref<StorePages>(&pages)] {
            if (StorePages* live = target.Get()) live->Refresh();
        });
}
