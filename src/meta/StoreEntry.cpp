/*
 * Drives one store entry: a refresh turns stored ownership, the stored selection and the balance
 * into visible controls, and a tap becomes a selection, a purchase or a trial offer. Derived
 * classes supply the storage keys and their own InitializeItem, which can hand over to
 * RefreshOwnedOrPriced for the shared states. That refresh also sets ConvertedAmount, the price a
 * later tap compares and charges, so an entry must be refreshed before it is tapped; OnEnable sees
 * to that. State lives in the store rather than in the entry, so each change is written first and
 * the affected entries are refreshed after it.
 */
#include "meta/StoreEntry.h"

#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/UiManager.h"

void StoreEntry::SetActive(const engine::Ref<engine::SceneObject>& i_Object, bool i_Active) {
    if (engine::SceneObject* object = i_Object.Get()) object->SetActive(i_Active);
}

void StoreEntry::OnCreate() {
    // Keeps the label's resting position and colour, because PlayPurchaseEffect moves, tints and
    // fades it and has to begin each run from the same place.
    if (const engine::UiLabel* popOut = PriceTextPopOut.Get()) {
        m_PopOutLocalPosition = popOut->Object().LocalPosition();
        m_PopOutColor = popOut->Color();
    }
}

void StoreEntry::OnEnable() {
    InitializeItem();
    // Every visible entry weighs "BUY" against "TRY" again whenever the balance changes.
    m_MoneyChanged = GameManager::OnMoneyChanged.Connect(this, &StoreEntry::InitializeItem);
}

// A hidden entry misses balance changes, which does no harm because OnEnable refreshes it before
// it connects again.
void StoreEntry::OnDisable() { m_MoneyChanged.Disconnect(); }

// A key that was never written reads as 0, so an unknown item counts as not owned.
bool StoreEntry::IsOwned(int i_Index) const { return GetWorld().Store().GetInt(OwnershipKey(i_Index), 0) == 1; }

// Compares addresses to find this entry in its parent's list. Without a parent it gives 0, the
// same answer as for the first child.
int StoreEntry::SiblingPosition() const {
    const engine::SceneObject* parent = Object().Parent();
    if (!parent) return 0;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        if (&parent->Child(i) == &Object()) return static_cast<int>(i);
    return 0;
}

void StoreEntry::RefreshSibling(int i_Position) const {
    engine::SceneObject* parent = Object().Parent();
    // The index comes from the stored selection and may not match any child of this list, so a
    // negative or too large one is ignored.
    if (!parent || i_Position < 0 || static_cast<std::size_t>(i_Position) >= parent->ChildCount()) return;
    if (StoreEntry* entry = parent->Child(static_cast<std::size_t>(i_Position)).GetComponent<StoreEntry>())
        entry->InitializeItem();
}

void StoreEntry::RefreshOwnedOrPriced(const Item& i_Item) {
    ConvertedAmount = i_Item.Price;
    IsPurchased = IsOwned(Index);
    if (engine::UiImage* icon = Icon.Get()) icon->SetSprite(i_Item.Image);
    if (IsPurchased) {
        const bool selected = SelectedIndex() == Index;
        SetActive(SelectedBackground, selected);
        SetActive(SelectedText, selected);
        SetActive(PurchasedText, !selected);
        SetActive(SelectButton, !selected);
        SetActive(PriceDisplay, false);
        SetActive(BuyButton, false);
    } else if (MoneyConverter::Compare(ConvertedAmount, MoneyConverter())) {
        if (engine::UiLabel* price = PriceText.Get()) price->SetText("$" + ConvertedAmount.GetString());
        SetActive(PriceDisplay, true);
        SetActive(BuyButton, true);
        SetActive(SelectedBackground, false);
        SetActive(SelectedText, false);
        SetActive(PurchasedText, false);
        SetActive(SelectButton, false);
    } else {
        // A price below zero marks an item that is owned as soon as it is shown.
        GetWorld().Store().SetInt(OwnershipKey(Index), 1);
        // The key just written makes the second pass take the owned branch, so this goes only one
        // level deep. That pass has also set the buy label, hence the return.
        InitializeItem();
        return;
    }
    SetBuyLabel();
}

