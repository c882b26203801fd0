/*
 * Fills in the store entry for guns: an entry's place in the list picks its gun, first from the
 * regular guns and then from the special ones. InitializeItem sends special guns to
 * InitializeSpecialItem, which offers no purchase, until the whole tournament is won; after that
 * they take the shared priced path like the others. Ownership uses the same keys as the tournament
 * rewards, and the selection is kept by the StorageManager. Both refresh paths set Index and m_Gun
 * first, and the later steps rely on them.
 */
#include "meta/WeaponStore.h"

#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "meta/RewardDraw.h"
#include "meta/Weapon.h"
#include "ui/UiManager.h"

namespace {

const GameConfig& Config() {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    // Static so that the returned reference stays valid when no configuration is present.
    static const GameConfig k_Defaults;
    return k_Defaults;
}

// Every country of the world map is won.
bool WholeTournamentWon() {
    const StorageManager* storage = StorageManager::Instance();
    const int progress = storage->TournamentProgress();
    // The second test matters when the level count is 0: progress 0 would pass the first one and
    // count as a full win.
    return progress >= storage->TournamentLevelsCount() && progress > 0;
}

} // namespace

void WeaponStore::OnCreate() {
    // The base call records the pop-out label's resting state, which the purchase effect needs.
    StoreEntry::OnCreate();
    // The first gun and the first outfit are always owned.
    GetWorld().Store().SetInt("OUTFIT0", 1);
    GetWorld().Store().SetInt("GUN0", 1);
}

std::string WeaponStore::OwnershipKey(int i_Index) const { return RewardDraw::GunKey(i_Index); }
int WeaponStore::SelectedIndex() const { return StorageManager::Instance()->SelectedGun(); }
void WeaponStore::StoreSelected(int i_Index) const { StorageManager::Instance()->SetSelectedGun(i_Index); }

void WeaponStore::ShowOnModel() const {
    GameManager* game = GameManager::Instance();
    // The model reads the stored selection itself, so StoreSelected has to come before this.
    if (game && game->PlayerWeapon) game->PlayerWeapon->EnableSelectedGun();
}

bool WeaponStore::IsOnTrial() const {
    const GameManager* game = GameManager::Instance();
    // Both conditions are needed. ShowTrialOffer sets the index but not TempItemGun, so making an
    // offer does not by itself put the gun on trial.
    return game && game->TryOnceIndex == Index && game->TempItemGun;
}

bool WeaponStore::TakeGun() {
    const LevelsVariablesEditor& levels = Config().Levels;
    const auto guns = static_cast<int>(levels.Guns.size());
    if (Index >= 0 && Index < guns) {
        m_Gun = levels.Guns[static_cast<std::size_t>(Index)];
        return true;
    }
    // Special guns continue the numbering: with 10 regular guns, entry 12 takes SpecialGuns[2].
    // Beyond both lists m_Gun keeps its earlier value, so callers must check the result.
    if (Index >= guns && Index - guns < static_cast<int>(levels.SpecialGuns.size())) {
        m_Gun = levels.SpecialGuns[static_cast<std::size_t>(Index - guns)];
        return true;
    }
    engine::Log::Error("WeaponStore: the entry at " + std::to_string(Index) + " lies beyond the weapon catalogue");
    return false;
}

void WeaponStore::InitializeItem() {
    if (engine::UiImage* rays = RaysImage.Get()) rays->Object().SetActive(false);
    // Read again at each refresh, so the entry follows its place in the list; TakeGun depends on
    // it.
    Index = SiblingPosition();
    // The shared refresh does not touch this object, so a special gun that has become purchasable
    // would otherwise keep its tournament mark.
    SetActive(TournamentReward, false);
    SetActive(SelectedBackground, false);
    if (!TakeGun()) return;
    if (Index >= static_cast<int>(Config().Levels.Guns.size()) && !WholeTournamentWon()) {
        InitializeSpecialItem();
        return;
    }
    RefreshOwnedOrPriced(m_Gun);
}

void WeaponStore::InitializeSpecialItem() {
    if (engine::UiImage* rays = RaysImage.Get()) rays->Object().SetActive(false);
    Index = SiblingPosition();
    if (!TakeGun()) return;
    ConvertedAmount = m_Gun.Price;
    IsPurchased = IsOwned(Index);
    if (engine::UiImage* icon = Icon.Get()) icon->SetSprite(m_Gun.Image);
    if (IsPurchased) {
        const bool selected = SelectedIndex() == Index;
        SetActive(SelectedText, selected);
        SetActive(PurchasedText, !selected);
        SetActive(SelectButton, !selected);
        SetActive(TournamentReward, false);
    } else {
        SetActive(SelectedText, false);
        SetActive(PurchasedText, false);
        SetActive(SelectButton, false);
        SetActive(TournamentReward, true);
    }
    // Hidden whether owned or not: this path never offers a price, and an unowned gun shows the
    // tournament mark instead.
    SetActive(PriceDisplay, false);
    SetActive(BuyButton, false);
}

void WeaponStore::ShowTrialOffer() {
    UiManager* ui = UiManager::Instance.Get();
    if (ui) {
        if (engine::UiImage* picture = ui->TryItOnceImage.Get()) picture->SetSprite(m_Gun.Image);
        ui->ShowTryCanvas();
    }
    if (GameManager* game = GameManager::Instance()) {
        // Index and IsWeapon together tell which item the offer is for, since an index alone does
        // not say whether it means a weapon or an outfit.
        game->TryOnceIndex = Index;
        game->IsWeapon = true;
    }
}
