#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// The root of one screen of widgets, named after its object. It is shown while its object is
// active; screens with a higher sort order lie over those with a lower one.
class UiScreen : public Component {
public:
    const std::string& Name() const;
    int SortOrder() const { return m_SortOrder; }
    void SetSortOrder(int i_Order) { m_SortOrder = i_Order; }

    void Show();
    void Hide();
    bool IsShown() const;

private:
    int m_SortOrder = 0;
};

} // namespace engine
