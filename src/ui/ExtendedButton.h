#pragma once

#include "engine/event/Event.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPointerEvent.h"

namespace ZorvikSDKSlim {

// A button that also tells of its press, release and drags after its own handling of them. Every
// notification starts with one handler that does nothing, so it can always be raised.
class ExtendedButton : public engine::UiButton {
public:
    ExtendedButton();

    engine::Event<> onDown;
    engine::Event<> onUp;
    engine::Event<const engine::UiPointerEvent&> OnDownEvent;
    engine::Event<const engine::UiPointerEvent&> OnUpEvent;
    engine::Event<const engine::UiPointerEvent&> OnBeginDragEvent;
    engine::Event<const engine::UiPointerEvent&> OnDragEvent;
    engine::Event<const engine::UiPointerEvent&> OnEndDragEvent;

protected:
    void OnPressed(const engine::UiPointerEvent& i_Pointer) override;
    void OnReleased(const engine::UiPointerEvent& i_Pointer) override;
    void OnDragBegan(const engine::UiPointerEvent& i_Pointer) override;
    void OnDragged(const engine::UiPointerEvent& i_Pointer) override;
    void OnDragEnded(const engine::UiPointerEvent& i_Pointer) override;
};

} // namespace ZorvikSDKSlim
