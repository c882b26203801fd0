/*
 * Forwards popup requests through a weak reference, so each call does nothing, or returns an empty
 * list, when no popup is there.
 */
#include "services/InteractionManager.h"

void InteractionManager::ShowRateUsPopup() {
    if (RateUsPopUp* popup = RateUsPopup.Get()) popup->ShowRateUs();
}

void InteractionManager::CloseRateUsPopup() {
    if (RateUsPopUp* popup = RateUsPopup.Get()) popup->CloseRateUs();
}

std::vector<RateUsPopupSchema> InteractionManager::getSchemas() const {
    if (const RateUsPopUp* popup = RateUsPopup.Get()) return popup->Schemas;
    return {};
}

void InteractionManager::onSelectedSchema() {
    if (RateUsPopUp* popup = RateUsPopup.Get()) {
        // The theme must be copied first, since the popup's handler takes no argument.
        popup->SelectedSchema = SelectedSchema;
        popup->OnSelectedSchema();
    }
}
