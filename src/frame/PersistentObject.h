#pragma once

#include <set>
#include <string>

#include "engine/core/Component.h"

namespace ZorvikSDKSlim {

// Keeps its object across scene loads, once per name and sibling place: a copy that comes back
// with a reload of its scene destroys itself.
class PersistentObject : public engine::Component {
public:
    static inline std::set<std::string> PersistentObjectKeys;
    const std::string& Key() const { return m_Key; }

protected:
    void OnCreate() override;
    void OnAppQuit() override;

private:
    std::string m_Key;
};

} // namespace ZorvikSDKSlim
