#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "meta/MoneyBillUI.h"

// The money-bill effect: a burst of bank notes that fly from where money was won to the top bar's
// coin icon. One per scene; a second one removes its object as it is created.
class MoneyFx : public engine::Component {
public:
    // The registered instance; it reads empty once that instance is destroyed.
    static inline engine::Ref<MoneyFx> Instance;

    // Seconds between the starts of two notes.
    float Delay = 0.01f;
    // The notes of one burst, in flight order.
    std::vector<engine::Ref<MoneyBillUI>> MoneyBills;

    // Sends every note off from i_StartPostion, a world position.
    void DoPlayMoneyFx(engine::Vec3 i_StartPostion);

protected:
    void OnCreate() override;
};
