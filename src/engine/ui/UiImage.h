#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A UI image: the sprite it shows (by name), its tint and how much of it is filled (0 to 1).
class UiImage : public Component {
public:
    const std::string& Sprite() const { return m_Sprite; }
    void SetSprite(std::string i_Sprite);
    engine::Color Color() const { return m_Color; }
    void SetColor(engine::Color i_Color);
    float FillAmount() const { return m_FillAmount; }
    // Kept within 0 to 1.
    void SetFillAmount(float i_Fill);
    // Whether the image, where it is drawn, takes the touch from whatever lies under it (true unless
    // told otherwise); the press then goes to the nearest touch area it lies in, or to none.
    bool BlocksPointer() const { return m_BlocksPointer; }
    void SetBlocksPointer(bool i_Blocks) { m_BlocksPointer = i_Blocks; }
    // Drawn now and blocking: enabled on an active object, not fully transparent nor empty.
    bool CatchesPointer() const;

private:
    std::string m_Sprite;
    engine::Color m_Color;
    float m_FillAmount = 1.0f;
    bool m_BlocksPointer = true;
};

} // namespace engine
