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

private:
    std::string m_Text;
    engine::Color m_Color;
    int m_FontSize = 14;
};

} // namespace engine
