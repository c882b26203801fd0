/*
 * Drives the tournament map from the scene's child order and the saved wins. OnEnable() recounts
 * through Initialize() and shows the world view; SelectContinent() opens one continent,
 * SelectLevel() passes the picked country to GameManager and its flag to UiManager, and
 * TapToStart() begins play. SelectedContinent links these steps: SelectLevel() takes an index
 * within that continent, so it resolves against whichever one was opened last.
 */
#include "ui/WorldMap.h"

#include <cstddef>
#include <string>

#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "frame/StorageManager.h"
#include "ui/UiFlagImage.h"
#include "ui/UiManager.h"

namespace {

constexpr std::size_t k_NotWonMarker = 0;
constexpr std::size_t k_SelectedMarker = 1;
constexpr std::size_t k_WonMarker = 2;
constexpr std::size_t k_FlagHolder = 3;
constexpr int32_t k_WonValue = 1;

void SetActive(const engine::Ref<engine::SceneObject>& i_Object, bool i_Active) {
    if (i_Object) i_Object->SetActive(i_Active);
}

void SetText(const engine::Ref<engine::UiLabel>& i_Label, std::string i_Text) {
    if (i_Label) i_Label->SetText(std::move(i_Text));
}

// Shows exactly one of the entry's three markers.
void ShowMarker(engine::SceneObject& i_Entry, std::size_t i_Marker) {
    // An entry with fewer children than the markers need is tolerated; only the positions it has
    // are switched.
    for (std::size_t k : {k_NotWonMarker, k_SelectedMarker, k_WonMarker})
        if (k < i_Entry.ChildCount()) i_Entry.Child(k).SetActive(k == i_Marker);
}

// The flag image on the entry's holder: its first child's first child.
UiFlagImage* EntryFlag(const engine::SceneObject& i_Entry) {
    // Each level is checked before it is indexed, so a partly built entry gives null instead of a
    // read past its children.
    if (i_Entry.ChildCount() <= k_FlagHolder) return nullptr;
    const engine::SceneObject& holder = i_Entry.Child(k_FlagHolder);
    if (holder.ChildCount() == 0 || holder.Child(0).ChildCount() == 0) return nullptr;
    return holder.Child(0).Child(0).GetComponent<UiFlagImage>();
}

void SetFlag(const engine::Ref<UiFlagImage>& i_Image, const StripeFlag& i_Flag) {
    if (i_Image) i_Image->SetFlag(i_Flag);
}

} // namespace

engine::SceneObject* WorldMap::ContinentMap(int i_Index) const {
    if (!ContinentMaps || i_Index < 0 || static_cast<std::size_t>(i_Index) >= ContinentMaps->ChildCount()) return nullptr;
    return &ContinentMaps->Child(static_cast<std::size_t>(i_Index));
}

void WorldMap::SetContinentActive(int i_Index, bool i_Active) const {
    if (engine::SceneObject* continent = ContinentMap(i_Index)) continent->SetActive(i_Active);
}

void WorldMap::OnEnable() {
    Initialize();
    SetActive(ContinentBackButton, false);
    SetActive(TapToStartButton, false);
    SetActive(MapScrollView, true);
    SetActive(MainBackButton, true);
    // Initialize() leaves the selected continent's visibility alone, so it has to be hidden here
    // for the world view to open by itself.
    SetContinentActive(SelectedContinent, false);
    SetText(SelectedLevelNameText, "Select a Level");
}

void WorldMap::Initialize() {
    const engine::KeyValueStore& store = GetWorld().Store();
    int32_t completed = 0;
    int32_t total = 0;
    for (std::size_t c = 0; c < ContinentProgress.size(); ++c) {
        // A map with fewer continents than labels has nothing more to count.
        engine::SceneObject* continent = ContinentMap(static_cast<int>(c));
        if (!continent) break;
        int32_t won = 0;
        const std::size_t entries = continent->ChildCount();
        for (std::size_t e = 0; e < entries; ++e) {
            engine::SceneObject& entry = continent->Child(e);
            // The default of 0 makes a country with no stored result count as not won.
            const bool isWon = store.GetInt(entry.Name(), 0) == k_WonValue;
            ShowMarker(entry, isWon ? k_WonMarker : k_NotWonMarker);
            if (isWon) ++won;
        }
        total += static_cast<int32_t>(entries);
        // The selected continent is skipped because SelectLevel() also recounts, while that
        // continent is on screen.
        if (static_cast<int>(c) != SelectedContinent) continent->SetActive(false);
        SetText(ContinentProgress[c], std::to_string(won) + "/" + std::to_string(entries));
        // The image list may be shorter than the label list or hold unset entries; such a
        // continent gets its label but no bar. With 3 wins out of 12 the label reads 3/12 and the
        // bar fills to 0.25.
        if (c < ContinentProgressImages.size() && ContinentProgressImages[c]) {
            // An empty continent shows an empty bar rather than dividing by zero.
            const float fill = entries > 0 ? static_cast<float>(won) / static_cast<float>(entries) : 0.0f;
            ContinentProgressImages[c]->SetFillAmount(fill);
        }
        completed += won;
    }
    StorageManager* storage = StorageManager::Instance();
    storage->SetTournamentLevelsCount(total);
    storage->SetTournamentProgress(completed);
}

