#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/Item.h"
#include "game/MoneyConverter.h"

// What a weapon entry and an outfit entry of the store share: the entry shows its item's picture
// and state (price with a buy control, owned with a select control, or selected) and buys or
// selects on a tap; an item the player cannot afford offers the try-once video instead. Entries
// are the ordered children of their list, one per catalogue item, so an entry's sibling position
// is its item's index.
class StoreEntry : public engine::Component {
public:
    engine::Ref<engine::UiLabel> PriceText;
    engine::Ref<engine::UiLabel> PriceTextPopOut;
    engine::Ref<engine::UiLabel> BuyText;
    engine::Ref<engine::UiImage> Icon;
    int Index = 0;
    bool IsPurchased = false;
    engine::Ref<engine::SceneObject> PurchasedText;
    engine::Ref<engine::SceneObject> SelectedText;
    engine::Ref<engine::SceneObject> PriceDisplay;
    engine::Ref<engine::SceneObject> SelectedBackground;
    engine::Ref<engine::SceneObject> BuyButton;
    engine::Ref<engine::SceneObject> SelectButton;
    engine::Ref<engine::UiImage> RaysImage;
    MoneyConverter ConvertedAmount;

    // Bound to the entry's buy and select controls.
    void PurchaseOrSelect();
    // Refreshes the entry from the stored ownership, selection and the balance.
    virtual void InitializeItem() = 0;
    // The catalogue item of this entry; null beyond the catalogue.
    virtual const Item* CatalogueItem() const = 0;
    // Whether the item is a weapon (else an outfit).
    virtual bool IsWeaponEntry() const = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The item kind's stored keys and its model on the player.
    virtual std::string OwnershipKey(int i_Index) const = 0;
    virtual int SelectedIndex() const = 0;
    virtual void StoreSelected(int i_Index) const = 0;
    virtual void ShowOnModel() const = 0;
    // Whether the item of this entry is the one on trial.
    virtual bool IsOnTrial() const = 0;
    // Offers the item for one try by video.
    virtual void ShowTrialOffer() = 0;

    // Shared steps of the refresh: the state of an item from its key, price and the balance.
    void RefreshOwnedOrPriced(const Item& i_Item);
    void SetBuyLabel();
    bool IsOwned(int i_Index) const;
    // This entry's position among its siblings.
    int SiblingPosition() const;
    void RefreshSibling(int i_Position) const;
    static void SetActive(const engine::Ref<engine::SceneObject>& i_Object, bool i_Active);

private:
    engine::Connection m_MoneyChanged;
    void Select();
    void PlayPurchaseEffect();

    engine::Vec3 m_PopOutLocalPosition;
    engine::Color m_PopOutColor = engine::Color::White();
};
