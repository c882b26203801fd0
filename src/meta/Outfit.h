#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// What the player's character wears: one outfit model per outfit index, each with its mask, of
// which the selected one is shown.
class Outfit : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Outfits;
    std::vector<engine::Ref<engine::SceneObject>> Masks;

    // Shows the model of the stored "SelectedOutfit"; a value outside the list shows none.
    void EnableSelectedOutfit();

protected:
    void OnStart() override;
};
