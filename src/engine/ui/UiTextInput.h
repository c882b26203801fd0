#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/ui/UiLabel.h"

namespace engine {

// A one-line text field. Its text is UTF-8; control characters and malformed bytes never get in,
// and with a character limit (in characters, not bytes; 0 for none) the text stops growing at it.
// The field shows itself through its labels: the text followed by a caret while it can be typed
// into, or while the text is empty its placeholder with the caret in front.
class UiTextInput : public Component {
public:
    // Drawn after the text while the field takes typing.
    static constexpr const char* k_Caret = "|";

    // Shows the text (and the caret); kept up to date by the field.
    Ref<UiLabel> TextLabel;
    // Shown while the text is empty (with the caret in front while the field takes typing),
    // hidden otherwise.
    Ref<UiLabel> Placeholder;
    std::string PlaceholderText;

    const std::string& Text() const { return m_Text; }
    // Characters in the text.
    std::size_t Length() const { return m_Length; }

    // Replaces the text with the accepted part of i_Text, cut at the limit.
    void SetText(std::string_view i_Text);
    // What the player types: appends the accepted characters while there is room. Ignored unless
    // the field is interactable, enabled and on an active object; so are Backspace and EndEdit.
    void Type(std::string_view i_Typed);
    // Removes the last character.
    void Backspace();
    // The player is done (confirmed or left the field): raises EditEnded with the text.
    void EndEdit();
    // The field's owner did not take the text (for a name, one that shows nothing): raises Refused,
    // so whatever explains the field can say why.
    void Refuse();
    // True when i_Text would show nothing: it is empty or holds only white space and characters
    // that take no room (zero-width spaces and joiners, direction marks, soft hyphens, ...).
    static bool ShowsNothing(std::string_view i_Text);

    std::size_t CharacterLimit() const { return m_Limit; }
    // A limit below the current length cuts the text.
    void SetCharacterLimit(std::size_t i_Limit);

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool i_Interactable);
    bool CanInteract() const { return m_Interactable && IsActiveAndEnabled(); }

    // Raised with the new text whenever it changes.
    Event<std::string_view> ValueChanged;
    Event<std::string_view> EditEnded;
    // Raised when typed characters were dropped because the text is at its limit.
    Event<> LimitReached;
    Event<> Refused;

    // Writes the label and the placeholder from the text; the field does so itself on each change.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Sets the text to i_Base followed by the accepted characters of i_Added, up to the limit;
    // true when characters that would have been accepted were left out for the limit.
    bool Compose(std::string i_Base, std::size_t i_BaseLength, std::string_view i_Added);
    void Replace(std::string i_Text, std::size_t i_Length);

    std::string m_Text;
    std::size_t m_Length = 0;
    std::size_t m_Limit = 0;
    bool m_Interactable = true;
};

} // namespace engine
