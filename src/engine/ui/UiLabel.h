#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A UI text label: the text, its colour and its font size in points.
class UiLabel : public Component {
public:
    const std::string& Text() const { return m_Text; }
    void SetText(std::string i_Text);
    engine::Color Color() const { return m_Color; }
    void SetColor(engine::Color i_Color);
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int i_Size);
    // Whether the label, where it is drawn, takes the touch from whatever lies under it (true unless
    // told otherwise), as an image does.
    bool BlocksPointer() const { return m_BlocksPointer; }
    void SetBlocksPointer(bool i_Blocks) { m_BlocksPointer = i_Blocks; }
    // Drawn now and blocking: enabled on an active object, with some text and not fully transparent.
    bool CatchesPointer() const;

private:
    std::string m_Text;
    engine::Color m_Color;
    int m_FontSize = 14;
    bool m_BlocksPointer = true;
};

} // namespace engine
