#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/RateUsPopUp.h"

// The access point to the rate-us popup for tools and debugging: show and close it, list its
// visual themes and apply one. The game's own flows reach the popup through the analytics manager.
class InteractionManager : public engine::Component {
public:
    engine::Ref<RateUsPopUp> RateUsPopup;
    RateUsPopupSchema SelectedSchema;

    void ShowRateUsPopup();
    void CloseRateUsPopup();
    // The popup's themes; none without a popup.
    std::vector<RateUsPopupSchema> getSchemas() const;
    // Gives the popup this component's theme and lets it apply it.
    void onSelectedSchema();
};
