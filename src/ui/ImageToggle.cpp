/*
 * Switches two picture objects in opposition; the state is kept even without pictures.
 */
#include "ui/ImageToggle.h"

#include "engine/core/SceneObject.h"

void ImageToggle::Set(bool i_State) {
    m_State = i_State;
    if (OffImage) OffImage->Object().SetActive(!i_State);
    if (OnImage) OnImage->Object().SetActive(i_State);
}

void ImageToggle::Toggle() { Set(!m_State); }
