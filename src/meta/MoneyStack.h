#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/sched/Routine.h"
#include "game/MoneyConverter.h"

// The pile of bank-note bundles and gold bars on the duel table. Its pieces are created with the
// scene as the children of two pool nodes and are only placed, shown and hidden here: each pool
// is used round-robin in child order, so once every piece is out the oldest one is taken again
// and the pile never grows beyond its pool. A bet step adds one piece; a doubled or all-in bet
// clears the table and throws a stake sized by the amount. Pure presentation: no money changes.
class MoneyStack : public engine::Component {
public:
    // Where the shown pieces of one pool lie: layers of Columns x Rows places centred on the
    // pool's node, Spacing apart (x between columns, z between rows, y from one layer up to the
    // next). Each new piece takes the lowest free place, so the heap grows from the table up.
    struct StackLayout {
        int Columns = 3;
        int Rows = 2;
        engine::Vec3 Spacing{0.2f, 0.05f, 0.1f};
    };

    // Parent of the gold-bar pieces.
    engine::Ref<engine::SceneObject> BigMoney;
    // Parent of the bank-note bundles.
    engine::Ref<engine::SceneObject> SmallBills;
    // The case on the table, shown in tournament matches only.
    engine::Ref<engine::SceneObject> SuitCase;
    // The pile of the start screen's table, whose case is left as the scene has it.
    bool StartScreen = false;
    // The running note-throwing and gold-throwing routines, 0 for none.
    engine::RoutineId MoneyThorw = 0;
    engine::RoutineId GoldThorw = 0;

    StackLayout BillsLayout;
    StackLayout GoldLayout{2, 2, {0.24f, 0.07f, 0.12f}};

    // One piece for a bet step: gold when the amount reaches a billion, else a note bundle.
    void AddMoney(const MoneyConverter& i_Amount);
    // Takes the most recently added note bundle away.
    void RemoveMoney();
    // Clears the table and throws a stake sized by the highest group of the amount.
    void DoubleBet(const MoneyConverter& i_Amount);
    void ClearTable();
    void HideAll();
    void AddSmallBill();
    void AddBigMoney();
    // Replaces a running note throw: i_Number bundles, one every k_NoteInterval seconds.
    void ThrowSomeMoney(int i_Number);
    // Replaces a running gold throw: two gold pieces k_GoldInterval apart, then i_Number bundles
    // k_GoldNoteInterval apart.
    void ThrowSomeGold(int i_Number);

    static constexpr float k_NoteInterval = 0.2f;
    static constexpr float k_GoldInterval = 0.25f;
    static constexpr float k_GoldNoteInterval = 0.1f;

protected:
    void OnCreate() override;

private:
    engine::Routine IEThrowSomeMoney(int i_Number);
    engine::Routine IEThrowSomeGold(int i_Number);
    // Takes the first piece of the pool, places, shows it and sends it to the end of the pool.
    static void AddPiece(engine::SceneObject* i_Pool, const StackLayout& i_Layout,
                         std::vector<engine::Ref<engine::SceneObject>>& io_Places);
    static engine::Vec3 PlaceOffset(const StackLayout& i_Layout, int i_Place);

    // Which piece holds each place of the heap; a place is free when its piece is hidden.
    std::vector<engine::Ref<engine::SceneObject>> m_BillPlaces;
    std::vector<engine::Ref<engine::SceneObject>> m_GoldPlaces;
};
