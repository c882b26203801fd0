/*
 * Supplies the outfit-specific half of a store entry: ownership key, selection, catalogue data and
 * trial offer. An entry is tied to its skin by its sibling position, which InitializeItem stores
 * in Index and uses to copy the skin; the trial check and the offer then rely on that Index and
 * that copy.
 */
#include "meta/OutfitStore.h"

#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "meta/Outfit.h"
#include "meta/RewardDraw.h"
#include "ui/UiManager.h"

namespace {

const GameConfig& Config() {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    static const GameConfig k_Defaults;
    return k_Defaults;
}

} // namespace

void OutfitStore::OnEnable() {
    // The first gun and the first outfit are always owned.
    GetWorld().Store().SetInt("OUTFIT0", 1);
    GetWorld().Store().SetInt("GUN0", 1);
    // Runs after both keys are written, so any ownership the base reads already includes the first
    // items.
    StoreEntry::OnEnable();
}

std::string OutfitStore::OwnershipKey(int i_Index) const { return RewardDraw::OutfitKey(i_Index); }
int OutfitStore::SelectedIndex() const { return StorageManager::Instance()->SelectedOutfit(); }
void OutfitStore::StoreSelected(int i_Index) const { StorageManager::Instance()->SetSelectedOutfit(i_Index); }

void OutfitStore::ShowOnModel() const {
    GameManager* game = GameManager::Instance();
    if (game && game->PlayerOutfit) game->PlayerOutfit->EnableSelectedOutfit();
}

bool OutfitStore::IsOnTrial() const {
    const GameManager* game = GameManager::Instance();
    // The index alone does not tell an outfit from a weapon, so the outfit flag must be set too.
    return game && game->TryOnceIndex == Index && game->TempItemOutfit;
}

void OutfitStore::InitializeItem() {
    if (engine::UiImage* rays = RaysImage.Get()) rays->Object().SetActive(false);
    Index = SiblingPosition();
    SetActive(SelectedBackground, false);
    const std::vector<Skin>& skins = Config().Levels.Skins;
    if (Index < 0 || static_cast<std::size_t>(Index) >= skins.size()) {
        engine::Log::Error("OutfitStore: the entry at " + std::to_string(Index) + " lies beyond the outfit catalogue");
        // m_Skin keeps its earlier value and the entry is not refreshed. With 5 skins, positions 0
        // to 4 pass and 5 ends here.
        return;
    }
    m_Skin = skins[static_cast<std::size_t>(Index)];
    RefreshOwnedOrPriced(m_Skin);
}

void OutfitStore::ShowTrialOffer() {
    UiManager* ui = UiManager::Instance.Get();
    if (ui) {
        if (engine::UiImage* picture = ui->TryItOnceImage.Get()) picture->SetSprite(m_Skin.Image);
        ui->ShowTryCanvas();
    }
    if (GameManager* game = GameManager::Instance()) {
        // Records which entry is on offer and that it is no weapon; TempItemOutfit, which
        // IsOnTrial also needs, is not set here.
        game->TryOnceIndex = Index;
        game->IsWeapon = false;
    }
    InitializeItem();
}
