/*
 * Builds the whole map under the level-select root in one pass and stores the widgets that change
 * later in a WorldMap component there. Countries are first grouped by continent. A continent's
 * position in that list is the index its card passes to SelectContinent, and a country's position
 * within its continent is what its entry passes to SelectLevel. Progress labels, progress images
 * and continent maps are added in the same continent order, so one index fits them all and the
 * order must not differ between them.
 */
#include "content/WorldMapBuilder.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "content/ScreenPalette.h"
#include "content/UiWidgetFactory.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "game/GameConfig.h"
#include "ui/MapContinentShow.h"
#include "ui/MapScroll.h"
#include "ui/UiFlagImage.h"
#include "ui/UiManager.h"
#include "ui/WorldMap.h"

namespace {

using namespace screen_palette;
using engine::Color;
using engine::Vec2;
using Placement = UiWidgetFactory::Placement;


constexpr Color k_Land{0.20f, 0.42f, 0.30f};
constexpr Color k_Card = k_Panel;
constexpr Color k_BarBack = k_Field;
constexpr Color k_NotWon{0.45f, 0.47f, 0.52f};
constexpr Color k_Won{0.20f, 0.75f, 0.35f};
// The continent maps fade in from clear.
constexpr Color k_MapStart{k_Land.r, k_Land.g, k_Land.b, 0.0f};

// The overview: one card per continent in a row that scrolls sideways.
constexpr Vec2 k_ViewSize{1000.0f, 900.0f};
// A card and its gap take 500 pixels, so two cards need 40 + 2 * 500 = 1040 and already scroll in
// the 1000-pixel view.
constexpr Vec2 k_CardSize{460.0f, 760.0f};
constexpr float k_CardGap = 40.0f;

// A continent map: its countries in a grid.
constexpr Vec2 k_MapSize{1000.0f, 1080.0f};
// The entry offsets in Build subtract 1 from the column to centre the grid, which fits three
// columns only; change both together.
constexpr int k_Columns = 3;
constexpr Vec2 k_EntrySize{300.0f, 250.0f};
// The entry size plus a gap of 20. Three columns take 2 * 320 + 300 = 940 of the map's 1000
// pixels, and four rows take 20 + 3 * 270 + 250 = 1080, its full height.
constexpr Vec2 k_EntryStep{320.0f, 270.0f};
constexpr Vec2 k_MarkerSize{56.0f, 56.0f};

constexpr int k_TitleFont = 72;

Placement At(Vec2 i_Anchor, Vec2 i_Offset, Vec2 i_Size) { return UiWidgetFactory::At(i_Anchor, i_Offset, i_Size); }

struct Continent {
    std::string Name;
    // Points into the vector given to Continents, which must stay unchanged while the groups are
    // in use. Build needs them only until it returns.
    std::vector<const Country*> Countries;
};

// The configured countries grouped by continent, continents in order of first mention.
std::vector<Continent> Continents(const std::vector<Country>& i_Countries) {
    std::vector<Continent> continents;
    for (const Country& country : i_Countries) {
        // Names must match exactly to share a group. Countries of continents A, B, A give the
        // groups A with two countries and B with one.
        auto it = std::find_if(continents.begin(), continents.end(),
                               [&](const Continent& c) { return c.Name == country.Continent; });
        // The iterator returned by insert is taken because the insertion may reallocate the vector
        // and leave the old one invalid.
        if (it == continents.end()) it = continents.insert(continents.end(), Continent{country.Continent, {}});
        it->Countries.push_back(&country);
    }
    return continents;
}

// A country entry: children 0 to 2 are the not-won, selected and won markers, 3 holds the flag
// two levels down, 4 is the name.
engine::UiButton& CountryEntry(UiWidgetFactory& i_Ui, engine::SceneObject& i_Map, const Country& i_Country,
                               Vec2 i_Offset) {
    engine::SceneObject& object = i_Ui.Image(i_Country.Name, i_Map, At(k_Top, i_Offset, k_EntrySize), k_Card).Object();
    engine::UiButton& entry = object.AddComponent<engine::UiButton>();
    // The marker sits in the entry's top right corner, above the flag, so neither hides the other.
    const Placement marker = At(k_TopRight, {-34.0f, -34.0f}, k_MarkerSize);
    // The three markers share one place and are created before the holder and the name, since the
    // child numbers above follow the order of creation. None of them is switched off here.
    i_Ui.Label("NotWonMarker", i_Ui.Image("NotWon", object, marker, k_NotWon).Object(), UiWidgetFactory::Fill(), "-",
               k_SmallFont);
    i_Ui.Label("SelectedMarker", i_Ui.Image("Selected", object, marker, k_Gold).Object(), UiWidgetFactory::Fill(), ">",
               k_SmallFont);
    i_Ui.Label("WonMarker", i_Ui.Image("Won", object, marker, k_Won).Object(), UiWidgetFactory::Fill(), "W",
               k_SmallFont);
    engine::SceneObject& holder = i_Ui.Node("FlagHolder", object, At(k_Center, {0.0f, 0.0f}, {180.0f, 110.0f}));
    engine::SceneObject& frame = i_Ui.Image("FlagFrame", holder, UiWidgetFactory::Fill(), Color::Black()).Object();
    // The flag is 8 pixels smaller than its black frame both ways, which leaves a border of 4
    // pixels on each side.
    i_Ui.Image<UiFlagImage>("Flag", frame, At(k_Center, {}, {172.0f, 102.0f}), Color::White()).SetFlag(i_Country.Flag);
    i_Ui.Label("Name", object, At(k_Bottom, {0.0f, 30.0f}, {290.0f, 50.0f}), i_Country.Name, k_SmallFont);
    return entry;
}

} // namespace

