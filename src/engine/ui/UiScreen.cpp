/*
 * Forwards to the screen's object: Show and Hide set its active state, while IsShown asks for its
 * state in the hierarchy.
 */
#include "engine/ui/UiScreen.h"

#include "engine/core/SceneObject.h"

namespace engine {

const std::string& UiScreen::Name() const { return Object().Name(); }

void UiScreen::Show() { Object().SetActive(true); }

void UiScreen::Hide() { Object().SetActive(false); }

bool UiScreen::IsShown() const { return Object().ActiveInHierarchy(); }

} // namespace engine
