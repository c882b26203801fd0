#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

// A recipe for an object tree: the world creates a root object with the template's name and the
// builder fills it with components and children. Hooks of everything built run after the builder
// returns, in execution order, as if the tree had been loaded with a scene.
class Template {
public:
    using Builder = std::function<void(SceneObject& i_Root)>;

    Template() = default;
    Template(std::string i_Name, Builder i_Build) : m_Name(std::move(i_Name)), m_Build(std::move(i_Build)) {}

    const std::string& Name() const { return m_Name; }
    bool IsSet() const { return static_cast<bool>(m_Build); }
    void Build(SceneObject& i_Root) const { if (m_Build) m_Build(i_Root); }

private:
    std::string m_Name;
    Builder m_Build;
};

} // namespace engine