void WorldMapBuilder::Build(engine::World& i_World, engine::SceneObject& i_LevelSelectRoot, UiManager& i_Ui) {
    UiWidgetFactory ui(i_World);
    WorldMap& map = i_LevelSelectRoot.AddComponent<WorldMap>();
    const std::vector<Continent> continents = Continents(GameConfig::Instance()->Player.Countries);

    map.SelectedLevelNameText = &ui.Label("SelectedLevelNameText", i_LevelSelectRoot,
                                          At(k_Top, {0.0f, -430.0f}, {1000.0f, 90.0f}), "Select a Level", k_BodyFont, k_Gold);

    // The overview.
    engine::UiScrollView& view = ui.Node("MapScrollView", i_LevelSelectRoot, At(k_Center, {0.0f, 60.0f}, k_ViewSize))
                                     .AddComponent<engine::UiScrollView>();
    // Never narrower than the view: one continent would need 540 pixels and gets 1000, while three
    // get 3 * 500 + 40 = 1540.
    const float contentWidth =
        std::max(k_ViewSize.x, static_cast<float>(continents.size()) * (k_CardSize.x + k_CardGap) + k_CardGap);
    // Anchored and pivoted at the middle of its left edge, so at x = 0 the row starts at the
    // view's left side, and a negative x brings later cards into view.
    engine::SceneObject& content = ui.Node("MapContent", view.Object(),
                                           Placement{{0.0f, 0.5f}, {0.0f, 0.5f}, {}, {contentWidth, k_ViewSize.y}, {0.0f, 0.5f}});
    view.SetViewportSize(k_ViewSize);
    view.SetContentSize({contentWidth, k_ViewSize.y});
    view.SetVertical(false);
    engine::UiRect& contentRect = *content.GetComponent<engine::UiRect>();
    view.SetContent(&contentRect);
    MapScroll& scroll = view.Object().AddComponent<MapScroll>();
    scroll.Content = &contentRect;
    scroll.LimitMin = 0.0f;
    // The lower end of the content's x, despite its name: 1000 - 1540 = -540 for three continents,
    // and 0 when the row fits the view, which leaves no room to scroll.
    scroll.LimitMax = k_ViewSize.x - contentWidth;
    // Holds the MapScroll by reference; it sits on the same object as the view that raises the
    // event.
    view.Scrolled.Subscribe([&scroll](Vec2) { scroll.CheckLimit(); });
    map.MapScrollView = &view.Object();

    // The continent maps, all closed until one is opened.
    engine::SceneObject& maps = ui.Node("ContinentMaps", i_LevelSelectRoot, At(k_Center, {0.0f, -60.0f}, k_MapSize));
    map.ContinentMaps = &maps;
    // The click handlers keep this pointer and run after Build has returned, so the WorldMap must
    // live as long as the buttons do.
    WorldMap* mapPtr = &map;
    for (std::size_t c = 0; c < continents.size(); ++c) {
        const Continent& continent = continents[c];
        const int index = static_cast<int>(c);

        // Card centres are measured from the content's left edge: 40 + 230 = 270 for the first,
        // then 770 and 1270. The first card covers 40 to 500 and the next starts at 540, one gap
        // on.
        engine::SceneObject& card =
            ui.Image("Continent" + std::to_string(c), content,
                     At({0.0f, 0.5f}, {k_CardGap + k_CardSize.x * 0.5f + static_cast<float>(c) * (k_CardSize.x + k_CardGap), 0.0f},
                        k_CardSize),
                     k_Card)
                .Object();
        engine::UiButton& open =
            ui.Button("OpenContinentButton", card, At(k_Top, {0.0f, -200.0f}, {400.0f, 300.0f}), continent.Name, k_Land,
                      k_BodyFont);
        open.Clicked.Subscribe([mapPtr, index] { mapPtr->SelectContinent(index); });
        map.ContinentProgress.emplace_back(
            &ui.Label("ContinentProgress", card, At(k_Center, {0.0f, -120.0f}, {400.0f, 80.0f}), "0/0", k_BodyFont));
        ui.Image("ProgressBarBack", card, At(k_Center, {0.0f, -220.0f}, {400.0f, 50.0f}), k_BarBack);
        map.ContinentProgressImages.emplace_back(
            &ui.Image("ContinentProgressImage", card, At(k_Center, {0.0f, -220.0f}, {400.0f, 50.0f}), k_Won));

        engine::UiImage& continentMap =
            ui.Image(continent.Name, maps, UiWidgetFactory::Fill(), k_MapStart);
        // The image and StartColor take the same constant, so the map's first colour and the start
        // of its fade agree.
        continentMap.Object().AddComponent<MapContinentShow>().StartColor = k_MapStart;
        for (std::size_t e = 0; e < continent.Countries.size(); ++e) {
            const int column = static_cast<int>(e) % k_Columns;
            const int row = static_cast<int>(e) / k_Columns;
            // Offsets run from the map's top centre to the entry's centre. Entry 0 lies at (-320,
            // -145); entry 4, in column 1 of row 1, at (0, -125 - 20 - 270) = (0, -415).
            const Vec2 offset{(static_cast<float>(column) - 1.0f) * k_EntryStep.x,
                              -k_EntrySize.y * 0.5f - 20.0f - static_cast<float>(row) * k_EntryStep.y};
            engine::UiButton& entry = CountryEntry(ui, continentMap.Object(), *continent.Countries[e], offset);
            // Counts within this continent and starts at 0 in each, so it identifies a country
            // only together with the selected continent.
            const int level = static_cast<int>(e);
            entry.Clicked.Subscribe([mapPtr, level] { mapPtr->SelectLevel(level); });
        }
        continentMap.Object().SetActive(false);
    }

    // Controls: the overview's back control is the screen's own; the continent's lies over it.
    engine::SceneObject* mainBack = i_LevelSelectRoot.FindChild("MapBackButton");
    // An existing button is used as it is, with no handler added here; only one made here gets its
    // click wired to StartScreenUI.
    if (!mainBack) {
        engine::UiButton& back = ui.Button("MapBackButton", i_LevelSelectRoot, At(k_Bottom, {0.0f, 170.0f}, {600.0f, 160.0f}),
                                           "Back", k_Neutral);
        UiManager* manager = &i_Ui;
        back.Clicked.Subscribe([manager] { manager->StartScreenUI(); });
        mainBack = &back.Object();
    }
    map.MainBackButton = mainBack;
    // Takes the same rectangle as the overview button made above, so it starts inactive to keep
    // the two from showing together.
    engine::UiButton& continentBack = ui.Button("ContinentBackButton", i_LevelSelectRoot,
                                                At(k_Bottom, {0.0f, 170.0f}, {600.0f, 160.0f}), "Back", k_Neutral);
    continentBack.Clicked.Subscribe([mapPtr] { mapPtr->BackToWorldMap(); });
    continentBack.Object().SetActive(false);
    map.ContinentBackButton = &continentBack.Object();
    engine::UiButton& start = ui.Button("TapToStartButton", i_LevelSelectRoot,
                                        At(k_Bottom, {0.0f, 370.0f}, {760.0f, 180.0f}), "Start", k_Confirm, k_TitleFont);
    start.Clicked.Subscribe([mapPtr] { mapPtr->TapToStart(); });
    start.Object().SetActive(false);
    map.TapToStartButton = &start.Object();
}
