/*
 * Publishes this component as the game manager's PlayerOutfit, so that store and reward code can
 * call it again after storing a new selection, and matches models and masks to that stored index.
 */
#include "meta/Outfit.h"

#include "duel/GameManager.h"
#include "frame/StorageManager.h"

void Outfit::OnStart() {
    if (GameManager* game = GameManager::Instance()) game->PlayerOutfit = this;
    EnableSelectedOutfit();
}

void Outfit::EnableSelectedOutfit() {
    const int selected = StorageManager::Instance()->SelectedOutfit();
    for (std::size_t i = 0; i < Outfits.size(); ++i)
        if (engine::SceneObject* model = Outfits[i].Get()) model->SetActive(static_cast<int>(i) == selected);
    // Masks are walked by their own size, so the two lists may differ in length.
    for (std::size_t i = 0; i < Masks.size(); ++i)
        if (engine::SceneObject* mask = Masks[i].Get()) mask->SetActive(static_cast<int>(i) == selected);
}
