#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiLabel.h"

// Pages through the store's lists: of the open list's entries, PageSize at a time are shown, so
// every entry and its controls are large enough to tap. Entries keep their places in their list;
// only which of them are shown changes.
class StorePages : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Lists;
    int PageSize = 6;
    engine::Ref<engine::UiLabel> PageText;

    void NextPage();
    void PreviousPage();
    // Shows the open list's current page (after a tab switch, say).
    void Refresh();

    int CurrentPage() const;
    int PageCount() const;

protected:
    void OnEnable() override { Refresh(); }

private:
    // The list shown now and its index; null when none is.
    engine::SceneObject* OpenList(std::size_t& o_Index) const;

    std::vector<int> m_Pages;
};