void WorldMap::CountCountries() const {
    const engine::KeyValueStore& store = GetWorld().Store();
    int32_t completed = 0;
    int32_t total = 0;
    // Same bounds and win test as Initialize(); if the two loops differed, the stored counters
    // would change when the map is opened.
    for (std::size_t c = 0; c < ContinentProgress.size(); ++c) {
        const engine::SceneObject* continent = ContinentMap(static_cast<int>(c));
        if (!continent) break;
        for (std::size_t e = 0; e < continent->ChildCount(); ++e)
            if (store.GetInt(continent->Child(e).Name(), 0) == k_WonValue) ++completed;
        total += static_cast<int32_t>(continent->ChildCount());
    }
    StorageManager* storage = StorageManager::Instance();
    storage->SetTournamentLevelsCount(total);
    storage->SetTournamentProgress(completed);
}

void WorldMap::SelectContinent(int i_Index) {
    // An index outside the children hides every continent; SelectLevel() then finds no map and
    // returns early.
    if (ContinentMaps)
        for (std::size_t c = 0; c < ContinentMaps->ChildCount(); ++c)
            ContinentMaps->Child(c).SetActive(static_cast<int>(c) == i_Index);
    SelectedContinent = i_Index;
    SetActive(MapScrollView, false);
    SetActive(ContinentBackButton, true);
    SetActive(MainBackButton, false);
}

void WorldMap::BackToWorldMap() {
    SetActive(MapScrollView, true);
    SetActive(ContinentBackButton, false);
    SetActive(MainBackButton, true);
    SetContinentActive(SelectedContinent, false);
}

void WorldMap::SelectLevel(int i_Index) {
    // The recount puts entries back to won or not won, which clears the selected marker of an
    // earlier pick before the new one is set.
    Initialize();
    engine::SceneObject* continent = ContinentMap(SelectedContinent);
    // A pick outside the open continent names no country: nothing is handed on.
    if (!continent || i_Index < 0 || static_cast<std::size_t>(i_Index) >= continent->ChildCount()) return;
    SelectedLevel = i_Index;
    engine::SceneObject& entry = continent->Child(static_cast<std::size_t>(i_Index));
    ShowMarker(entry, k_SelectedMarker);
    SetActive(TapToStartButton, true);
    SetText(SelectedLevelNameText, entry.Name());

    GameManager* game = GameManager::Instance();
    game->SelectedCountryName = entry.Name();
    // The index handed on runs across continents in child order. With continents of 3 and 4
    // countries before the open one, picking entry 1 gives 1 + 3 + 4 = 8.
    int index = i_Index;
    for (int c = 0; c < SelectedContinent; ++c)
        if (engine::SceneObject* earlier = ContinentMap(c)) index += static_cast<int>(earlier->ChildCount());
    game->SelectedCountryIndex = index;
    if (const UiFlagImage* flag = EntryFlag(entry)) game->SelectedCountrySprite = flag->Flag();

    if (UiManager* ui = UiManager::Instance.Get()) {
        SetFlag(ui->RightFlag, game->SelectedCountrySprite);
        SetFlag(ui->LeftFlag, game->SelectedCountrySprite);
        SetFlag(ui->RightFlagRoundWin, game->SelectedCountrySprite);
        SetFlag(ui->LeftFlagRoundWin, game->SelectedCountrySprite);
        // Called last, once GameManager holds the new name and index.
        ui->UpdateCountryName();
    }
}

void WorldMap::TapToStart() {
    GameManager* game = GameManager::Instance();
    // Reset before Tournament(), so that call starts from match 0.
    game->Match = 0;
    game->Tournament();
}
