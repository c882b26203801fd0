#pragma once

#include <string>
#include <vector>

class UiManager;

// Finds the screen controller's scene references that were left empty, so start-up can name each
// one instead of the game failing later on a missing screen or widget.
class ReferenceCheck {
public:
    // The field names of the empty references, in declaration order. MoneyStack is not checked:
    // it is no scene reference, each arena's money stack writes itself there when it is built.
    static std::vector<std::string> MissingReferences(const UiManager& i_Ui);
};