// Has to run after the buy button was switched on, since it may switch it off again: an item that
// is on trial and still too expensive gets no second offer. When the balance covers the price, the
// button stays, even during a trial.
void StoreEntry::SetBuyLabel() {
    const GameManager* game = GameManager::Instance();
    if (!game) return;
    if (MoneyConverter::Compare(game->PlayerMoney, ConvertedAmount)) {
        if (engine::UiLabel* label = BuyText.Get()) label->SetText("BUY");
        return;
    }
    if (engine::UiLabel* label = BuyText.Get()) label->SetText("TRY");
    if (IsOnTrial()) SetActive(BuyButton, false);
}

void StoreEntry::Select() {
    const int previous = SelectedIndex();
    if (previous != Index) {
        // The new index is stored before the old entry is refreshed, because that refresh reads
        // the selection. Going from 2 to 5, child 2 then finds 5 stored and shows its select
        // control; in the other order it would still draw itself as selected.
        StoreSelected(Index);
        RefreshSibling(previous);
    }
    StoreSelected(Index);
    ShowOnModel();
    InitializeItem();
}

void StoreEntry::PurchaseOrSelect() {
    if (IsOwned(Index)) {
        Select();
        return;
    }
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (MoneyConverter::Compare(game->PlayerMoney, ConvertedAmount)) {
        // Copied because a balance change refreshes this entry and rewrites ConvertedAmount; both
        // calls below thus take the same amount.
        const MoneyConverter price = ConvertedAmount;
        game->SubstractMoney(price);
        if (UiManager* ui = UiManager::Instance.Get()) ui->SubstractMoney(price);
        // Ownership is written before Select, whose refresh reads it and would otherwise still
        // show the price.
        GetWorld().Store().SetInt(OwnershipKey(Index), 1);
        Select();
        // Comes after Select because a refresh can hide the rays, as WeaponStore's does, and would
        // undo the effect.
        PlayPurchaseEffect();
        return;
    }
    ShowTrialOffer();
}

void StoreEntry::PlayPurchaseEffect() {
    engine::TweenManager& tweens = GetWorld().Tweens();
    engine::Ref<StoreEntry> self(this);
    if (engine::UiLabel* popOut = PriceTextPopOut.Get()) {
        engine::SceneObject& node = popOut->Object();
        // Tweens run on both the node and the label, so both are stopped first; one left from an
        // earlier purchase would overwrite the values reset below.
        tweens.Kill(node);
        tweens.Kill(*popOut);
        node.SetLocalPosition(m_PopOutLocalPosition);
        node.SetLocalScale(engine::Vec3::One());
        popOut->SetColor(m_PopOutColor);
        node.SetActive(true);
        tweens.Tint(*popOut, engine::Color(1.0f, 0.0f, 0.0f, m_PopOutColor.a), 0.1f);
        popOut->SetText("-" + ConvertedAmount.GetString());
        tweens.Fade(*popOut, 0.0f, 1.0f);
        tweens.Scale(node, 1.5f, 1.0f);
        const engine::UiLabel* price = PriceText.Get();
        // The label rises to 10 above the price label, or above its own place when there is no
        // price label: a price at y 200 gives a target of 210.
        const float height = (price ? price->Object().Position().y : node.Position().y) + 10.0f;
        // The entry may be gone when the move ends, so the callback goes through a Ref. The
        // refresh ends the effect as well, as WeaponStore hides its rays there.
        tweens.MoveY(node, height, 1.0f).OnComplete([self] {
            if (StoreEntry* live = self.Get()) live->InitializeItem();
        });
    }
    if (engine::UiImage* rays = RaysImage.Get()) {
        engine::SceneObject& node = rays->Object();
        node.SetActive(true);
        tweens.Fade(*rays, 0.5f, 1.0f);
        tweens.LocalRotate(node, {0.0f, 0.0f, 720.0f}, 5.0f, engine::RotateMode::FullAngle);
    }
}
