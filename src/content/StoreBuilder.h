#pragma once

#include "content/UiWidgetFactory.h"

namespace engine {
class SceneObject;
}
class UiManager;

// Fills the store screen: the panel that slides in and out, the two tabs, and one entry per
// weapon (regular then special) and per outfit of the catalogue, laid out in a grid in catalogue
// order.
class StoreBuilder {
public:
    StoreBuilder(UiWidgetFactory& io_Ui, UiManager& io_Manager) : m_Ui(io_Ui), m_Manager(io_Manager) {}

    // i_CloseButton gets the slide-out of the panel.
    void Build(engine::SceneObject& i_Screen, engine::UiButton& i_CloseButton);

private:
    UiWidgetFactory& m_Ui;
    UiManager& m_Manager;
};
