#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/Item.h"
#include "meta/StoreEntry.h"

// A weapon entry of the store. The weapon list holds the regular guns and then the special guns;
// a special gun can only be won from the tournament chests until every country is won.
class WeaponStore : public StoreEntry {
public:
    engine::Ref<engine::SceneObject> TournamentReward;

    void InitializeItem() override;
    const Item* CatalogueItem() const override { return &m_Gun; }
    bool IsWeaponEntry() const override { return true; }
    void InitializeSpecialItem();

    const Gun& CatalogueGun() const { return m_Gun; }

protected:
    void OnCreate() override;

    std::string OwnershipKey(int i_Index) const override;
    int SelectedIndex() const override;
    void StoreSelected(int i_Index) const override;
    void ShowOnModel() const override;
    bool IsOnTrial() const override;
    void ShowTrialOffer() override;

private:
    // Points m_Gun at the catalogue item of Index; false beyond the catalogue.
    bool TakeGun();

    Gun m_Gun;
};
