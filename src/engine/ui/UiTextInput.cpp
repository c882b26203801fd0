#include "engine/ui/UiTextInput.h"

#include <cstdint>

namespace engine {

namespace {
// Length in bytes of the well-formed UTF-8 sequence at i_At (0 when malformed), and its code point.
std::size_t DecodeOne(std::string_view i_Text, std::size_t i_At, char32_t& o_CodePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(i_Text[i]); };
    const uint8_t lead = byte(i_At);
    std::size_t length;
    char32_t cp;
    char32_t least;
    if (lead < 0x80) {
        o_CodePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (i_At + length > i_Text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const uint8_t next = byte(i_At + i);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogate halves and values past the last code point are malformed.
    if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    o_CodePoint = cp;
    return length;
}

bool IsControl(char32_t i_CodePoint) {
    return i_CodePoint < 0x20 || (i_CodePoint >= 0x7F && i_CodePoint <= 0x9F);
}

// White space, and the characters that are drawn as nothing at all.
bool IsBlank(char32_t c) {
    switch (c) {
    case 0x0020: case 0x00A0: case 0x00AD: case 0x034F: case 0x061C: case 0x115F: case 0x1160: case 0x1680:
    case 0x180E: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x2800: case 0x3000: case 0x3164:
    case 0xFEFF: case 0xFFA0:
        return true;
    default: break;
    }
    return (c >= 0x2000 && c <= 0x200F) ||   // spaces of set widths, zero-width space and joiners, LRM, RLM
           (c >= 0x202A && c <= 0x202E) ||   // direction embeddings and overrides
           (c >= 0x2060 && c <= 0x206F) ||   // word joiner, invisible operators, direction isolates
           (c >= 0xFE00 && c <= 0xFE0F) ||   // variation selectors
           (c >= 0xE0000 && c <= 0xE0FFF);   // tags and their variation selectors
}
} // namespace

bool UiTextInput::Compose(std::string i_Base, std::size_t i_BaseLength, std::string_view i_Added) {
    std::size_t length = i_BaseLength;
    bool cut = false;
    for (std::size_t at = 0; at < i_Added.size();) {
        char32_t cp = 0;
        const std::size_t size = DecodeOne(i_Added, at, cp);
        if (size == 0) {
            ++at; // skip a malformed byte
            continue;
        }
        if (!IsControl(cp)) {
            if (m_Limit != 0 && length >= m_Limit) {
                cut = true;
                break;
            }
            i_Base.append(i_Added.substr(at, size));
            ++length;
        }
        at += size;
    }
    Replace(std::move(i_Base), length);
    return cut;
}

void UiTextInput::Replace(std::string i_Text, std::size_t i_Length) {
    if (i_Text == m_Text) return;
    m_Text = std::move(i_Text);
    m_Length = i_Length;
    Refresh();
    ValueChanged.Raise(m_Text);
}

void UiTextInput::Refresh() {
    const std::string caret = CanInteract() ? k_Caret : "";
    UiLabel* placeholder = Placeholder.Get();
    if (UiLabel* label = TextLabel.Get()) label->SetText(m_Text.empty() && placeholder ? "" : m_Text + caret);
    if (placeholder) {
        placeholder->Object().SetActive(m_Text.empty());
        placeholder->SetText(caret + PlaceholderText);
    }
}

void UiTextInput::OnEnable() { Refresh(); }

void UiTextInput::OnDisable() { Refresh(); }

void UiTextInput::SetInteractable(bool i_Interactable) {
    m_Interactable = i_Interactable;
    Refresh();
}

void UiTextInput::SetText(std::string_view i_Text) { Compose({}, 0, i_Text); }

void UiTextInput::Type(std::string_view i_Typed) {
    if (CanInteract() && Compose(m_Text, m_Length, i_Typed)) LimitReached.Raise();
}

void UiTextInput::Backspace() {
    if (!CanInteract() || m_Text.empty()) return;
    // The text holds only well-formed UTF-8, so the last character starts at the last lead byte.
    std::size_t cut = m_Text.size() - 1;
    while (cut > 0 && (static_cast<uint8_t>(m_Text[cut]) & 0xC0) == 0x80) --cut;
    Replace(m_Text.substr(0, cut), m_Length - 1);
}

bool UiTextInput::ShowsNothing(std::string_view i_Text) {
    for (std::size_t at = 0; at < i_Text.size();) {
        char32_t cp = 0;
        const std::size_t size = DecodeOne(i_Text, at, cp);
        // A malformed byte never reaches the field's text; elsewhere it shows as a replacement mark.
        if (size == 0) return false;
        if (!IsBlank(cp) && !IsControl(cp)) return false;
        at += size;
    }
    return true;
}

void UiTextInput::Refuse() { Refused.Raise(); }

void UiTextInput::EndEdit() {
    if (CanInteract()) EditEnded.Raise(m_Text);
}

void UiTextInput::SetCharacterLimit(std::size_t i_Limit) {
    m_Limit = i_Limit;
    if (m_Limit != 0 && m_Length > m_Limit) {
        const std::string current = m_Text;
        Compose({}, 0, current);
    }
}

} // namespace engine
