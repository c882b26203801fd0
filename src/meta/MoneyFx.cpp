/*
 * Keeps one registered instance and launches its notes as a staggered burst, placing and showing
 * each before its flight starts.
 */
#include "meta/MoneyFx.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "ui/WidgetPlacement.h"

void MoneyFx::OnCreate() {
    if (Instance && Instance.Get() != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Instance = this;
}

void MoneyFx::DoPlayMoneyFx(engine::Vec3 i_StartPostion) {
    for (std::size_t i = 0; i < MoneyBills.size(); ++i) {
        MoneyBillUI* bill = MoneyBills[i].Get();
        if (!bill) continue;
        engine::SceneObject& note = bill->Object();
        // Through the widget placement, so the note is drawn where it is put.
        WidgetPlacement::SetPosition(note, i_StartPostion);
        note.SetActive(true);
        // At the default delay the note at index 5 leaves after 0.05 seconds; an empty slot still
        // uses up its turn.
        bill->CreateSequence(Delay * static_cast<float>(i));
    }
}
