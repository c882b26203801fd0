/*
 * Adapts the shared store entry to outfits by overriding its hooks for keys, selection, model and
 * trial.
 */
#pragma once

#include "game/Item.h"
#include "meta/StoreEntry.h"

// An outfit entry of the store.
class OutfitStore : public StoreEntry {
public:
    void InitializeItem() override;
    const Item* CatalogueItem() const override { return &m_Skin; }
    bool IsWeaponEntry() const override { return false; }

protected:
    void OnEnable() override;

    std::string OwnershipKey(int i_Index) const override;
    int SelectedIndex() const override;
    void StoreSelected(int i_Index) const override;
    void ShowOnModel() const override;
    bool IsOnTrial() const override;
    void ShowTrialOffer() override;

private:
    // Copy of the catalogue skin taken by InitializeItem. CatalogueItem returns a pointer to it,
    // so that pointer must not outlive the entry.
    Skin m_Skin;
};
