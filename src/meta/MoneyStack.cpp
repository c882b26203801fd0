#include "meta/MoneyStack.h"

#include <algorithm>

#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "ui/UiManager.h"

void MoneyStack::OnCreate() {
    // Each arena's pile takes over the screen controller's reference as its arena is built.
    if (UiManager* ui = UiManager::Instance.Get()) ui->MoneyStack = this;
    if (!StartScreen) {
        if (engine::SceneObject* suitCase = SuitCase.Get()) suitCase->SetActive(!GameManager::Instance()->IsPVP);
    }
    HideAll();
}

// ---------------------------------------------------------------------------------------------
// Single pieces

void MoneyStack::AddMoney(const MoneyConverter& i_Amount) {
    // Amounts in millions still count as notes.
    const bool gold = i_Amount.Billion > 0 || i_Amount.Trillion > 0 || i_Amount.Quadrillion > 0 ||
                      i_Amount.Quintillion > 0 || i_Amount.Sextillion > 0;
    if (gold) AddBigMoney();
    else AddSmallBill();
}

void MoneyStack::AddSmallBill() { AddPiece(SmallBills.Get(), BillsLayout, m_BillPlaces); }

void MoneyStack::AddBigMoney() { AddPiece(BigMoney.Get(), GoldLayout, m_GoldPlaces); }

void MoneyStack::RemoveMoney() {
    engine::SceneObject* bills = SmallBills.Get();
    if (!bills || bills->ChildCount() == 0) return;
    // The last child is the bundle added most recently; at the front it is the next one reused.
    engine::SceneObject& newest = bills->Child(bills->ChildCount() - 1);
    newest.SetActive(false);
    newest.SetAsFirstSibling();
}

void MoneyStack::ClearTable() { HideAll(); }

void MoneyStack::HideAll() {
    for (const engine::Ref<engine::SceneObject>* pool : {&BigMoney, &SmallBills}) {
        engine::SceneObject* parent = pool->Get();
        if (!parent) continue;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i).SetActive(false);
    }
}

void MoneyStack::AddPiece(engine::SceneObject* i_Pool, const StackLayout& i_Layout,
                          std::vector<engine::Ref<engine::SceneObject>>& io_Places) {
    if (!i_Pool || i_Pool->ChildCount() == 0) return;
    engine::SceneObject& piece = i_Pool->Child(0);
    if (io_Places.size() < i_Pool->ChildCount()) io_Places.resize(i_Pool->ChildCount());

    // A piece taken again while it is still out (every piece is shown) stays where it lies;
    // otherwise it goes to the lowest free place, so the heap has no gaps after a removal or a
    // cleared table.
    const auto held = std::find(io_Places.begin(), io_Places.end(), &piece);
    if (held == io_Places.end() || !piece.ActiveSelf()) {
        if (held != io_Places.end()) held->Reset();
        // There are as many places as pieces and this piece holds none, so one is always free.
        const auto place = std::find_if(io_Places.begin(), io_Places.end(),
                                        [](const engine::Ref<engine::SceneObject>& i_Held) {
                                            return !i_Held || !i_Held->ActiveSelf();
                                        });
        place->Reset(&piece);
        piece.SetLocalPosition(PlaceOffset(i_Layout, static_cast<int>(place - io_Places.begin())));
    }
    piece.SetActive(true);
    piece.SetAsLastSibling();
}

engine::Vec3 MoneyStack::PlaceOffset(const StackLayout& i_Layout, int i_Place) {
    const int columns = std::max(1, i_Layout.Columns);
    const int rows = std::max(1, i_Layout.Rows);
    const int inLayer = i_Place % (columns * rows);
    const int layer = i_Place / (columns * rows);
    const float column = static_cast<float>(inLayer % columns) - static_cast<float>(columns - 1) * 0.5f;
    const float row = static_cast<float>(inLayer / columns) - static_cast<float>(rows - 1) * 0.5f;
    return {column * i_Layout.Spacing.x, static_cast<float>(layer) * i_Layout.Spacing.y, row * i_Layout.Spacing.z};
}

// ---------------------------------------------------------------------------------------------
// Throws

void MoneyStack::DoubleBet(const MoneyConverter& i_Amount) {
    HideAll();
    if (i_Amount.Sextillion != 0) ThrowSomeGold(20);
    else if (i_Amount.Quintillion != 0 || i_Amount.Quadrillion != 0 || i_Amount.Trillion != 0) ThrowSomeGold(15);
    else if (i_Amount.Billion != 0) ThrowSomeGold(10);
    else if (i_Amount.Million != 0) ThrowSomeGold(5);
    else if (i_Amount.Kilos >= 100) ThrowSomeMoney(20);
    else if (i_Amount.Kilos >= 10) ThrowSomeMoney(15);
    else if (i_Amount.Kilos >= 1) ThrowSomeMoney(10);
    else ThrowSomeMoney(1);
}

void MoneyStack::ThrowSomeMoney(int i_Number) {
    if (MoneyThorw != 0) StopRoutine(MoneyThorw);
    MoneyThorw = StartRoutine(IEThrowSomeMoney(i_Number));
}

void MoneyStack::ThrowSomeGold(int i_Number) {
    if (GoldThorw != 0) StopRoutine(GoldThorw);
    GoldThorw = StartRoutine(IEThrowSomeGold(i_Number));
}

engine::Routine MoneyStack::IEThrowSomeMoney(int i_Number) {
    for (int added = 0; added < i_Number; ++added) {
        AddSmallBill();
        co_await engine::WaitSeconds{k_NoteInterval};
    }
}

engine::Routine MoneyStack::IEThrowSomeGold(int i_Number) {
    AddBigMoney();
    co_await engine::WaitSeconds{k_GoldInterval};
    AddBigMoney();
    co_await engine::WaitSeconds{k_GoldInterval};
    for (int added = 0; added < i_Number; ++added) {
        AddSmallBill();
        co_await engine::WaitSeconds{k_GoldNoteInterval};
    }
}
