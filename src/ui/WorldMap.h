#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

// The tournament level select: continents, their countries with won / not won markers and
// per-continent progress. Picking a country hands it to the match flow; the start control begins
// its tournament. A country is won when the store holds 1 under the country entry's name.
//
// Layout read from the scene: ContinentMaps has one child per continent map; each continent map
// has one child per country entry named after the country; each entry's children are, by
// position, 0 the not-won marker, 1 the selected marker, 2 the won marker and 3 a holder whose
// first child's first child carries the country's flag image.
class WorldMap : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ContinentMaps;
    engine::Ref<engine::SceneObject> MapScrollView;
    // Index of the open (or last opened) continent map; kept between visits.
    int SelectedContinent = 0;
    // Index of the picked country within that continent.
    int SelectedLevel = 0;
    engine::Ref<engine::SceneObject> TapToStartButton;
    engine::Ref<engine::SceneObject> MainBackButton;
    engine::Ref<engine::SceneObject> ContinentBackButton;
    // One label per continent; its length is the number of continents the recount processes.
    std::vector<engine::Ref<engine::UiLabel>> ContinentProgress;
    std::vector<engine::Ref<engine::UiImage>> ContinentProgressImages;
    engine::Ref<engine::UiLabel> SelectedLevelNameText;

    // Recounts the won countries, sets every marker, label and bar, and stores the two counters.
    void Initialize();
    // Only the counting of Initialize: stores the won and total countries and changes nothing shown,
    // so the counters are right before the map is first opened.
    void CountCountries() const;
    void SelectContinent(int i_Index);
    void SelectLevel(int i_Index);
    void BackToWorldMap();
    void TapToStart();

protected:
    void OnEnable() override;

private:
    // The continent map with this index, or null when the map has none.
    engine::SceneObject* ContinentMap(int i_Index) const;
    void SetContinentActive(int i_Index, bool i_Active) const;
};
