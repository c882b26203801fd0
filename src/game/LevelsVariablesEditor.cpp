/*
 * Writes list positions into the items; lists changed afterwards need renumbering.
 */
#include "game/LevelsVariablesEditor.h"

#include <cstdint>

namespace {

template <class T>
void Number(std::vector<T>& io_Items, size_t i_First) {
    for (size_t i = 0; i < io_Items.size(); ++i) {
        io_Items[i].Index = static_cast<int32_t>(i_First + i);
    }
}

} // namespace

void LevelsVariablesEditor::SetIndexes() {
    Number(Guns, 0);
    Number(Skins, 0);
    // With 12 guns, the first special gun gets index 12.
    Number(SpecialGuns, Guns.size());
}
