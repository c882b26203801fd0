#pragma once

#include <string>
#include <string_view>

#include "engine/event/Event.h"

class PlayerController;

// A running account of what happens in a duel (spins, shots, hits, shields, round results,
// adverts), one line per event. Headless play prints it as the transcript; nothing listens in a
// normal game.
class DuelJournal {
public:
    static inline engine::Event<std::string_view> OnEntry;

    static void Write(std::string_view i_Line) { OnEntry.Raise(i_Line); }
    // The duelist's shown name, or "?" when it has none.
    static std::string NameOf(const PlayerController* i_Duelist);
};
