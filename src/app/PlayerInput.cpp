/*
 * Feeds one RecordedEvent at a time into the game. Positions are scaled from reference pixels to
 * the screen and go to the pointer input, while text and keys go to the name field, the debug key
 * handler or the frame-rate display. The layout and the pointer input belong to one screen size,
 * so a Resize event replaces both.
 */
#include "app/PlayerInput.h"

#include <cmath>

#include "content/StartScene.h"
#include "duel/InputManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTextInput.h"
#include "ui/UiManager.h"

namespace {

// The name field takes typed text while the name screen is shown.
engine::UiTextInput* FocusedField() {
    UiManager* ui = UiManager::Instance.Get();
    if (!ui || !ui->NameSelectCanvas || !ui->NameSelectCanvas->ActiveInHierarchy()) return nullptr;
    return ui->NameInputField.Get();
}

// F shows or hides the frame-rate read-out.
void ToggleFrameRate(engine::World& i_World) {
    for (engine::UiScreen* screen : i_World.FindComponents<engine::UiScreen>(true)) {
        engine::SceneObject& root = screen->Object();
        if (root.Name() == StartScene::k_FrameRateScreen) root.SetActive(!root.ActiveSelf());
    }
}

} // namespace

PlayerInput::PlayerInput(engine::World& i_World, int i_Width, int i_Height) : m_World(i_World) {
    Resize(i_Width, i_Height);
}

void PlayerInput::Resize(int i_Width, int i_Height) {
    // A new screen drops a press that was held, as the window's own input did.
    m_Pointer.reset();
    // The pointer input is built on *m_Layout, so the old one goes before its layout and the new
    // one comes after.
    m_Layout = std::make_unique<engine::UiLayout>(i_Width, i_Height);
    m_Pointer = std::make_unique<engine::UiPointerInput>(m_World, *m_Layout);
}

engine::Vec2 PlayerInput::ToScreen(engine::Vec2 i_Reference) const {
    const engine::UiBox area = m_Layout->ReferenceArea();
    const float scale = m_Layout->Scale();
    // Rounded to whole pixels: with area.X at 100 and a scale of 2, x = 50.2 gives 200.4 and so
    // 200.
    return {std::round(area.X + i_Reference.x * scale), std::round(area.Y + i_Reference.y * scale)};
}

void PlayerInput::Apply(const RecordedEvent& i_Event) {
    using Kind = RecordedEvent::Kind;
    switch (i_Event.What) {
    case Kind::Down: m_Pointer->Down(ToScreen(i_Event.At)); break;
    case Kind::Move: m_Pointer->Move(ToScreen(i_Event.At)); break;
    case Kind::Up: m_Pointer->Up(ToScreen(i_Event.At)); break;
    case Kind::Text:
        if (engine::UiTextInput* field = FocusedField()) field->Type(i_Event.Text);
        break;
    case Kind::Key:
        switch (i_Event.Pressed) {
        case RecordedEvent::Key::Backspace:
            if (engine::UiTextInput* field = FocusedField()) field->Backspace();
            break;
        case RecordedEvent::Key::R:
            // While the name field is in use R belongs to the typing, so the debug keys stay off;
            // F follows the same rule.
            if (FocusedField()) break;
            if (InputManager* input = m_World.FindComponent<InputManager>()) input->HandleDebugKeys(i_Event.Shift, true);
            break;
        case RecordedEvent::Key::F:
            if (!FocusedField()) ToggleFrameRate(m_World);
            break;
        }
        break;
    case Kind::Resize: Resize(i_Event.Width, i_Event.Height); break;
    }
}
