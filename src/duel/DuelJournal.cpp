/*
 * Names a duelist in journal lines by the text its label holds.
 */
#include "duel/DuelJournal.h"

#include "duel/PlayerController.h"
#include "engine/ui/UiLabel.h"

std::string DuelJournal::NameOf(const PlayerController* i_Duelist) {
    if (!i_Duelist || !i_Duelist->NameText) return "?";
    return i_Duelist->NameText->Text();
}
